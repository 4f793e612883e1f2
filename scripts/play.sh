#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds the game and plays it.
# Arguments go to the game: scripts/play.sh --scene Game --fullscreen
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target honey-factory
exec build/release/app/honey-factory "$@"
