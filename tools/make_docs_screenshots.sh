#!/usr/bin/env bash
# Makes the README's pictures of the game from the real binary in a window under Xvfb: the main screen,
# a fight with heaved cells, the win window and the skins window, written to docs/. Rerun it whenever
# the look changes and commit the images.
#
#   tools/make_docs_screenshots.sh [path/to/dunmarrow]
#
# The binary defaults to build/release/dunmarrow, else build/ci/dunmarrow. Needs xvfb-run and sqlite3
# (scripts/deps.sh --test installs both). Each shot starts from a fresh preferences file of its own, so
# what it shows does not depend on who ran the game before.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-}"
if [[ -z "$bin" ]]; then
    for candidate in "$root/build/release/dunmarrow" "$root/build/ci/dunmarrow"; do
        if [[ -x "$candidate" ]]; then bin="$candidate"; break; fi
    done
fi
if [[ -z "$bin" || ! -x "$bin" ]]; then
    echo "make_docs_screenshots: no dunmarrow binary (build it first or pass its path)" >&2
    exit 1
fi
for tool in xvfb-run sqlite3; do
    command -v "$tool" > /dev/null || { echo "make_docs_screenshots: $tool is missing (scripts/deps.sh --test)" >&2; exit 1; }
done

out="$root/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The shots' moments are game times under the fixed frame and seed below; DM_FIGHT_LEVEL, DM_FIGHT_AT and
# DM_WIN_AT move them when a change to the levels or the autoplayer shifts what happens when.

# A preferences file that holds the control cohort, the given level and today's daily reward as taken (so
# the daily window does not cover the shot), written with the store's own
# table and marks (read from its header, so they follow the store) so the game opens it as its own.
app_id="$(sed -n 's/.*APPLICATION_ID = \(0x[0-9A-Fa-f]*\);.*/\1/p' "$root/src/engine/device/PrefsStore.h")"
schema="$(sed -n 's/.*SCHEMA_VERSION = \([0-9]*\);.*/\1/p' "$root/src/engine/device/PrefsStore.h")"
prefs_at_level() {
    local file="$work/$1.sqlite3" level="$2"
    sqlite3 "$file" <<SQL
PRAGMA application_id = $((app_id));
PRAGMA user_version = $schema;
CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2)), int_value INTEGER, text_value TEXT, CHECK ((kind = 1 AND typeof(int_value) = 'integer' AND text_value IS NULL) OR (kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))) WITHOUT ROWID;
INSERT INTO prefs VALUES ('cohort', 2, NULL, 'Control');
INSERT INTO prefs VALUES ('clevel', 1, $level, NULL);
INSERT INTO prefs VALUES ('lreward', 2, NULL, '$(date '+%Y-%m-%d %H:%M:%S')');
SQL
    echo "$file"
}

# shot NAME LEVEL AT_SECONDS [extra options...]
shot() {
    local name="$1" level="$2" at="$3"
    shift 3
    local prefs
    prefs="$(prefs_at_level "$name" "$level")"
    local until
    until="$(awk "BEGIN { print $at + 0.2 }")"
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$bin" --dt 0.02 --seed 7 --seconds "$until" --prefs "$prefs" \
        --screenshot "$out/$name.png" --screenshot-at "$at" "$@" > "$work/$name.log" 2>&1 || {
        echo "make_docs_screenshots: $name failed:" >&2
        tail -20 "$work/$name.log" >&2
        exit 1
    }
    echo "docs/$name.png"
}

printf '1.5 tap SkinsButton\n' > "$work/skins.txt"

shot main_screen 1 1.5
shot fight "${DM_FIGHT_LEVEL:-5}" "${DM_FIGHT_AT:-14.0}" --autoplay
shot win_window 1 "${DM_WIN_AT:-13.3}" --autoplay
shot skins_window 1 3.5 --input "$work/skins.txt"
