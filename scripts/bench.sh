#!/bin/sh
# Runs every benchmark and prints medians; nothing here is a pass/fail test.
# The window benchmarks run under Xvfb when there is no display.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
# A benchmark that fails is named and the rest still run; the script fails at the end.
failed=""
for b in bench/*.js; do
  [ -f "$b" ] || continue
  echo "== $b"
  case "$b" in
    bench/window-*|bench/frame-*|bench/bill-edit.js) xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" node "$b" || failed="$failed $b" ;;
    *) node "$b" || failed="$failed $b" ;;
  esac
done
# The shell benchmarks are POSIX sh; they build into the same folder.
for b in bench/*.sh; do
  [ -f "$b" ] || continue
  echo "== $b"
  sh "$b" "${TJ_BUILD_DIR:-build}" || failed="$failed $b"
done
if [ -n "$failed" ]; then
  echo "benchmark gagal:$failed"
  exit 1
fi
