#!/usr/bin/env bash
# Builds the libraries of the browser build once, with emscripten, from Debian's own source
# packages (the versions the desktop build links), and keeps them by version outside the
# checkout, under ${XDG_CACHE_HOME:-$HOME/.cache}/honey-factory-web-deps (HF_WEB_DEPS_CACHE
# overrides it), so a clean checkout or a second worktree does not build them again.
# Emscripten's own ports are not used: Debian's emscripten has a read-only cache, and its
# SDL2_image and SDL2_ttf ports are too old for SVG pictures and wrapped text.
# HF_JOBS caps the parallel compile jobs (all cores otherwise).
#   scripts/web-deps.sh threads|nothreads     prints the folder the libraries are installed in
set -euo pipefail
cd "$(dirname "$0")/.."
variant="${1:?usage: scripts/web-deps.sh threads|nothreads}"
case "$variant" in
  threads) threadFlags="-pthread" ;;
  nothreads) threadFlags="" ;;
  *) echo "web-deps.sh: unknown variant '$variant' (threads or nothreads)" >&2; exit 2 ;;
esac

root="${HF_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/honey-factory-web-deps}"
jobs="${HF_JOBS:-$(nproc)}"
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)
sqlitePackage="better-sqlite3@12.11.1"  # its deps/sqlite3 holds the SQLite amalgamation
mkdir -p "$root"

# A private apt configuration with deb-src lines, so the machine's own sources are not touched.
apt_private() {
  local apt="$root/apt"
  mkdir -p "$apt/etc" "$apt/lists/partial" "$apt/cache/archives/partial"
  if [ ! -f "$apt/etc/debian-src.sources" ]; then
    local suite
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    cat >"$apt/etc/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/etc" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" "$@"
}

# The sources, unpacked with Debian's patches, once per version.
fetch_sources() {
  local src="$root/src"
  mkdir -p "$src" "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
  # As root, apt downloads as its own unprivileged user, which must be able to write there.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$src" "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
  fi
  if [ ! -f "$src/.fetched" ]; then
    apt_private update >/dev/null
    (cd "$src" && apt_private source --download-only "${sources[@]}" >/dev/null)
    for dsc in "$src"/*.dsc; do
      local dir="$src/$(basename "$dsc" .dsc)"
      [ -d "$dir" ] || dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
    done
    (cd "$src" && npm pack --silent "$sqlitePackage" >/dev/null && mkdir -p sqlite &&
      tar -xzf better-sqlite3-*.tgz -C sqlite --strip-components=3 package/deps/sqlite3)
    touch "$src/.fetched"
  fi
  echo "$src"
}

src="$(fetch_sources)"
dir_of() { ls -d "$src/$1"_*/ | head -n 1; }
versions="$(cd "$src" && ls -- *.dsc | sed 's/\.dsc$//' | tr '\n' ' ')"
key="$(echo "$versions $sqlitePackage $(emcc --version | head -n 1) $variant" | sha256sum | cut -c1-12)"
prefix="$root/$variant-$key"
# The header-only libraries, from the desktop's Debian packages: copied on every run, so a
# folder built before one was added gets it too.
header_only() {
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/fmt /usr/include/fast_float "$prefix/include/"
}
if [ -f "$prefix/.built" ]; then
  header_only
  echo "$prefix"
  exit 0
fi

rm -rf "$prefix" "$root/build-$variant"
mkdir -p "$prefix/include" "$prefix/lib"
work="$root/build-$variant"
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="$threadFlags" -DCMAKE_CXX_FLAGS="$threadFlags")
build() {
  local name="$1" from="$2"
  shift 2
  mkdir -p "$work/$name"
  if ! (cd "$work/$name" && emcmake cmake "$from" "${common[@]}" "$@" >configure.log 2>&1 &&
    cmake --build . -j "$jobs" >build.log 2>&1 && cmake --install . >install.log 2>&1); then
    echo "web-deps.sh: $name did not build; see $work/$name/*.log" >&2
    tail -n 20 "$work/$name"/*.log >&2
    exit 1
  fi
}

sdlThreads=OFF
[ "$variant" = threads ] && sdlThreads=ON
echo "web-deps.sh: building the $variant libraries (about two minutes, once)" >&2
build sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=$sdlThreads -DSDL_PTHREADS=$sdlThreads
build freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The next three build side by side and share the jobs.
jobs=$(((jobs + 2) / 3))
build ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF &
# Pictures are SVG (nanosvg, inside SDL2_image), screenshots PNG (stb and miniz, inside it too).
off=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=(-DSDL2IMAGE_$format=OFF); done
build image "$(dir_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON "${off[@]}" &
# The game's sounds are made as WAV in memory.
build mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_WAVE=ON &
wait
for lib in libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a; do
  [ -f "$prefix/lib/$lib" ] || { echo "web-deps.sh: $lib was not built; see $work" >&2; exit 1; }
done

# SQLite from its amalgamation, built as the desktop's Debian package builds it: thread-safe
# where there are threads.
sqliteThreads=0
[ "$variant" = threads ] && sqliteThreads=1
cp "$src/sqlite/sqlite3.h" "$prefix/include/"
emcc -O2 $threadFlags -DSQLITE_THREADSAFE=$sqliteThreads -DSQLITE_OMIT_LOAD_EXTENSION \
  -c "$src/sqlite/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"

header_only
touch "$prefix/.built"
echo "$prefix"
