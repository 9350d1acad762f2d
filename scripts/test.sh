#!/usr/bin/env bash
# Builds everything with the sanitizers and warnings as errors, then runs every test (unit suites,
# end-to-end runs of the real binary, screenshot checks under a virtual X server).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
# The sanitized build, the fuzz build and the release game take about 4 GB together; a full disk would
# otherwise surface as a linker error deep in the build.
need_kb=$((4 * 1024 * 1024))
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt "$need_kb" ]; then
  echo "scripts/test.sh: only $((free_kb / 1024)) MB free on $(df -P . | awk 'NR == 2 { print $6 }');" \
       "the builds need about 4 GB (build/ci, build/fuzz, build/release)" >&2
fi
jobs=$(nproc)
# Each part says how long it took, so a slow part shows where the time of a run goes.
run_start=$(date +%s)
part_start=$run_start
took() {
  local now
  now=$(date +%s)
  echo "test.sh: $1 took $((now - part_start)) s"
  part_start=$now
}
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
took "the sanitized build"
status=0
# The house style and the lint gate every run; a finding fails the run but the tests still run.
bash scripts/format.sh --check || status=1
took "the format check"
bash scripts/tidy.sh || status=1
took "the lint"
export SDL_AUDIODRIVER=dummy
cd build/ci
# Every test runs once: a test that passes only on a second try is a fault to find, not to hide.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600 || status=$?
else
  ctest --output-on-failure -j "$jobs" --timeout 600 || status=$?
fi
cd ../..
took "the tests"

# The browser build, and its tests in headless Chromium as a phone (beside the desktop game just built).
bash scripts/web.sh --test || status=1
took "the web build and its browser tests"

# Every fuzz target briefly (about a minute of fuzzing in all) when clang is there, and two short kill
# campaigns on the release game (random moments; straight after each committed write).
if command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh 8 "$jobs" || status=1
  took "the fuzz targets"
fi
bash tools/kill_campaign.sh 20 || status=1
took "the kill campaign"
# A kill straight after every committed write of the scripted reward sessions: nothing lost or doubled.
python3 tools/commit_kill_campaign.py --seconds 120 || status=1
took "the commit-kill campaign"
echo "test.sh: all parts took $(($(date +%s) - run_start)) s, status $status"
exit $status
