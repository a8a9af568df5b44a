#!/bin/sh
# Start-up of the game, from outside, each command taking turns with the others (minimum of the
# rounds; other load on the machine only ever slows a run down):
#
#   1. headless, a level-1 battle, one frame: `lanehold --headless --scene Play --level 1 --frames 1`
#      (goal: under 30 ms of wall time);
#   2. a headless level-1 win to its end, start-up included, as a multiple of real time: the game
#      seconds the battle lasts over the wall time of the run (goal: at least 2,000 times);
#   3. exec to the first frame on screen, the splash of the start scene, against the bare SDL window
#      program on the same video driver (goal: at most 1.5 times the bare program). Both run with the
#      first-present library preloaded, which ends them as that frame has been shown.
#
#   bench/startup/compare-startup.sh [build folder] [rounds] [other lanehold]
#
# With another build's program as the third argument (an earlier build copied aside, say), each
# measure also times that program in the same rounds, on a data folder of its own: "before" beside
# "after" under the same load.
#
# SDL_VIDEODRIVER picks the driver of step 2 (default: offscreen); under Xvfb, say, run it as
# `SDL_VIDEODRIVER=x11 xvfb-run -a bench/startup/compare-startup.sh`. The player's data folder of
# every run is a fresh temporary one, made once before the first round.
set -eu

build=${1:-build/default}
rounds=${2:-15}
other=${3:-}
game="$build/app/lanehold"
bare="$build/bench/startup/lanehold_bare_window"
timer="$build/bench/startup/lanehold_startup_timer"
present="$(cd "$build/bench/startup" && pwd)/liblanehold_first_present.so"
for program in "$game" "$bare" "$timer" "$present" ${other:+"$other"}; do
  [ -e "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 1; }
done
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir "$data/headless" "$data/win" "$data/window" "$data/other-headless" "$data/other-win" "$data/other-window"
win="$(cd "$(dirname "$0")/../.." && pwd)/tests/e2e/scripts/level1-win.txt"
# One run each before timing, so that every timed run finds its data folder as a player's second start does.
"$game" --headless --scene Play --level 1 --frames 1 --data-dir "$data/headless" >/dev/null 2>&1
LD_PRELOAD="$present" "$game" --data-dir "$data/window" >/dev/null 2>&1
if [ -n "$other" ]; then
  "$other" --headless --scene Play --level 1 --frames 1 --data-dir "$data/other-headless" >/dev/null 2>&1
  LD_PRELOAD="$present" "$other" --data-dir "$data/other-window" >/dev/null 2>&1
fi

echo "headless level 1, one frame (goal: under 30 ms):"
set -- "lanehold --headless" -- "$game" --headless --scene Play --level 1 --frames 1 --data-dir "$data/headless"
[ -z "$other" ] || set -- "$@" ";;" "other --headless" -- "$other" --headless --scene Play --level 1 --frames 1 \
    --data-dir "$data/other-headless"
"$timer" "$rounds" "$@"
echo
echo "headless level-1 win to its end, start-up included (goal: at least 2,000 times real time):"
"$game" --headless --scene Play --level 1 --input "$win" --until ended --data-dir "$data/win" \
    --report "$data/win.json" >/dev/null 2>&1
seconds=$(sed -n 's/^  "gameTime": \([0-9.]*\).*/\1/p' "$data/win.json")
set -- "level-1 win" -- "$game" --headless --scene Play --level 1 --input "$win" --until ended --data-dir "$data/win"
[ -z "$other" ] || set -- "$@" ";;" "other win" -- "$other" --headless --scene Play --level 1 --input "$win" \
    --until ended --data-dir "$data/other-win"
"$timer" "$rounds" "$@" | tee "$data/win.txt"
awk -v s="$seconds" '$1 == "level-1" || $1 == "other" { printf "%s win: %.1f game seconds: %.0f times real time (best run), %.0f (median)\n", $1, s, s * 1000 / $3, s * 1000 / $4 }' \
    "$data/win.txt"
echo
echo "exec to the first frame on screen, $SDL_VIDEODRIVER driver (goal: ratio at most 1.5):"
set -- "bare SDL window" -- "$bare" ";;" "lanehold" -- "$game" --data-dir "$data/window"
[ -z "$other" ] || set -- "$@" ";;" "other" -- "$other" --data-dir "$data/other-window"
LD_PRELOAD="$present" "$timer" "$rounds" "$@" ";;" "bare, with a picture" -- "$bare" --picture
echo "(the last line, for comparison: the bare program drawing one blended picture in its first frame)"
