#!/usr/bin/env bash
# The sample program as a user meets it: started on a real X display (Xvfb), its window found
# by its title, its button clicked with the pointer, the message box that opens answered with
# Return; the program must then end by itself.
#
#   tests/smoke/sample_smoke.sh path/to/w9x_sample
set -uo pipefail
. "$(dirname "$0")/session.sh"
program=${1:?usage: sample_smoke.sh path/to/w9x_sample}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup-deps installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/app.log" ] && { echo "--- program output"; cat "$work/app.log"; }
  exit 1
}

# An X server of our own on a free display; it writes the display number once it is ready.
start_xvfb "$work"
export W9X_PREFIX="$work/prefix"

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

# xdotool --sync waits for the window; timeout bounds every wait.
window=$(find_window '^Sample$' 20) ||
  fail "the window \"Sample\" did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The button spans the client area's width near its top: 12 to 42 pixels below the client's
# top edge, which lies 140 pixels (the client's height) above the frame's bottom border.
click_x=$((WIDTH / 2))
click_y=$((HEIGHT - 3 - 140 + 27))
xdotool mousemove --window "$window" "$click_x" "$click_y" click 1 ||
  fail "xdotool could not click"

box=$(find_window '^Sample message$' 20) ||
  fail "the message box did not appear after the click"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return || fail "xdotool could not press Return"

# The program must end by itself; a watchdog bounds the wait.
( sleep 20; kill "$app_pid" ) >/dev/null 2>&1 &
watchdog=$!
wait "$app_pid"
status=$?
app_pid=""
kill "$watchdog" 2>/dev/null
[ "$status" -ne 143 ] || fail "the program did not end by itself after the box was answered"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: window found, button clicked, message box answered, program ended"
