#!/usr/bin/env bash
# Varnel started afresh ten times in a row on a real X display, each time clicked at once
# as a user who has waited for nothing: the pointer moves onto "Disk A" and clicks in one
# step the moment the main window shows. The check must start every time, its closing
# message must take a click on its OK button, and then a click on "Exit" must end the
# program, or, every other time, Alt+F4 pressed on the keyboard: the main window must have
# the focus again once the check's windows are gone (without a window manager the program
# gives it; with one, the window manager closes the window).
# Under a window manager the host reports the window's place late and, while it takes the
# window over, wrongly for a moment; no click may be lost to that.
#
#   tests/smoke/varnel_first_click.sh path/to/Varnel
set -uo pipefail
. "$(dirname "$0")/session.sh"
program=${1:?usage: varnel_first_click.sh path/to/Varnel}
need_session_tools mkfs.fat

begin_session

image=$work/floppy.img
mkfs.fat -C "$image" 1440 >/dev/null || fail "mkfs.fat could not make the image"
export W9X_PREFIX=$work/prefix
mkdir -p "$W9X_PREFIX/dosdevices"
ln -s "$image" "$W9X_PREFIX/dosdevices/a:"
start_display "$work"

# click_client WINDOW CLIENT_HEIGHT X Y: a click at a point of the window's client area,
# which lies inside a 3-pixel border at the window's bottom.
click_client() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $(($3 + 3)) $((HEIGHT - 3 - $2 + $4)) click 1
}

for run in $(seq 10); do
  "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(find_window '^Varnelscope 98$' 20) || fail "start $run: the main window did not appear"
  # "Disk A" is the first 50 x 50 button at (8, 8) of the 479 x 437 client area.
  click_client "$window" 437 33 33 || fail "start $run: xdotool could not click \"Disk A\""
  box=$(find_window '^NO errors found$' 20) || fail "start $run: the click on \"Disk A\" started no check"
  # The box's OK button (75 x 23) is centred 12 pixels above the bottom of its client area.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 3 - 12 - 11)) click 1 ||
    fail "start $run: xdotool could not click OK"
  timeout 20 bash -c 'while xdotool search --onlyvisible --name "^Checking disk\.\.\.$" >/dev/null 2>&1; do :; done' ||
    fail "start $run: the click on OK did not end the check"
  if [ $((run % 2)) -eq 1 ]; then
    # "Exit" is the fourth button, at (158, 8).
    click_client "$window" 437 183 33 || fail "start $run: xdotool could not click \"Exit\""
    wait_end "start $run: the program, clicked on \"Exit\","
  else
    xdotool key alt+F4 || fail "start $run: xdotool could not press Alt+F4"
    wait_end "start $run: the program, given Alt+F4,"
  fi
done
echo "PASS: ten fresh starts, each clicked at once: check, OK, and Exit or Alt+F4 all taken"
