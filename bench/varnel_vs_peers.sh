#!/usr/bin/env bash
# Varnel's check of a 1.44 MB image (made by mkfs.fat, no faults): from the start of the
# process to the closing message, headless and driven by the virtual user, and the same
# check's disk work alone, each against dd reading the same 160 tracks in 9216-byte blocks
# (one whole process per run), in the same run. Then start-up to the first painted main
# window on an Xvfb display against a bare SDL2 window, and the peak memory of both
# programs. Medians of the runs.
#
#   bench/varnel_vs_peers.sh [build-folder]     (default build/bench-varnel, Release)
set -euo pipefail
. "$(dirname "$0")/measure.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench-varnel}
runs=${VARNEL_RUNS:-21}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON -DW9X_TESTS=ON >/dev/null
cmake --build "$build" --target varnel_check bare_sdl_window >/dev/null
check=$build/bench/varnel_check
bare=$build/bench/bare_sdl_window

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

image=$work/floppy.img
export W9X_PREFIX=$work/prefix
mkdir -p "$W9X_PREFIX/dosdevices"
ln -s "$image" "$W9X_PREFIX/dosdevices/a:"


# The check, headless: in-process figures, whole-process wall time and peak memory.
: >"$work/check"
for _ in $(seq "$runs"); do
  rm -f "$image"
  mkfs.fat -C "$image" 1440 >/dev/null
  start=$(now_us)
  W9X_DISPLAY=headless /usr/bin/time -f '%M' -o "$work/rss" "$check" "$image" >"$work/out"
  end=$(now_us)
  echo "$(cat "$work/out") $((end - start)) $(cat "$work/rss")" >>"$work/check"
done
closing_us=$(cut -d' ' -f1 "$work/check" | median)
disk_us=$(cut -d' ' -f2 "$work/check" | median)
requests=$(cut -d' ' -f3 "$work/check" | median)
process_us=$(cut -d' ' -f4 "$work/check" | median)
check_kb=$(cut -d' ' -f5 "$work/check" | median)

# dd reading the 160 tracks, one process per run.
: >"$work/dd"
for _ in $(seq "$runs"); do
  start=$(now_us)
  dd if="$image" of=/dev/null bs=9216 count=160 status=none
  end=$(now_us)
  echo $((end - start)) >>"$work/dd"
done
dd_us=$(median <"$work/dd")

echo "check of a 1.44 MB image (median of $runs):"
echo "  start of the process to the closing message  ${closing_us} us (whole process ${process_us} us)"
echo "  the check's disk work alone ($requests requests) ${disk_us} us"
echo "  dd bs=9216 count=160, one process            ${dd_us} us"
awk -v a="$closing_us" -v b="$dd_us" 'BEGIN { printf "  ratio check / dd                             %.2f\n", a / b }'
awk -v a="$disk_us" -v b="$dd_us" 'BEGIN { printf "  ratio disk work / dd                         %.2f (goal: at most 2)\n", a / b }'

# Start-up to the first painted main window, on a real X display.
if [ -z "${DISPLAY:-}" ]; then
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$work/display"
  export DISPLAY=":$number"
fi
: >"$work/startup"
: >"$work/bare"
for _ in $(seq "$runs"); do
  W9X_DISPLAY=sdl measure "$check" --startup >>"$work/startup"
  measure "$bare" >>"$work/bare"
done
startup_us=$(cut -d' ' -f1 "$work/startup" | median)
bare_us=$(cut -d' ' -f1 "$work/bare" | median)
startup_kb=$(cut -d' ' -f2 "$work/startup" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare" | median)
echo "start-up to the first painted main window (median of $runs):"
echo "  Varnel's windows  ${startup_us} us"
echo "  bare SDL2 window  ${bare_us} us"
awk -v a="$startup_us" -v b="$bare_us" 'BEGIN { printf "  ratio             %.2f (goal: at most 2)\n", a / b }'
echo "peak memory (median of $runs):"
echo "  check, headless   ${check_kb} KiB"
echo "  start-up, SDL2    ${startup_kb} KiB"
echo "  bare SDL2 window  ${bare_kb} KiB"
awk -v a="$startup_kb" -v b="$bare_kb" 'BEGIN { printf "  ratio             %.2f (goal: at most 2)\n", a / b }'
