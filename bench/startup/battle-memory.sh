#!/bin/sh
# Peak resident memory of a windowed battle (level 1 and level 45, five seconds each on the real
# clock) beside the bare SDL window program, on the offscreen video driver with the opengl renderer
# and, when xvfb-run is there, under Xvfb (x11). Goal: the battle under 150 MB. The peak is the
# kernel's count for the process (getrusage), the highest of the rounds.
#
#   bench/startup/battle-memory.sh [build folder] [rounds]
set -eu

build=${1:-build/default}
rounds=${2:-2}
game="$build/app/lanehold"
bare="$build/bench/startup/lanehold_bare_window"
timer="$build/bench/startup/lanehold_startup_timer"
for program in "$game" "$bare" "$timer"; do
  [ -x "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 1; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# $@: what the timer runs under (nothing, or xvfb-run and its options).
measure() {
  "$@" "$timer" "$rounds" "bare SDL window" -- "$bare" --frames 300 \
      ";;" "battle, level 1" -- "$game" --scene Play --level 1 --frames 300 --data-dir "$data" \
      ";;" "battle, level 45" -- "$game" --scene Play --level 45 --frames 300 --data-dir "$data"
}

export SDL_RENDER_DRIVER=opengl
echo "offscreen driver, opengl renderer:"
SDL_VIDEODRIVER=offscreen measure
if command -v xvfb-run >/dev/null 2>&1; then
  echo
  echo "Xvfb (x11 driver), opengl renderer:"
  SDL_VIDEODRIVER=x11 measure xvfb-run -a -s "-screen 0 1280x720x24"
fi
