#!/usr/bin/env bash
# Kill campaign: N runs of the release game under --autoplay on one preferences store, each killed with
# SIGKILL at a random moment. After every kill the store must pass SQLite's integrity check with every row
# well formed, no progress counter (level, best score, games played) may be lower than before, and the
# run must not have ended on its own with an error (a failed start). Exits non-zero on any failure.
#   tools/kill_campaign.sh [N] [BINARY] [MAX_SECONDS_BEFORE_KILL]
# BINARY defaults to build/release/dunmarrow (built here on every core when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
binary=${2:-build/release/dunmarrow}
max_wait=${3:-6}
if [ "$binary" = build/release/dunmarrow ]; then
  cmake --preset release -DDM_BUILD_TESTS=OFF -DDM_BUILD_BENCH=OFF >/dev/null
  cmake --build --preset release -j "$(nproc)" --target dunmarrow
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/dm-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefs=$work/prefs.sqlite3

# Prints "ok L B G" (level, best score, games played) for a copy of the store, or "bad <why>".
inspect() {
  rm -rf "$work/copy" && mkdir "$work/copy"
  cp "$prefs" "$work/copy/p" 2>/dev/null || { echo "ok 0 0 0"; return; }
  [ -f "$prefs-wal" ] && cp "$prefs-wal" "$work/copy/p-wal"
  python3 - "$work/copy/p" <<'PY'
import sqlite3, sys
try:
    db = sqlite3.connect(sys.argv[1])
    check = db.execute("PRAGMA integrity_check").fetchone()[0]
    if check != "ok":
        print("bad integrity_check:", check); sys.exit()
    bad = db.execute("SELECT count(*) FROM prefs WHERE NOT ((kind = 1 AND typeof(int_value) = 'integer' AND "
                     "text_value IS NULL) OR (kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))").fetchone()[0]
    if bad:
        print("bad", bad, "malformed rows"); sys.exit()
    get = lambda k: (db.execute("SELECT int_value FROM prefs WHERE key = ?", (k,)).fetchone() or [0])[0]
    print("ok", get("clevel"), get("bscore"), get("games_played"))
except Exception as e:
    print("bad", e)
PY
}

corrupt=0 back=0 failed=0
read -r _ last_level last_best last_games <<<"ok 0 0 0"
for i in $(seq 1 "$runs"); do
  delay=$(python3 -c "import random; print(round(random.uniform(0.05, $max_wait), 3))")
  "$binary" --headless --autoplay --seed "$i" --dt 0.02 --seconds 600 --prefs "$prefs" \
    --log "$work/run.log" >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  else
    # Ended before the kill: only a clean exit is acceptable.
    if ! wait "$pid"; then
      failed=$((failed + 1))
      echo "run $i: ended on its own with an error before the kill" >&2
    fi
  fi
  read -r state level best games <<<"$(inspect)"
  if [ "$state" != "ok" ]; then
    corrupt=$((corrupt + 1))
    echo "run $i (killed after ${delay}s): store damaged: $level $best $games" >&2
    continue
  fi
  for pair in "level:$last_level:$level" "best score:$last_best:$best" "games played:$last_games:$games"; do
    IFS=: read -r name before after <<<"$pair"
    if [ "$after" -lt "$before" ]; then
      back=$((back + 1))
      echo "run $i (killed after ${delay}s): $name went back from $before to $after" >&2
    fi
  done
  last_level=$level last_best=$best last_games=$games
done
# After the last kill the game must still start and run cleanly on that store.
if ! "$binary" --headless --autoplay --seconds 3 --prefs "$prefs" >/dev/null 2>&1; then
  failed=$((failed + 1))
  echo "final start on the store failed" >&2
fi
echo "kill campaign: $runs kills, $corrupt corrupted stores, $back counters gone back, $failed failed starts" \
     "(reached level $last_level, best score $last_best, $last_games games played)"
[ "$corrupt" -eq 0 ] && [ "$back" -eq 0 ] && [ "$failed" -eq 0 ]
