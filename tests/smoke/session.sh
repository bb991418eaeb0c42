# Sourced by the smoke tests: an X display of their own, with or without a window manager,
# and finding windows on it.
#
# W9X_SMOKE_WM=openbox runs the display under openbox, as most users' desktops have a window
# manager; unset, the display is bare and the programs meet X without one.
#
# W9X_TEST_DISPLAY names a running X server to use instead of an Xvfb of the test's own (an
# Xephyr to watch the tests on); openbox still starts there when asked for. Tests on one such
# display see each other's windows and input, so they take it one at a time.

. "$(dirname "${BASH_SOURCE[0]}")/find_window.sh"

# A test on a display the user names runs again, whole, under that display's lock (the host
# tests take the same one). Only flock holds it, not the test's shell, so that what the test
# leaves running for a while (a watchdog's sleep) does not keep the display from the next.
if [ -n "${W9X_TEST_DISPLAY:-}" ] && [ "${W9X_TEST_DISPLAY_HELD:-}" != "$W9X_TEST_DISPLAY" ]; then
  if ! command -v flock >/dev/null; then
    echo "SKIP: flock is not installed (scripts/setup-deps installs it)"
    exit 77
  fi
  W9X_TEST_DISPLAY_HELD=$W9X_TEST_DISPLAY flock -o -w 120 -E 200 \
    "${TMPDIR:-/tmp}/w9x-test-display${W9X_TEST_DISPLAY//[^A-Za-z0-9]/_}.lock" "$0" "$@"
  status=$?
  [ "$status" -ne 200 ] || echo "FAIL: W9X_TEST_DISPLAY=$W9X_TEST_DISPLAY stayed in use by other tests"
  exit $((status == 200 ? 1 : status))
fi

# begin_session: a work folder of the test's own ($work) and, at exit, the program under test
# ($app_pid) ended, the test's own `test_cleanup` run when it has one, the session stopped and
# the folder removed; only the test's shell cleans up, never a subshell of it (a watchdog).
begin_session() {
  work=$(mktemp -d)
  app_pid=""
  session_shell=$BASHPID
  trap end_session EXIT
}

end_session() {
  [ "$BASHPID" = "$session_shell" ] || return 0
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  declare -F test_cleanup >/dev/null && test_cleanup
  stop_session
  rm -rf "$work"
}

# fail MESSAGE: ends the test as failed, with the logs of its work folder and those the test
# names in $session_logs.
fail() {
  echo "FAIL: $*"
  local log
  for log in "$work"/*.log ${session_logs:-}; do [ -s "$log" ] && { echo "--- $log"; cat "$log"; }; done
  exit 1
}

# wait_end WHAT: waits for the program under test to end by itself, 30 seconds at most; it
# must end with status 0.
wait_end() {
  ( sleep 30; kill "$app_pid" ) >/dev/null 2>&1 &
  local watchdog=$! status
  wait "$app_pid"
  status=$?
  app_pid=""
  kill "$watchdog" 2>/dev/null
  [ "$status" -ne 143 ] || fail "$1 did not end by itself"
  [ "$status" -eq 0 ] || fail "$1 ended with status $status"
}

# need_session_tools [TOOL...]: ends the test as skipped (77) when Xvfb (unless the display
# is given), xdotool, the window manager asked for or one of the further tools is not
# installed.
need_session_tools() {
  local tool xvfb=Xvfb
  [ -n "${W9X_TEST_DISPLAY:-}" ] && xvfb=""
  for tool in $xvfb xdotool ${W9X_SMOKE_WM:-} "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup-deps installs it)"
      exit 77
    fi
  done
}

# start_display WORKDIR: the display W9X_TEST_DISPLAY names, or else Xvfb started on a free
# display; exports DISPLAY for it and makes the programs use real windows; then the window
# manager that W9X_SMOKE_WM names. Sets xvfb_pid and wm_pid for stop_session. When a server
# does not start or answer, the caller's `fail` ends the test.
start_display() {
  if [ -n "${W9X_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$W9X_TEST_DISPLAY
    xdotool getdisplaygeometry >/dev/null 2>&1 || fail "W9X_TEST_DISPLAY=$DISPLAY does not answer"
  else
    start_xvfb "$1"
  fi
  unset WAYLAND_DISPLAY
  export W9X_DISPLAY=sdl
  case ${W9X_SMOKE_WM:-} in
    "") ;;
    openbox) start_openbox "$1" ;;
    *) fail "unknown window manager W9X_SMOKE_WM=$W9X_SMOKE_WM" ;;
  esac
}

# start_xvfb WORKDIR: Xvfb on a free display; it writes the display number once it is ready.
start_xvfb() {
  local number
  mkfifo "$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$1/display" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
  export DISPLAY=":$number"
}

# start_openbox WORKDIR: openbox with its stock configuration (none of the user's), ready
# once it has run its start-up command, which it does after it took over the display.
start_openbox() {
  mkfifo "$1/wm-ready"
  mkdir -p "$1/wm-config" "$1/wm-cache"
  XDG_CONFIG_HOME="$1/wm-config" XDG_CACHE_HOME="$1/wm-cache" \
    openbox --sm-disable --startup "sh -c 'echo ready >$1/wm-ready'" >"$1/wm.log" 2>&1 &
  wm_pid=$!
  # Opened for reading and writing, the pipe does not wait for a writer, so the time-out
  # holds even when openbox never gets to its start-up command.
  local ready fd
  exec {fd}<>"$1/wm-ready"
  read -r -t 20 -u "$fd" ready || fail "openbox did not start: $(cat "$1/wm.log")"
  exec {fd}<&-
}

# stop_session: ends the window manager and the X server this session started.
stop_session() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid=""
  xvfb_pid=""
}
