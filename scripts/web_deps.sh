#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_mixer, Bullet, SQLite) with emcc, once, from
# Debian's source packages, into DIR/prefix. Emscripten's own ports would download them, and this machine
# only reaches Debian's archive; the host's headers and libraries are never mixed into the web build.
# Usage: scripts/web_deps.sh DIR
set -euo pipefail
dir=$(realpath -m "${1:?usage: scripts/web_deps.sh DIR}")
prefix=$dir/prefix
stamp=$prefix/.built-v2  # v2: SDL2_mixer reads Ogg Vorbis (the music in the browser)
if [ -f "$stamp" ]; then
  exit 0
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
start=$(date +%s)
mkdir -p "$dir/src" "$prefix/include" "$prefix/lib"

# apt-get gets lists and a cache of its own for the deb-src lines: pointing only the sources elsewhere
# would replace the machine's own package lists with source-only ones.
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$apt_dir/sources/debsrc.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
if ! ls "$dir"/src/libsdl2-2.* >/dev/null 2>&1; then
  apt-get "${apt_opts[@]}" -qq update
  (cd "$dir/src" && apt-get "${apt_opts[@]}" -qq source libsdl2 libsdl2-mixer bullet sqlite3 2>&1 |
     grep -v "unsandboxed as root" || true)
fi
src_of() { find "$dir/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }

emcmake_build() {  # NAME SOURCE_DIR cmake-args...
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$dir/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/build-$name.log" 2>&1 ||
    { tail -30 "$dir/build-$name.log"; exit 1; }
  cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/build-$name.log" 2>&1 || { tail -30 "$dir/build-$name.log"; exit 1; }
  cmake --install "$dir/build/$name" >>"$dir/build-$name.log" 2>&1 || { tail -30 "$dir/build-$name.log"; exit 1; }
}

echo "web deps: SDL2"
emcmake_build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
echo "web deps: SDL2_mixer (WAV, and Ogg Vorbis through its own stb_vorbis)"
emcmake_build sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DCMAKE_PREFIX_PATH="$prefix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_DEPS_SHARED=OFF
echo "web deps: Bullet"
emcmake_build bullet "$(src_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF
echo "web deps: SQLite"
sqlite_src=$(src_of sqlite3)
mkdir -p "$dir/build/sqlite"
(cd "$dir/build/sqlite" &&
   { [ -f sqlite3.c ] || { "$sqlite_src/configure" >configure.log 2>&1 && make sqlite3.c >>configure.log 2>&1; }; } &&
   emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 &&
   emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$prefix/include/") ||
  { echo "web deps: SQLite failed; see $dir/build/sqlite/configure.log" >&2; exit 1; }

# The header-only libraries come from the host's packages, each through a folder of its own, so that no
# other host header can shadow emscripten's.
for h in glm nlohmann stb; do
  ln -sfn "/usr/include/$h" "$prefix/include/$h"
done
touch "$stamp"
echo "web deps: built in $(($(date +%s) - start)) s into $prefix"
