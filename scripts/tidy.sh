#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every file of the CI build's compile database (the
# game, its tests and benchmarks), reporting in headers under src/ only. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in run-clang-tidy-14 clang-tidy-14; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/deps.sh --test" >&2
    exit 1
  fi
done
if [ ! -f build/ci/compile_commands.json ]; then
  cmake --preset ci >/dev/null
fi
# Editors and the tools look for the database at the root.
ln -sfn build/ci/compile_commands.json compile_commands.json
root=$(pwd)
run-clang-tidy-14 -p build/ci -clang-tidy-binary "$(command -v clang-tidy-14)" -j "$(nproc)" -quiet \
  -header-filter "^$root/src/" "^$root/(src|tests|bench)/" > build/ci/tidy.log 2>&1 || {
  grep -E "(warning|error): " build/ci/tidy.log | sort -u >&2 || true
  echo "tidy: findings above (whole output in build/ci/tidy.log)" >&2
  exit 1
}
echo "tidy: no findings"
