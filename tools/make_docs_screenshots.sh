#!/usr/bin/env bash
# Makes the README's pictures of the game from the real binary in a window under Xvfb at 540 x 960:
# the main screen, the first-minute tutorial, levels 1, 5 and 10 in play, and every window (win, lose
# with its skip offer, revive, settings, skins, daily reward due and waiting, prize machine closed and
# opened, ads chest closed, bursting open and opened, free coins, rate, error, developer panel), written to docs/.
# Rerun it whenever the look changes and commit the images.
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

# A preferences file that holds the given cohort and level and, unless the daily reward is to be due,
# today's daily reward as taken (so the daily window does not cover the shot), written with the store's
# own table and marks (read from its header, so they follow the store) so the game opens it as its own.
app_id="$(sed -n 's/.*APPLICATION_ID = \(0x[0-9A-Fa-f]*\);.*/\1/p' "$root/src/engine/device/PrefsStore.h")"
schema="$(sed -n 's/.*SCHEMA_VERSION = \([0-9]*\);.*/\1/p' "$root/src/engine/device/PrefsStore.h")"
make_prefs() {
    local file="$work/$1.sqlite3" level="$2" cohort="$3" daily="$4"
    local taken="INSERT INTO prefs VALUES ('lreward', 2, NULL, '$(date '+%Y-%m-%d %H:%M:%S')');"
    # due: the third day (two collected, a skin today); first: the first day of a fresh cycle.
    [[ "$daily" == due ]] && taken="INSERT INTO prefs VALUES ('cday', 1, 3, NULL);"
    [[ "$daily" == first ]] && taken=""
    sqlite3 "$file" <<SQL
PRAGMA application_id = $((app_id));
PRAGMA user_version = $schema;
CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2)), int_value INTEGER, text_value TEXT, CHECK ((kind = 1 AND typeof(int_value) = 'integer' AND text_value IS NULL) OR (kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))) WITHOUT ROWID;
INSERT INTO prefs VALUES ('cohort', 2, NULL, '$cohort');
INSERT INTO prefs VALUES ('clevel', 1, $level, NULL);
$taken
SQL
    echo "$file"
}

# A copy of the content whose only level is a short lane: ITEMS on it, then a finish or a pit.
lane_content() {
    local name="$1" items="$2" failed="$3" dir="$work/content_$1"
    cp -r "$root/content" "$dir"
    cat > "$dir/levels/level_lane.json" <<JSON
{ "name": "level_lane", "components": [ { "type": "LevelController", "NeededProgression": 1 } ],
  "children": [ { "name": "Floor", "position": [0, -0.5, 12], "scale": [10, 1, 30],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] },
    $items
    { "name": "End", "position": [0, 1, 6], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "GameEndHelper", "isFailed": $failed, "Tag": "Player" } ] } ] }
JSON
    for preset in levels_control.json levels_rush.json; do
        echo '{ "UseResourcesLoading": true, "Levels": ["level_lane"] }' > "$dir/presets/$preset"
    done
    echo "$dir"
}
coin='{ "template": "collectibles/coin_small", "position": [0, 0.8, 3] },'
keys='{ "template": "collectibles/key", "position": [0, 0.8, 2] }, { "template": "collectibles/key", "position": [0, 0.8, 3.5] }, { "template": "collectibles/key", "position": [0, 0.8, 5] },'
run_up=$'0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n'

# shot NAME LEVEL AT_SECONDS COHORT DAILY SCRIPT [extra options...]
shot() {
    local name="$1" level="$2" at="$3" cohort="$4" daily="$5" script="$6"
    shift 6
    local prefs until
    prefs="$(make_prefs "$name" "$level" "$cohort" "$daily")"
    printf '%s' "$script" > "$work/$name.txt"
    until="$(awk "BEGIN { print $at + 0.2 }")"
    local holder=""
    if [[ "${LOCKED:-}" == 1 ]]; then
        # Another process holding the store: the game plays it read-only and says so.
        { echo "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET int_value = int_value WHERE kind = 1;"
          sleep 30; } | sqlite3 "$prefs" > /dev/null &
        holder=$!
        sleep 1
    fi
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$bin" --dt 0.02 --seed 7 --seconds "$until" --prefs "$prefs" --input "$work/$name.txt" \
        --screenshot "$out/$name.png" --screenshot-at "$at" "$@" > "$work/$name.log" 2>&1 || {
        echo "make_docs_screenshots: $name failed:" >&2
        tail -20 "$work/$name.log" >&2
        [[ -n "$holder" ]] && kill "$holder" 2>/dev/null
        return 1
    }
    [[ -n "$holder" ]] && kill "$holder" 2>/dev/null
    echo "docs/$name.png"
}

win_lane="$(lane_content win "$coin" false)"
lose_lane="$(lane_content lose "" true)"
keys_lane="$(lane_content keys "$keys" false)"
bare_lane="$(lane_content bare "" false)"

# Up to three at a time: each is its own process with its own X server and preferences file.
jobs_running() { jobs -rp | wc -l; }
# DM_SHOTS="skins_window ads_chest_burst" makes only those (while working on one window).
queue() {
    if [[ -n "${DM_SHOTS:-}" && " $DM_SHOTS " != *" $1 "* ]]; then return 0; fi
    while [[ "$(jobs_running)" -ge 3 ]]; do wait -n || true; done
    shot "$@" &
}

queue main_screen 1 1.5 Control taken ""
queue tutorial 1 3.6 Control taken $'1.0 tap TapAndHoldHint\n'
queue fight "${DM_FIGHT_LEVEL:-5}" "${DM_FIGHT_AT:-14.0}" Control taken "" --autoplay
queue level_1 1 6.0 Control taken "" --autoplay
queue level_5 5 8.0 Control taken "" --autoplay
queue level_10 10 8.0 Control taken "" --autoplay
queue win_window 1 "${DM_WIN_AT:-13.6}" Control taken "" --autoplay
queue win_window_offer 1 6.5 Control taken "$run_up" --content "$win_lane" --dev-ads
queue lose_window 1 6.5 Control taken "$run_up" --content "$lose_lane" --dev-ads
queue revive_window 1 6.5 RushEconomy taken "$run_up" --content "$lose_lane" --dev-ads
queue settings_window 1 2.5 Control taken $'1.2 tap SettingsButton\n'
queue skins_window 1 3.5 Control taken $'1.5 tap SkinsButton\n'
queue daily_due 1 2.5 Control due ""
queue daily_waiting 1 3.5 Control first $'2.0 tap CollectButton\n'
queue prize_machine 1 9.0 Control taken "$run_up"$'7.5 tap ContinueButton\n' --content "$keys_lane"
queue prize_machine_opened 1 11.5 Control taken "$run_up"$'7.5 tap ContinueButton\n9.0 tap PrizeBox0\n10.0 tap PrizeBox4\n11.0 tap PrizeBox8\n' --content "$keys_lane"
queue ads_chest 2 10.2 Control taken "$run_up"$'7.5 tap ContinueButton\n' --content "$bare_lane" --dev-ads
queue ads_chest_burst 2 12.25 Control taken "$run_up"$'7.5 tap ContinueButton\n10.5 tap OpenChestButton\n12.0 tap AdsCloseButton\n' --content "$bare_lane" --dev-ads
queue ads_chest_opened 2 13.2 Control taken "$run_up"$'7.5 tap ContinueButton\n10.5 tap OpenChestButton\n12.0 tap AdsCloseButton\n' --content "$bare_lane" --dev-ads
queue free_coins 1 2.0 Control taken $'1.5 tap FreeCoinsButton\n'
queue rate_window 5 9.0 RushEconomy taken "$run_up"$'7.5 tap ContinueButton\n' --content "$win_lane"
queue developer_panel 1 2.5 Control taken $'1.5 key F2\n' --dev
LOCKED=1 queue error_window 1 2.0 Control taken ""
failed=0
while [[ "$(jobs_running)" -gt 0 ]]; do wait -n || failed=1; done
wait || failed=1
exit "$failed"
