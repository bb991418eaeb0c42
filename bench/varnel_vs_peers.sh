#!/usr/bin/env bash
# Varnel's check of a 1.44 MB image (made by mkfs.fat, no faults): from the start of the
# process to the closing message, headless and driven by the virtual user, and the same
# check's disk work alone, each against dd reading the same 160 tracks in 9216-byte blocks
# (one whole process per run), in the same run. Then start-up to the first painted main
# window on an Xvfb display against bare SDL2 windows of the same size (SDL's default, through
# a GL texture, and without GL), and the peak memory of each. Medians of the runs.
#
#   bench/varnel_vs_peers.sh [build-folder]     (default build/bench-varnel, Release)
set -euo pipefail
. "$(dirname "$0")/measure.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench-varnel}
runs=${VARNEL_RUNS:-21}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON -DW9X_TESTS=ON >/dev/null
cmake --build "$build" --target varnel_check Varnel bare_sdl_window first_picture run_measured >/dev/null
run_measured=$build/bench/run_measured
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

# Start-up of the real program to its first painted main window, on an X display, against
# bare SDL2 windows of the same size.
start_display
W9X_DISPLAY=sdl startup_vs_bare "$runs" "$build/bench/libfirst_picture.so" "$bare" "Varnel=$build/scanner/Varnel"
echo "peak memory of the check, headless: ${check_kb} KiB (median of $runs)"
