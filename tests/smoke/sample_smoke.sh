#!/usr/bin/env bash
# The sample program as a user meets it: started on a real X display (Xvfb), its window found
# by its title, its button clicked with the pointer, the message box that opens answered with
# Return; the program must then end by itself.
#
#   tests/smoke/sample_smoke.sh path/to/w9x_sample
set -uo pipefail
. "$(dirname "$0")/session.sh"
program=${1:?usage: sample_smoke.sh path/to/w9x_sample}

need_session_tools
begin_session

# A real X display: an X server of our own on a free display, or the one W9X_TEST_DISPLAY names.
start_display "$work"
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

wait_end "the program, once the box was answered,"
echo "PASS: window found, button clicked, message box answered, program ended"
