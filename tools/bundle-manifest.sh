#!/bin/sh
# Prints "key<TAB>file" for every file the bundle embeds: all of ui/ plus the
# vendor files copied out of node_modules into STAGE (never committed).
set -eu
ROOT=$1
STAGE=$2
NM=$ROOT/node_modules
mkdir -p "$STAGE/vendor/three" "$STAGE/vendor/web-ifc" "$STAGE/legacy/vendor/fonts" "$STAGE/legacy"

need() { [ -f "$1" ] || { echo "bundle: missing $1 (run npm ci)" >&2; exit 1; }; }
copy() { need "$1"; cmp -s "$1" "$2" 2>/dev/null || cp "$1" "$2"; }

copy "$NM/three/build/three.module.js" "$STAGE/vendor/three/three.module.js"
copy "$NM/three/build/three.core.js" "$STAGE/vendor/three/three.core.js"
copy "$NM/three/LICENSE" "$STAGE/vendor/three/LICENSE.txt"
# The add-on imports the bare specifier 'three', which needs an import map;
# the frame's policy forbids inline maps, so point it at the module itself.
need "$NM/three/examples/jsm/controls/OrbitControls.js"
sed "s#from 'three';#from './three.module.js';#" \
  "$NM/three/examples/jsm/controls/OrbitControls.js" > "$STAGE/vendor/three/OrbitControls.js.tmp"
grep -q "from 'three'" "$STAGE/vendor/three/OrbitControls.js.tmp" && { echo "bundle: OrbitControls import not rewritten" >&2; exit 1; }
cmp -s "$STAGE/vendor/three/OrbitControls.js.tmp" "$STAGE/vendor/three/OrbitControls.js" 2>/dev/null \
  || mv "$STAGE/vendor/three/OrbitControls.js.tmp" "$STAGE/vendor/three/OrbitControls.js"
rm -f "$STAGE/vendor/three/OrbitControls.js.tmp"
copy "$NM/web-ifc/web-ifc-api.js" "$STAGE/vendor/web-ifc/web-ifc-api.js"
copy "$NM/web-ifc/web-ifc.wasm" "$STAGE/vendor/web-ifc/web-ifc.wasm"
copy "$NM/web-ifc/LICENSE.md" "$STAGE/vendor/web-ifc/LICENSE.md"
copy "$NM/@e965/xlsx/dist/xlsx.full.min.js" "$STAGE/legacy/vendor/xlsx.full.min.js"
# The same library as a module, for the price-list worker.
copy "$NM/@e965/xlsx/xlsx.mjs" "$STAGE/legacy/vendor/xlsx.module.js"
copy "$NM/exceljs/dist/exceljs.min.js" "$STAGE/legacy/vendor/exceljs.min.js"
# Pagination for printing where the engine lacks page margin boxes and named pages.
for f in 400-normal 400-italic 600-normal 700-normal; do
  copy "$NM/@fontsource/source-sans-3/files/source-sans-3-latin-$f.woff2" \
       "$STAGE/legacy/vendor/fonts/source-sans-3-latin-$f.woff2"
done
copy "$NM/@fontsource/source-sans-3/LICENSE" "$STAGE/legacy/vendor/fonts/LICENSE.txt"
"$ROOT/tools/build-info.sh" "$ROOT" > "$STAGE/legacy/build-info.json.tmp"
cmp -s "$STAGE/legacy/build-info.json.tmp" "$STAGE/legacy/build-info.json" 2>/dev/null \
  || mv "$STAGE/legacy/build-info.json.tmp" "$STAGE/legacy/build-info.json"
rm -f "$STAGE/legacy/build-info.json.tmp"

(cd "$ROOT/ui" && find . -type f ! -name '.*' | LC_ALL=C sort) | while read -r f; do
  printf '%s\t%s\n' "${f#.}" "$ROOT/ui/${f#./}"
done
(cd "$STAGE" && find . -type f ! -name '*.br' ! -name '.*' | LC_ALL=C sort) | while read -r f; do
  printf '%s\t%s\n' "${f#.}" "$STAGE/${f#./}"
done
