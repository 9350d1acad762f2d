#!/usr/bin/env bash
# Frames presented per second by the windowed game under Xvfb (Mesa's llvmpipe when no GPU is there),
# at 540 x 960 with the default graphics preset, over a fixed autoplay stretch of a level: the run takes
# a fixed frame length, so it draws frames as fast as it can and the wall clock gives the rate.
# The CPU time of the run (the game with llvmpipe's threads, and the X server) is given a frame too: on a
# shared machine it moves far less than the wall clock, so it shows what a change saves.
#   bash bench/windowed_fps.sh BINARY [LEVEL...]     (default levels: 1 5; FRAMES=600, SIZE=540x960 to change)
# CPUS=0,1 runs everything (the game, llvmpipe's threads and the X server) on those cores only, as a
# phone's two big cores would: taskset's list syntax (0,1 or 0-3).
set -euo pipefail
bin=${1:?game binary}; shift || true
levels=("$@"); [ ${#levels[@]} -gt 0 ] || levels=(1 5)
frames=${FRAMES:-600}
size=${SIZE:-540x960}
pin=()
if [ -n "${CPUS:-}" ]; then
    command -v taskset > /dev/null || { echo "CPUS needs taskset (util-linux)" >&2; exit 2; }
    taskset -c "$CPUS" true || { echo "CPUS=$CPUS is not a CPU list taskset takes" >&2; exit 2; }
    pin=(taskset -c "$CPUS")
fi
# The X screen holds the whole window, so a tall phone size is drawn (and shown) at its full size.
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "SIZE=$size is not WIDTHxHEIGHT" >&2; exit 2; }
screen="$(( BASH_REMATCH[1] > 1280 ? BASH_REMATCH[1] : 1280 ))x$(( BASH_REMATCH[2] > 1024 ? BASH_REMATCH[2] : 1024 ))x24"
content="$(cd "$(dirname "$0")/.." && pwd)/content"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
for level in "${levels[@]}"; do
    prefs="$work/prefs-$level.sqlite3"
    # The game makes its own store (it sets aside a file without its application id), then the level goes in.
    "$bin" --headless --content "$content" --frames 1 --prefs "$prefs" > /dev/null 2>&1
    sqlite3 "$prefs" "INSERT OR REPLACE INTO prefs VALUES ('clevel', 1, $level, NULL);"
    TIMEFORMAT='%R %U %S'
    # bash's time gives the wall clock and the CPU time of everything the run waited for.
    run=$( { time SDL_AUDIODRIVER=dummy "${pin[@]}" xvfb-run -a -s "-screen 0 $screen" \
        "$bin" --autoplay --content "$content" --size "$size" --dt 0.0166667 --frames "$frames" --seed 1 \
        --prefs "$prefs" > "$work/out-$level" 2>&1; } 2>&1 )
    # The start-up (window, GL context, first scene) is in both too: measure it alone and take it off.
    startup=$( { time SDL_AUDIODRIVER=dummy "${pin[@]}" xvfb-run -a -s "-screen 0 $screen" \
        "$bin" --content "$content" --size "$size" --dt 0.0166667 --frames 1 --prefs "$prefs" > /dev/null 2>&1; } 2>&1 )
    echo "$run $startup" | awk -v l="$level" -v f="$frames" -v z="$size${CPUS:+ on CPUs $CPUS}" '{
        t = $1 - $4; cpu = ($2 + $3) - ($5 + $6)
        printf "level %s at %s: %d frames in %.2f s: %.1f fps (%.1f ms a frame, %.1f CPU-ms a frame)\n", l, z, f, t, f / t, 1000 * t / f, 1000 * cpu / f }'
done
