#!/bin/sh
# Frames per second of SDL's own sprite test (testsprite2 from libsdl2-tests) and of our sprite
# benchmark, side by side: the same renderer (software, then opengl), the same sprite counts, the
# same 1280 x 720 window presented every frame, both on SDL's offscreen video driver unless
# SDL_VIDEODRIVER says otherwise. The two programs take turns, several rounds, and the best rate of
# each counts (other load on the machine only ever slows a run down). The goal is a ratio
# (ours / SDL's) of at least 1.0.
#
#   bench/compare-testsprite.sh [build folder, default build/default] [seconds per run, at least 11] [rounds]
#                               [renderers, default "software opengl"] [sprite counts, default "1000 10000"]
set -eu

build=${1:-build/default}
seconds=${2:-11}
rounds=${3:-3}
renderers=${4:-software opengl}
counts=${5:-1000 10000}
ours="$build/bench/engine/render/lanehold_render_bench"
theirs=/usr/libexec/installed-tests/SDL2/testsprite2
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"

[ -x "$ours" ] || { echo "no $ours: build the benchmarks first" >&2; exit 1; }
[ -x "$theirs" ] || { echo "no $theirs: install the Debian package libsdl2-tests" >&2; exit 1; }

# testsprite2 runs until it is stopped and prints its rate every 5 seconds; the first reading
# includes the start-up and is left out when there are more.
sdl_fps() {
  (cd "$(dirname "$theirs")" &&
   { timeout -k 5 -s TERM "$seconds" ./testsprite2 --renderer "$1" --geometry 1280x720 "$2" 2>&1 || true; }) |
    sed -n 's/.* \([0-9.]*\) frames per second.*/\1/p' |
    awk '{ v[NR] = $1 } END { if (NR == 0) exit; s = 0; n = 0
                              for (i = (NR > 1 ? 2 : 1); i <= NR; i++) { s += v[i]; n++ }
                              printf "%.2f\n", s / n }'
}

our_fps() {
  case $1 in opengl) name=BM_SpriteFrameWindowOpenGl ;; *) name=BM_SpriteFrameWindow ;; esac
  "$ours" --benchmark_filter="$name/$2/" --benchmark_min_time="$seconds" \
          --benchmark_format=json 2>/dev/null | sed -n 's/.*"fps": \([0-9.e+]*\).*/\1/p' | head -n 1
}

best() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 > a + 0) print b; else print a }'; }

printf '%9s %8s %14s %14s %7s\n' renderer sprites "testsprite2" lanehold ratio
for renderer in $renderers; do
for count in $counts; do
  sdl=""
  lh=""
  round=0
  while [ "$round" -lt "$rounds" ]; do
    sdl=$(best "$sdl" "$(sdl_fps "$renderer" "$count")")
    lh=$(best "$lh" "$(our_fps "$renderer" "$count")")
    round=$((round + 1))
  done
  if [ -z "$sdl" ] || [ -z "$lh" ]; then
    echo "$renderer $count: a run gave no frame rate (testsprite2: '${sdl}', ours: '${lh}')" >&2
    exit 1
  fi
  awk -v r="$renderer" -v n="$count" -v a="$sdl" -v b="$lh" \
      'BEGIN { printf "%9s %8d %14.1f %14.1f %7.2f\n", r, n, a, b, b / a }'
done
done
