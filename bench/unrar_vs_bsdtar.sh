#!/usr/bin/env bash
# Installing all N files of a solid archive (N = 10 and 100), the way the installer does it
# (one open, a scan of every header and a close per file), against one bsdtar -xf of the
# same archive, in the same run; with the cache and without it (goal for N = 100 with the
# cache: at most 1). Also a real compressed solid archive of 7 files from the shared data
# folder when it is there. Medians of the repetitions, which run in a random order, so that
# ours and bsdtar meet the same state of the machine (its dirty pages above all).
#
#   bench/unrar_vs_bsdtar.sh [build-folder]      (default build/bench-unrar, configured as Release)
#   UNRAR_RUNS=N for another number of repetitions (default 11)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench-unrar}
export W9X_SHARED=${W9X_SHARED:-$root/../shared}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON \
  -DW9X_COMPONENTS="platform/base;platform/unrar;bench" >/dev/null
cmake --build "$build" --target unrar_extract_all >/dev/null

runs=${UNRAR_RUNS:-11}
csv=$("$build/bench/unrar_extract_all" --benchmark_format=csv --benchmark_min_time=0.2 \
        --benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true 2>/dev/null)

# Milliseconds per run of the named benchmark, the median of the repetitions (the CSV's
# real_time column, in ms).
ms() { awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }' <<<"$csv"; }

echo "medians of $runs repetitions"
printf '%-44s %10s %10s %8s\n' "all files, one open each" "ms" "bsdtar ms" "ratio"
for n in 10 100; do
  tar_ms=$(ms "BM_Bsdtar/n:$n")
  for rar in 4 5; do
    for cache in 1 0; do
      ours=$(ms "BM_OnePerFile/rar:$rar/n:$n/cache:$cache")
      label="RAR$rar stored solid, N=$n, cache $( ((cache)) && echo on || echo off)"
      awk -v l="$label" -v o="$ours" -v t="$tar_ms" 'BEGIN { printf "%-44s %10.2f %10.2f %8.2f\n", l, o, t, o / t }'
    done
  done
done
real_tar=$(ms "BM_RealSolidBsdtar")
if [ -n "$real_tar" ]; then
  for cache in 1 0; do
    ours=$(ms "BM_RealSolidOnePerFile/cache:$cache")
    label="RAR5 compressed solid (7 files), cache $( ((cache)) && echo on || echo off)"
    awk -v l="$label" -v o="$ours" -v t="$real_tar" 'BEGIN { printf "%-44s %10.2f %10.2f %8.2f\n", l, o, t, o / t }'
  done
fi
echo "(bsdtar cannot read solid RAR 1.5-4.x archives, so the RAR4 rows are set against its RAR5 run)"
