#!/usr/bin/env bash
# Play in a browser: builds the game with emscripten (the libraries once, from Debian's
# sources, see scripts/web-deps.sh) and serves it on http://127.0.0.1:8080.
#   scripts/web.sh [--no-threads] [--build-only] [--port N]
# --no-threads builds the page for hosts that cannot send the cross-origin isolation headers
# threads need: the scene load, sound synthesis and pictures run in the frame instead.
set -euo pipefail
cd "$(dirname "$0")/.."
variant=threads preset=web port=8080 serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --no-threads) variant=nothreads preset=web-nothreads ;;
    --build-only) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done

scripts/deps.sh --with-web
deps="$(scripts/web-deps.sh "$variant")"
# Emscripten's optimiser finds its JavaScript packages (acorn) in Debian's node folder.
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset "$preset" -DHF_WEB_DEPS="$deps" >/dev/null
cmake --build --preset "$preset" -j "${HF_JOBS:-$(nproc)}" --target honey-factory
out="build/$preset/app"
echo "web.sh: built $out/honey-factory.html"
[ "$serve" = 1 ] && exec node web/serve.mjs "$out" --port "$port"
exit 0
