#!/bin/sh
# Installs what building and testing need on Debian 12, then the npm
# packages. Safe to run again: it installs only what is missing.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake ninja-build pkg-config git
  libgtk-4-dev libwebkitgtk-6.0-dev libsqlite3-dev sqlite3 libbrotli-dev
  nlohmann-json3-dev libgtest-dev libcpp-httplib-dev
  nodejs npm chromium xvfb xauth x11-utils xdotool imagemagick
  fonts-liberation2 fonts-crosextra-carlito fonts-noto-color-emoji fonts-noto-core clang-format
  libreoffice-calc-nogui libreoffice-writer-nogui poppler-utils python3-ezdxf
  python3-docx python3-openpyxl zip unzip libxml2-utils"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The machine may carry its own node and npm; Debian's are only a fallback.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=$(echo "$missing" | tr ' ' '\n' | grep -v -x -e nodejs -e npm | tr '\n' ' ')
fi
if [ -n "$(echo "$missing" | tr -d ' ')" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  echo "setup: installing$missing"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
