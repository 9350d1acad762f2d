#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. As root it installs what is
# missing; otherwise it prints the exact command to run and fails.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libglew-dev libgl1-mesa-dev libgl1-mesa-dri libglm-dev libbullet-dev
  nlohmann-json3-dev libsqlite3-dev libstb-dev fonts-dejavu-core fonts-play
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
if [ "${1:-}" = "--test" ]; then
  PACKAGES+=(xvfb xauth sqlite3)  # sqlite3: tools/make_docs_screenshots.sh writes its start states
  PACKAGES+=(clang-format-14 clang-tidy-14)  # the format check and the lint (scripts/format.sh, tidy.sh)
fi
# The browser build and its tests: emscripten (with binaryen), the source packages' tools (dpkg-dev
# unpacks them, tcl makes SQLite's single-file source), Node.js with npm for puppeteer-core, and
# Chromium to drive. The test command builds and tests the web build too.
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten binaryen dpkg-dev tcl nodejs chromium fonts-dejavu-core fonts-play sqlite3 vorbis-tools)
  # vorbis-tools: the browser build's data package carries the music as Ogg Vorbis.
# Debian ships npm apart from nodejs; a Node.js that brings its own npm (NodeSource's) conflicts with it.
  if ! command -v npm >/dev/null; then
    PACKAGES+=(npm)
  fi
fi
# The fuzz targets: clang with its libFuzzer and sanitizer runtimes, and python3 for the seed stores.
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev python3)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
