#!/usr/bin/env bash
# The program's name as the host's task bars and docks read it: the program started on a real
# X display (Xvfb), its main window found by its title, and xprop must show the application's
# title as the class of WM_CLASS and as the icon name (_NET_WM_ICON_NAME and WM_ICON_NAME),
# while the window's own title stays its caption.
#
#   tests/smoke/app_name_smoke.sh path/to/program 'application title' 'main window title pattern'
set -uo pipefail
. "$(dirname "$0")/session.sh"
program=${1:?usage: app_name_smoke.sh path/to/program TITLE WINDOW_PATTERN}
title=${2:?usage: app_name_smoke.sh path/to/program TITLE WINDOW_PATTERN}
pattern=${3:?usage: app_name_smoke.sh path/to/program TITLE WINDOW_PATTERN}

need_session_tools xprop
begin_session

start_display "$work"
export W9X_PREFIX="$work/prefix"
(cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!

find_window "$pattern" 20 >/dev/null || fail "the window matching $pattern did not appear"

# The host window behind a program's window may be replaced once its picture is first shown:
# the properties are polled until they hold, or the time is up.
want_class="WM_CLASS(STRING) = \"*\", \"$title\""
want_net="_NET_WM_ICON_NAME(UTF8_STRING) = \"$title\""
want_icon="WM_ICON_NAME(STRING) = \"$title\""
deadline=$((SECONDS + 20))
shown=""
while [ "$SECONDS" -lt "$deadline" ]; do
  for window in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
    shown=$(xprop -id "$window" WM_CLASS _NET_WM_ICON_NAME WM_ICON_NAME WM_NAME 2>/dev/null)
    # shellcheck disable=SC2053 # the class pattern's * matches the instance name
    if [[ $(sed -n 1p <<<"$shown") == $want_class && $(sed -n 2p <<<"$shown") == "$want_net" &&
          $(sed -n 3p <<<"$shown") == "$want_icon" ]]; then
      echo "PASS: \"$title\" is the application's class and icon name of its main window"
      exit 0
    fi
  done
  sleep 0.1
done
fail "xprop shows, for the window matching $pattern:
$shown"
