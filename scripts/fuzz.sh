#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each for a set time, one process per
# target, at most JOBS at once. Seeds come from content/ (every file of the target's kind); the corpus a
# run grows is kept in build/fuzz/corpus/<target>, and any crash is kept as a reproducer in
# fuzz/crashes/<target>/ (replay one with: build/fuzz/fuzz/<target> fuzz/crashes/<target>/<file>).
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [JOBS] [TARGET...]     default 60 seconds, 4 jobs, every target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-4}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_template fuzz_settings fuzz_localization fuzz_levels fuzz_anim
                                     fuzz_input_script fuzz_stored_values)
bash scripts/deps.sh --fuzz

# -O1 and line tables: the build costs a quarter less than -O2 with full debug information, a reproducer's
# stack still names file and line, and a few seconds a target gain little from -O2's speed.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DDM_FUZZ=ON -DDM_BUILD_TESTS=OFF -DDM_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target "${targets[@]}"

# Seeds: the shipped files of each kind, with a selector byte in front where a target reads several kinds.
seed() {  # seed TARGET [PREFIX_BYTE] FILES...
  local target=$1 dir=build/fuzz/seeds/$1; shift
  mkdir -p "$dir"
  local prefix=""
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then prefix=$1; shift; fi
  for f in "$@"; do
    [ -f "$f" ] || continue
    local out="$dir/${prefix:+$prefix-}$(basename "$f")"
    if [ -n "$prefix" ]; then { printf "\\x$(printf %02x "$prefix")"; cat "$f"; } > "$out"; else cp "$f" "$out"; fi
  done
}
rm -rf build/fuzz/seeds
seed fuzz_template content/levels/*.json content/arena/*.json content/scenes/*.json content/env/*.json
seed fuzz_settings 0 content/settings/*.json
seed fuzz_settings 1 content/presets/common_*.json
seed fuzz_settings 2 content/presets/specific_*.json
seed fuzz_settings 3 content/presets/graphics_*.json
seed fuzz_settings 4 content/presets/prize_*.json
seed fuzz_localization content/localization/*.json
seed fuzz_levels content/presets/levels_*.json
seed fuzz_anim 0 content/anim/*.clip.json
seed fuzz_anim 1 content/anim/*.controller.json
seed fuzz_anim 2 content/anim/*.avatar.json
mkdir -p build/fuzz/seeds/fuzz_input_script build/fuzz/seeds/fuzz_stored_values
printf '0.5 down 0.5 0.8\n0.7 move 0.45 0.7\n1.2 up\n2.0 key 1\n3.0 tap PlayButton # go\n' \
  > build/fuzz/seeds/fuzz_input_script/script.txt
python3 tools/make_prefs_seed.py build/fuzz/seeds/fuzz_stored_values

# The stored-values target opens a database per input; a memory-backed folder keeps its syncs cheap.
# libFuzzer ends a timed run without the targets' exit handlers, so the scratch folders go with this one.
scratch_base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
TMPDIR=$(mktemp -d "$scratch_base/dm-fuzz-run-XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
status=0
run() {
  local t=$1 corpus=build/fuzz/corpus/$1 crashes=fuzz/crashes/$1
  mkdir -p "$corpus" "$crashes"
  build/fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" "build/fuzz/seeds/$t" \
    > "build/fuzz/$t.log" 2>&1 || true
  local execs corpus_size
  execs=$(grep -a -o 'stat::average_exec_per_sec: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  corpus_size=$(find "$corpus" -type f | wc -l)
  local found; found=$(find "$crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "$t: ${execs:-?} exec/s, corpus $corpus_size files, $found reproducer(s) in $crashes"
}
export -f run
export seconds
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait
for t in "${targets[@]}"; do
  if find "fuzz/crashes/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) 2>/dev/null | grep -q .; then
    echo "fuzz.sh: $t has reproducers in fuzz/crashes/$t (see build/fuzz/$t.log)" >&2
    status=1
  fi
done
exit $status
