#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds the developer build (warnings as
# errors) and runs every test. Window tests use SDL's offscreen driver and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A German locale of the build's own, so the number tests see a decimal comma in the C library.
if [ ! -f build/locale/de_DE.UTF-8/LC_NUMERIC ]; then
  mkdir -p build/locale && localedef -i de_DE -f UTF-8 build/locale/de_DE.UTF-8 2>/dev/null || true
fi
export LOCPATH="$PWD/build/locale"
ctest --preset dev
