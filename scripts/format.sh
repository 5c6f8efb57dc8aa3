#!/bin/sh
# Formats the page's and the host's sources with the pinned formatters, or
# with --check fails on any file that is not formatted.
set -eu
cd "$(dirname "$0")/.."
cxx=$(git ls-files --cached --others --exclude-standard '*.cc' '*.h')
if [ "${1:-}" = "--check" ]; then
  npx --no-install prettier --check --log-level warn "**/*.{js,mjs,css}"
  echo "$cxx" | xargs clang-format --dry-run -Werror --style=file
else
  npx --no-install prettier --write --log-level warn "**/*.{js,mjs,css}"
  echo "$cxx" | xargs clang-format -i --style=file
fi
