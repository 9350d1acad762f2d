#!/usr/bin/env bash
# Builds the optimised game and runs it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release -DDM_BUILD_TESTS=OFF -DDM_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target dunmarrow
exec ./build/release/dunmarrow "$@"
