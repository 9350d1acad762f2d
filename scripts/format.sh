#!/usr/bin/env bash
# Formats every tracked C++ file under src/ tests/ bench/ tools/ fuzz/ with the pinned clang-format and the
# root .clang-format. --check changes nothing and fails naming each file that is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=clang-format-14
if ! command -v "$FORMAT" >/dev/null; then
  echo "$FORMAT is missing: run scripts/deps.sh --test" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
                                     'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
if [ ${#files[@]} -eq 0 ]; then
  exit 0
fi
if [ "${1:-}" = "--check" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$FORMAT" --dry-run -Werror
  echo "format: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$FORMAT" -i
fi
