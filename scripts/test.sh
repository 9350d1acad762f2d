#!/usr/bin/env bash
# Builds everything with the sanitizers and warnings as errors, then runs every test (unit suites,
# end-to-end runs of the real binary, screenshot checks under a virtual X server).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
jobs=$(nproc)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
export SDL_AUDIODRIVER=dummy
cd build/ci
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600
fi
exec ctest --output-on-failure -j "$jobs" --timeout 600
