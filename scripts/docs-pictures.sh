#!/usr/bin/env bash
# Makes every picture in docs/ from the real game: docs/pictures/NAME.hfs holds the console
# lines that set the game up before its first frame (its "# args" line gives the scene, as for a
# console script, and "# frames N" how many frames to draw), and the window drawn through
# SDL's offscreen driver becomes docs/NAME.png. The money-and-level chart comes from the
# simulator. Each picture starts from a data folder and settings of its own, so nothing of a
# player's progress shows or changes. The set-ups also run headless in the test suite
# (docs-picture.NAME), so a renamed button fails there first.
#   scripts/docs-pictures.sh [--exe PATH] [NAME...]   (default: every picture, the dev build)
# docs/web.png shows the page in Chromium and is not made here.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=""
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe="$2"; shift 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
if [ -z "$exe" ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target honey-factory >/dev/null
  exe=build/dev/app/honey-factory
fi
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
if [ ${#names[@]} -eq 0 ]; then
  for f in docs/pictures/*.hfs; do names+=("$(basename "$f" .hfs)"); done
  names+=(simulation-balanced)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for name in "${names[@]}"; do
  if [ "$name" = simulation-balanced ]; then
    "$exe" --simulate balanced --hours 4 --out "$work/simulation" >/dev/null
    cp "$work/simulation/simulation-balanced.svg" docs/
    echo "docs/simulation-balanced.svg"
    continue
  fi
  setup="docs/pictures/$name.hfs"
  [ -f "$setup" ] || { echo "docs-pictures: no $setup" >&2; exit 2; }
  read -r -a args <<< "$(sed -n 's/^# args //p' "$setup" | head -1)"
  frames="$(sed -n 's/^# frames //p' "$setup" | head -1)"
  # A folder of its own, named as a player's would be, so that texts naming it read well.
  mkdir -p "$work/$name"
  (cd "$work/$name" && "$exe" "${args[@]}" --data-dir honey-factory --settings settings.json \
      --screenshot picture.png --frames "${frames:-30}" --script "$OLDPWD/$setup" >log.txt 2>&1) ||
    { cat "$work/$name/log.txt" >&2; echo "docs-pictures: $name failed" >&2; exit 1; }
  cp "$work/$name/picture.png" "docs/$name.png"
  echo "docs/$name.png"
done
