#!/bin/sh
# Runs every benchmark and prints medians; nothing here is a pass/fail test.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
for b in bench/*.js; do [ -f "$b" ] && { echo "== $b"; node "$b"; }; done
for b in bench/*.sh; do [ -f "$b" ] && { echo "== $b"; sh "$b"; }; done
