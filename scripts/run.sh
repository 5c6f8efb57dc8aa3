#!/bin/sh
# Installs what is missing, builds and starts the application: the window
# where a display exists, otherwise the loopback host (its address printed).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD=${TJ_BUILD_DIR:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$BUILD/taksora-jalantara" ]; then
  exec "$BUILD/taksora-jalantara" "$@"
fi
echo "Tidak ada tampilan grafis: menjalankan host uji loopback. Buka alamat berikut di peramban:" >&2
exec "$BUILD/taksora-jalantara-serve" "$@"
