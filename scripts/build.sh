#!/bin/sh
# Configures and builds the host, the loopback host and the tests.
set -eu
cd "$(dirname "$0")/.."
BUILD=${TJ_BUILD_DIR:-build}
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j"$(nproc)"
