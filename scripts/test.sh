#!/bin/sh
# Installs what is missing, builds, and runs every test: the host's
# GoogleTest suite, the page's node tests (the schedule engine under two time
# zones), the browser tests against the loopback host and the desktop tests
# under Xvfb. TJ_TEST_LOAD=1 keeps every core busy for the whole run, as a
# shared CI machine would.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD=${TJ_BUILD_DIR:-build}
export TJ_BUILD_DIR="$PWD/$BUILD"
rm -rf test-artifacts && mkdir -p test-artifacts

# The cores this run may use (a taskset narrows them). A browser test file runs
# a host and a Chromium, and spends much of its time waiting on them: one file
# for every two cores, and never fewer than two.
CORES=$(nproc)
BROWSERS=$((CORES / 2))
[ "$BROWSERS" -ge 2 ] || BROWSERS=2

LOAD=""
stop_load() {
  if [ -n "$LOAD" ]; then kill $LOAD 2>/dev/null || true; fi
  LOAD=""
}
trap stop_load EXIT
trap 'stop_load; exit 130' INT
trap 'stop_load; exit 143' TERM
if [ "${TJ_TEST_LOAD:-}" = 1 ]; then
  echo "== load: $CORES busy loops"
  i=0
  while [ "$i" -lt "$CORES" ]; do
    sh -c 'while :; do :; done' &
    LOAD="$LOAD $!"
    i=$((i + 1))
  done
fi

status=0
step() {
  echo "== $1"
  shift
  started=$(date +%s)
  "$@" || status=1
  echo "== $(($(date +%s) - started)) s, load $(cut -d' ' -f1-3 /proc/loadavg)"
}

step "format (Prettier, clang-format)" scripts/format.sh --check
step "host (GoogleTest)" ctest --test-dir "$BUILD" --output-on-failure -j"$CORES"
step "page (node, Asia/Jakarta)" env TZ=Asia/Jakarta node --test tests/node/
step "page (node, Europe/Berlin)" env TZ=Europe/Berlin node --test tests/node/
step "browser (Chromium against the loopback host)" node --test --test-concurrency="$BROWSERS" tests/e2e/
if [ -x "$BUILD/taksora-jalantara" ]; then
  # -noreset: the server would reset whenever the last window closes, and the next test's
  # window could then find no display.
  step "desktop (window under Xvfb)" xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" node --test --test-concurrency=1 tests/desktop/
fi

[ "$status" -eq 0 ] && echo "semua uji lulus" || echo "ada uji yang gagal"
exit "$status"
