#!/usr/bin/env bash
# The web build's frame rate in headless Chromium as a phone (390 x 844 at scale 2) on levels 1, 5 and 10,
# beside the desktop build under Xvfb + llvmpipe drawing the same pixels (780 x 1688).
#   bash bench/web_fps.sh [DESKTOP_BINARY] [LEVEL...]   (default: build/release/dunmarrow, levels 1 5 10)
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-build/release/dunmarrow}; shift || true
levels=("$@"); [ ${#levels[@]} -gt 0 ] || levels=(1 5 10)
bash scripts/web.sh --build >/dev/null
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
echo "== browser"
node bench/web_fps.mjs build/web "${levels[@]}"
if [ -x "$desktop" ]; then
  echo "== desktop ($desktop, Xvfb)"
  SIZE=780x1688 bash bench/windowed_fps.sh "$desktop" "${levels[@]}"
else
  echo "no desktop binary at $desktop (build it with cmake --preset release && cmake --build --preset release)"
fi
