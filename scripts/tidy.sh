#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the product code (engine/, game/, backends/,
# app/; their headers through the files that include them), every finding an error. It reads
# the developer build's compile commands (configuring that build when it has none) and runs on
# every core. With FILES it checks only those; a header stands for the .cpp beside it:
#   scripts/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null 2>&1 || scripts/deps.sh --with-tidy
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null

if [ $# -gt 0 ]; then
  requested=("$@")
else
  mapfile -t requested < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'backends/*.cpp' 'app/*.cpp')
fi
# Only files the desktop build compiles: the browser's own (backends/web/, the fetch client)
# have no compile command here.
files=()
for f in "${requested[@]}"; do
  f="${f#./}"
  [[ "$f" == *.h ]] && f="${f%.h}.cpp"
  if grep -qF "\"file\": \"$PWD/$f\"" build/dev/compile_commands.json; then
    files+=("$f")
  elif [ $# -gt 0 ]; then
    echo "tidy.sh: $f is not compiled by the developer build; skipped" >&2
  fi
done
[ ${#files[@]} -eq 0 ] && { echo "tidy.sh: nothing to check" >&2; exit 2; }

# One clang-tidy a file; a file's findings are printed together, and only when there are any.
# -Wshadow=local in the compile commands is GCC's; clang does not know it.
export TIDY_ARGS="-p=build/dev --quiet --extra-arg=-Wno-unknown-warning-option"
start=$SECONDS
if printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  'out=$(clang-tidy $TIDY_ARGS "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' tidy; then
  echo "tidy: ${#files[@]} files, no finding ($((SECONDS - start)) s)"
else
  echo "tidy: findings above (${#files[@]} files checked, $((SECONDS - start)) s)" >&2
  exit 1
fi
