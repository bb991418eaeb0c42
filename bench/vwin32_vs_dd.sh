#!/usr/bin/env bash
# Reading all 160 tracks of one 1.44 MB image: through the VWIN32 device (in process, the
# benchmark vwin32_read_tracks) against dd reading the same tracks in 9216-byte blocks (a
# whole process each time, as a user runs it), in the same run. Prints both and the ratio,
# also against dd with its start-up taken out.
#
#   bench/vwin32_vs_dd.sh [build-folder]      (default build/bench, configured as Release)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${DD_RUNS:-300}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON -DW9X_TESTS=OFF >/dev/null
cmake --build "$build" --target vwin32_read_tracks >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
image=$work/disk.img
head -c 1474560 /dev/urandom >"$image"

# Microseconds per pass of 160 tracks, from the benchmark's CSV line.
vwin32_us=$(W9X_BENCH_IMAGE=$image "$build/bench/vwin32_read_tracks" --benchmark_format=csv \
              --benchmark_min_time=1 2>/dev/null |
            awk -F, '/^"?ReadAllTracks/ { print $3 }')

# Microseconds per dd process; count=0 gives what a process costs before it reads.
time_dd() {
  local count=$1 start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do
    dd if="$image" of=/dev/null bs=9216 count="$count" status=none
  done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}
dd_us=$(time_dd 160)
dd_start_us=$(time_dd 0)
dd_net_us=$((dd_us > dd_start_us ? dd_us - dd_start_us : 1))

printf 'VWIN32 DeviceIoControl, 160 tracks:  %8.1f us (in process)\n' "$vwin32_us"
printf 'dd bs=9216 count=160:                %8d us per process (%d runs)\n' "$dd_us" "$runs"
printf 'dd start-up alone (count=0):         %8d us\n' "$dd_start_us"
awk -v v="$vwin32_us" -v d="$dd_us" -v n="$dd_net_us" 'BEGIN {
  printf "ratio VWIN32 / dd:                   %8.2f\n", v / d
  printf "ratio VWIN32 / dd without start-up:  %8.2f\n", v / n }'
