#!/usr/bin/env bash
# Start-up to the first painted main window and peak memory of the sample program, Varnel and
# Install, each as a ratio to a bare SDL2 program that opens one window of the same size: as
# SDL shows such a window by default (through a GL texture) and without GL
# (SDL_FRAMEBUFFER_ACCELERATION=0). Whole processes, all run in turn on one Xvfb display in
# the same run, medians of the runs. Install finds the Program Manager running, as on a desktop.
#
#   bench/startup_vs_sdl.sh [build-folder]      (default build/bench, configured as Release)
#   STARTUP_RUNS=N for another number of runs (default 21)
set -euo pipefail
. "$(dirname "$0")/measure.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${STARTUP_RUNS:-21}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON >/dev/null
cmake --build "$build" --target w9x_sample Varnel Install progman bare_sdl_window first_picture run_measured >/dev/null
run_measured=$build/bench/run_measured

work=$(mktemp -d)
xvfb_pid=""
progman_pid=""
cleanup() {
  [ -n "$progman_pid" ] && kill "$progman_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_display
export W9X_DISPLAY=sdl
export W9X_PREFIX=$work/prefix
export XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config
mkdir -p "$W9X_PREFIX"
"$build/progman/progman" >/dev/null 2>&1 &
progman_pid=$!
for _ in $(seq 200); do
  [ -n "$(ls -A "$W9X_PREFIX/dde" 2>/dev/null)" ] && break
  sleep 0.05
done

startup_vs_bare "$runs" "$build/bench/libfirst_picture.so" "$build/bench/bare_sdl_window" \
  "w9x_sample=$build/platform/examples/w9x_sample" \
  "Varnel=$build/scanner/Varnel" \
  "Install=$build/installer/Install"
