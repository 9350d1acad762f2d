#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the C libraries for WebAssembly once (into
# build/web/deps), builds the game (build/web) and serves it on 127.0.0.1.
#   bash scripts/web.sh            build and serve (PORT=8080 by default; Ctrl+C stops)
#   bash scripts/web.sh --test     build, then run the browser tests (headless Chromium as a phone)
#   bash scripts/web.sh --build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
case "$mode" in
  serve | --test | --build) ;;
  *) echo "usage: scripts/web.sh [--test | --build]" >&2; exit 2 ;;
esac
bash scripts/deps.sh --web
export NODE_PATH=/usr/share/nodejs  # emcc's own scripts need Debian's acorn
start=$(date +%s)
bash scripts/web_deps.sh build/web/deps
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "web build: ready in build/web ($(($(date +%s) - start)) s)"

# puppeteer-core drives the installed Chromium; it never downloads a browser of its own.
ensure_node_modules() {
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}

case "$mode" in
  --build) ;;
  --test)
    ensure_node_modules
    # The seeded comparison runs the desktop game beside the page; the test command has built it.
    node --test --test-concurrency=1 tests/web/
    ;;
  serve)
    exec node tests/web/serve.mjs build/web "${PORT:-8080}"
    ;;
esac
