# Sourced by the benchmark scripts: the clock, the median, and one measured whole run.

now_us() { echo $(($(date +%s%N) / 1000)); }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure COMMAND...: runs it once and prints its wall time in microseconds and its peak
# resident memory in KiB; needs $work, the caller's scratch folder.
measure() {
  local start end
  start=$(now_us)
  /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1
  end=$(now_us)
  echo "$((end - start)) $(cat "$work/rss")"
}
