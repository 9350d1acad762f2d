#!/usr/bin/env bash
# Runs two builds of the game headless under autoplay with the same seeds and compares what they leave:
# the log, the analytics reports and the stored progress. A change meant to keep behaviour (a faster
# path, say) must leave all three byte for byte the same.
# The runs keep no session recordings: their folders are named by the wall clock.
#   bash bench/same_autoplay_log.sh OLD_BINARY NEW_BINARY [SECONDS] [SEEDS...]
set -euo pipefail
old=${1:?old binary}; new=${2:?new binary}; seconds=${3:-150}; shift 3 || true
seeds=("$@"); [ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
content="$(cd "$(dirname "$0")/.." && pwd)/content"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() {  # binary seed outdir
    mkdir -p "$3"
    "$1" --headless --autoplay --content "$content" --seed "$2" --seconds "$seconds" --now "2026-01-01 12:00:00" \
        --log "$3/log" --analytics-log "$3/analytics" --prefs "$3/prefs.sqlite3" --keep-recordings 0 > "$3/stdout" 2>&1
    sqlite3 "$3/prefs.sqlite3" .dump > "$3/prefs.sql"
    rm -f "$3"/prefs.sqlite3*
}
status=0
for seed in "${seeds[@]}"; do
    run "$old" "$seed" "$work/old-$seed"
    run "$new" "$seed" "$work/new-$seed"
    if diff -r "$work/old-$seed" "$work/new-$seed" > "$work/diff-$seed"; then
        echo "seed $seed: same ($(wc -l < "$work/new-$seed/log") log lines, $(wc -l < "$work/new-$seed/analytics") reports)"
    else
        echo "seed $seed: DIFFERENT"; head -40 "$work/diff-$seed"; status=1
    fi
done
exit $status
