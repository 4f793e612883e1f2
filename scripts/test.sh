#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds the developer build (warnings as
# errors) and runs every test. Window tests use SDL's offscreen driver and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset dev
