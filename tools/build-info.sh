#!/bin/sh
# Prints the estimator's build record: the database tag, a digest of the
# estimator page's sources and the build time (the commit's time, so that one
# commit always builds the same bytes).
set -eu
ROOT=$1
TAG=$(sed -n 's/.*version: *"\(JT-[^"]*\)".*/\1/p; s/.*"version": *"\(JT-[^"]*\)".*/\1/p' "$ROOT/ui/legacy/ahsp-db.js" 2>/dev/null | head -1)
# Every source of the estimator page, in subfolders too, in a fixed order.
SUM=$(cd "$ROOT/ui/legacy" && find . -path ./vendor -prune -o -type f \( -name '*.js' -o -name '*.html' -o -name '*.css' \) -print \
  | LC_ALL=C sort | xargs cat | sha256sum | cut -d' ' -f1)
WHEN=$(git -C "$ROOT" log -1 --format=%cI 2>/dev/null || true)
[ -n "$WHEN" ] || WHEN=1970-01-01T00:00:00Z
printf '{"database_ahsp":"%s","sha256":"%s","dibuat":"%s","sumber":"legacy/index.html","adaptasi":[]}\n' \
  "${TAG:-JT-2026.2}" "$SUM" "$WHEN"
