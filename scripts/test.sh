#!/bin/sh
# Installs what is missing, builds, and runs every test: the host's
# GoogleTest suite, the page's node tests (the schedule engine under two time
# zones), the browser tests against the loopback host and the desktop tests
# under Xvfb.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD=${TJ_BUILD_DIR:-build}
export TJ_BUILD_DIR="$PWD/$BUILD"
rm -rf test-artifacts && mkdir -p test-artifacts

status=0
step() {
  echo "== $1"
  shift
  "$@" || status=1
}

step "format (Prettier, clang-format)" scripts/format.sh --check
step "host (GoogleTest)" ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
step "page (node, Asia/Jakarta)" env TZ=Asia/Jakarta node --test tests/node/
step "page (node, Europe/Berlin)" env TZ=Europe/Berlin node --test tests/node/
step "browser (Chromium against the loopback host)" node --test --test-concurrency=4 tests/e2e/
if [ -x "$BUILD/taksora-jalantara" ]; then
  # -noreset: the server would reset whenever the last window closes, and the next test's
  # window could then find no display.
  step "desktop (window under Xvfb)" xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" node --test --test-concurrency=1 tests/desktop/
fi

[ "$status" -eq 0 ] && echo "semua uji lulus" || echo "ada uji yang gagal"
exit "$status"
