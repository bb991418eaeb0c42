#!/usr/bin/env bash
# Start-up of the sample program to its first painted window, and its peak memory, each as a
# ratio to a bare SDL2 program that opens one window, both run alternately on one Xvfb
# display in the same run (whole processes, median of the runs).
#
#   bench/startup_vs_sdl.sh [build-folder]      (default build/bench, configured as Release)
set -euo pipefail
. "$(dirname "$0")/measure.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${STARTUP_RUNS:-21}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON -DW9X_TESTS=OFF >/dev/null
cmake --build "$build" --target w9x_sample bare_sdl_window >/dev/null
sample=$build/platform/examples/w9x_sample
bare=$build/bench/bare_sdl_window

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$work/display"
  export DISPLAY=":$number"
fi
export W9X_DISPLAY=sdl
export W9X_PREFIX=$work/prefix


: >"$work/sample"
: >"$work/bare"
for _ in $(seq "$runs"); do
  measure "$sample" --exit-after-paint >>"$work/sample"
  measure "$bare" >>"$work/bare"
done

sample_us=$(cut -d' ' -f1 "$work/sample" | median)
bare_us=$(cut -d' ' -f1 "$work/bare" | median)
sample_kb=$(cut -d' ' -f2 "$work/sample" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare" | median)

echo "start-up to the first painted window (median of $runs):"
echo "  w9x_sample       ${sample_us} us"
echo "  bare SDL2 window ${bare_us} us"
awk -v a="$sample_us" -v b="$bare_us" 'BEGIN { printf "  ratio            %.2f (goal: at most 2)\n", a / b }'
echo "peak memory (median of $runs):"
echo "  w9x_sample       ${sample_kb} KiB"
echo "  bare SDL2 window ${bare_kb} KiB"
awk -v a="$sample_kb" -v b="$bare_kb" 'BEGIN { printf "  ratio            %.2f (goal: at most 2)\n", a / b }'
