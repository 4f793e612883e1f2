#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when they are missing.
# As root it installs them; otherwise it uses sudo when there is one, or says what to install.
# Options: --with-display (a virtual display for the window tests), --with-fuzz (clang and its
# libFuzzer, for scripts/fuzz.sh), --with-tidy (clang-tidy, for scripts/tidy.sh), --with-web (emscripten, Debian's source tools and Chromium,
# for the browser build and its test).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  libfmt-dev libfast-float-dev  # number text, header-only in the browser build too
  libgtest-dev libbenchmark-dev
  locales  # localedef and the German locale the number tests read with
  desktop-file-utils  # desktop-file-validate checks the installed .desktop file
)
for option in "$@"; do
  case "$option" in
    --with-display) packages+=(xvfb xauth) ;;              # a virtual display for the window tests
    --with-fuzz) packages+=(clang libclang-rt-14-dev) ;;  # clang with libFuzzer and its sanitizers
    --with-tidy) packages+=(clang-tidy) ;;               # static analysis of the product code
    --with-web)
      packages+=(emscripten dpkg-dev xz-utils chromium librsvg2-bin)  # rsvg-convert: the page's icons
      # Node.js may come from elsewhere than Debian; only a machine without one gets Debian's.
      command -v node >/dev/null 2>&1 || packages+=(nodejs)
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      ;;
    *) echo "deps.sh: unknown option '$option'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install them first:  apt-get install ${missing[*]}" >&2
  exit 1
fi
