# Sourced by the smoke tests: an X display of their own, and finding windows on it.

. "$(dirname "${BASH_SOURCE[0]}")/find_window.sh"

# start_xvfb WORKDIR: starts Xvfb on a free display, exports DISPLAY for it and makes the
# programs use real windows; sets xvfb_pid for the caller's cleanup. When Xvfb does not
# start, the caller's `fail` ends the test.
start_xvfb() {
  local number
  mkfifo "$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$1/display" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  export W9X_DISPLAY=sdl
}

# require_tools TOOL...: ends the test as skipped (77) when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup-deps installs it)"
      exit 77
    fi
  done
}
