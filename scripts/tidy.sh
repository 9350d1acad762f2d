#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the game, its tests and benchmarks (every source of the
# CI build's compile database under src/, tests/ and bench/), reporting in src/ (sources and headers)
# and in the tests' and benchmarks' own sources. Fails on any finding.
# The sources are read in batches that share their headers' parse (scripts/tidy_batches.py says how),
# which takes about a third of the time of one source at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-tidy-14 >/dev/null; then
  echo "clang-tidy-14 is missing: run scripts/deps.sh --test" >&2
  exit 1
fi
if [ ! -f build/ci/compile_commands.json ]; then
  cmake --preset ci >/dev/null
fi
# Editors and the tools look for the database at the root.
ln -sfn build/ci/compile_commands.json compile_commands.json
root=$(pwd)
rm -rf build/tidy && mkdir -p build/tidy
# The batch files live in build/tidy, inside the tree, so that clang-tidy finds the root .clang-tidy.
python3 scripts/tidy_batches.py build/ci/compile_commands.json build/tidy \
  "^$root/(src/|(tests|bench)/.*\\.cpp$)" "$(nproc)" 16 "^$root/(src|tests|bench)/" >build/tidy/findings.txt || {
  cat build/tidy/findings.txt >&2
  echo "tidy: findings above (the whole output in build/tidy/tidy.log)" >&2
  exit 1
}
echo "tidy: no findings"
