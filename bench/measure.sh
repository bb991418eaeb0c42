# Sourced by the benchmark scripts: the clock, the median, and one measured whole run.

now_us() { echo $(($(date +%s%N) / 1000)); }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure COMMAND...: runs it once and prints its wall time in microseconds and its peak
# resident memory in KiB, through the run_measured launcher named by $run_measured (nothing
# else is started around the run, so the peers' figures carry no other process).
measure() {
  "$run_measured" "$@"
}

# start_display: an Xvfb display of the script's own, unless DISPLAY names one already; sets
# xvfb_pid (empty when none was started) for the caller's cleanup. Needs $work.
start_display() {
  xvfb_pid=""
  [ -n "${DISPLAY:-}" ] && return 0
  local number
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$work/display"
  export DISPLAY=":$number"
}

# startup_vs_bare RUNS PICTURE BARE NAME=PROGRAM...: start-up to the first painted window and
# peak memory of each program, against the bare SDL2 window BARE opened at the same size, once
# as SDL shows it by default (a GL texture) and once without GL; PICTURE is the first_picture
# library that ends every process at its first picture. RUNS rounds, each in its own order, on the
# current display; prints the medians and the ratios. Needs $work.
startup_vs_bare() {
  local runs=$1 picture=$2 bare=$3 entry name size i
  shift 3
  local -a names=() programs=()
  for entry in "$@"; do
    names+=("${entry%%=*}")
    programs+=("${entry#*=}")
  done
  unset SDL_FRAMEBUFFER_ACCELERATION
  # One run each to learn the size of the window it paints first.
  for i in "${!names[@]}"; do
    W9X_BENCH_SIZE_FILE=$work/size.$i LD_PRELOAD=$picture "${programs[$i]}" >/dev/null 2>&1 || true
    [ -s "$work/size.$i" ] || { echo "${names[$i]} showed no window" >&2; return 1; }
    : >"$work/run.$i"
    : >"$work/bare.$i"
    : >"$work/nogl.$i"
  done
  # Each round runs every program and its two peers once, in an order of its own drawn at
  # random: a run is slower or faster for what ran just before it (the GL window leaves all
  # processors awake, a window's end leaves the server work), and a fixed order would hand
  # that to one side only.
  local kind job
  for _ in $(seq "$runs"); do
    for job in $(for i in "${!names[@]}"; do printf '%s\n' "run $i" "bare $i" "nogl $i"; done | shuf | tr ' ' :); do
      kind=${job%%:*}
      i=${job#*:}
      read -r -a size <"$work/size.$i"
      case $kind in
        run) LD_PRELOAD=$picture measure "${programs[$i]}" >>"$work/run.$i" ;;
        bare) LD_PRELOAD=$picture measure "$bare" "${size[@]}" >>"$work/bare.$i" ;;
        nogl) SDL_FRAMEBUFFER_ACCELERATION=0 LD_PRELOAD=$picture measure "$bare" "${size[@]}" >>"$work/nogl.$i" ;;
      esac
    done
  done
  printf 'start-up to the first painted window and peak memory, median of %s runs\n' "$runs"
  printf '%-34s %10s %10s %12s %12s\n' "" "us" "KiB" "time ratio" "memory ratio"
  for i in "${!names[@]}"; do
    read -r -a size <"$work/size.$i"
    local us kb bare_us bare_kb nogl_us nogl_kb
    us=$(cut -d' ' -f1 "$work/run.$i" | median)
    kb=$(cut -d' ' -f2 "$work/run.$i" | median)
    bare_us=$(cut -d' ' -f1 "$work/bare.$i" | median)
    bare_kb=$(cut -d' ' -f2 "$work/bare.$i" | median)
    nogl_us=$(cut -d' ' -f1 "$work/nogl.$i" | median)
    nogl_kb=$(cut -d' ' -f2 "$work/nogl.$i" | median)
    printf '%-34s %10s %10s\n' "${names[$i]} (${size[0]} x ${size[1]})" "$us" "$kb"
    printf '%-34s %10s %10s\n' "  bare SDL2 window, SDL's default" "$bare_us" "$bare_kb"
    printf '%-34s %10s %10s\n' "  bare SDL2 window without GL" "$nogl_us" "$nogl_kb"
    awk -v a="$us" -v b="$bare_us" -v c="$kb" -v d="$bare_kb" \
      'BEGIN { printf "%-34s %10s %10s %12.2f %12.2f\n", "  against SDL'"'"'s default", "", "", a / b, c / d }'
    awk -v a="$us" -v b="$nogl_us" -v c="$kb" -v d="$nogl_kb" \
      'BEGIN { printf "%-34s %10s %10s %12.2f %12.2f   (goals: 1.1 and 1.5)\n", "  against the window without GL", "", "", a / b, c / d }'
  done
}
