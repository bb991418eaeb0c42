#!/usr/bin/env bash
# A package installed and removed again as a user does it: Install started from the package
# folder on a real X display (Xvfb), English kept, Go on pressed with Return, the closing
# message answered; the listed files must be in the destination and the Program Manager
# (progman, started by the installer's DDE conversation) must hold the group. Then Deinstall,
# copied into the program folder as the package ships it, started there: Go on, the
# confirmation and the closing message answered with Return; the listed files must be gone,
# the folders kept, and the group's menu files removed.
#
#   package_smoke.sh Install Deinstall progman archive.rar
set -uo pipefail
install=${1:?usage: package_smoke.sh Install Deinstall progman archive.rar}
deinstall=${2:?}
progman=${3:?}
archive=${4:?}
here=$(cd "$(dirname "$0")" && pwd)
progman=$(cd "$(dirname "$progman")" && pwd)/$(basename "$progman")
. "$here/../../tests/smoke/session.sh"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup-deps installs it)"
    exit 77
  fi
done
if [ ! -f "$archive" ]; then
  echo "SKIP: the shared archive $archive is not there"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
main_shell=$BASHPID
cleanup() {
  # Only this shell cleans up: a watchdog subshell that is ended must not take the test's
  # folder and X server with it while the next program runs.
  [ "$BASHPID" = "$main_shell" ] || return 0
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  # progman ends by itself after a quiet while; the one started on this test's prefix goes
  # now (found by that prefix, so that no other program is touched).
  [ -n "${W9X_PREFIX:-}" ] && stop_progman
  rm -rf "$work"
}
trap cleanup EXIT

stop_progman() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = progman ] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "W9X_PREFIX=$W9X_PREFIX" && kill "${p#/proc/}" 2>/dev/null
  done
}

fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $log"; cat "$log"; }; done
  exit 1
}

start_xvfb "$work"
export W9X_PREFIX=$work/prefix
export XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config
# The conversation starts "ProgMan" from the PATH when no server answers.
export PATH="$(dirname "$progman"):$PATH"

pkg=$work/pkg
dest="$work/dest/Orbelin Tools"
mkdir -p "$pkg"
cp "$install" "$pkg/Install"
cp "$archive" "$pkg/data1.rar"
# Z: is the host's root, so the destination is the host path in DOS form.
dos_dest='Z:'$(printf '%s' "$dest" | tr '/' '\\')
printf 'Orbelin (De)Install 2.0 - Install.log\r\nNicht ver\xe4ndern, nicht l\xf6schen!\r\nSmoke Tools\r\n%s\r\nSmoke Group\r\n2\r\ntest.txt\r\nTest\r\ne\r\ntestdir\\test.txt\r\nNEIN!\r\ne\r\n\r\n' \
  "$dos_dest" >"$pkg/Install.log"

press_return() {
  local window
  window=$(find_window "$1" 30) || fail "the window \"$1\" did not appear"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers Return || fail "xdotool could not press Return"
}

wait_end() {
  ( sleep 30; kill "$app_pid" ) >/dev/null 2>&1 &
  local watchdog=$! status
  wait "$app_pid"
  status=$?
  app_pid=""
  kill "$watchdog" 2>/dev/null
  [ "$status" -ne 143 ] || fail "$1 did not end after its closing message"
  [ "$status" -eq 0 ] || fail "$1 ended with status $status"
}

# ---- Install ---------------------------------------------------------------------------
(cd "$pkg" && exec ./Install) >"$work/install.log" 2>&1 &
app_pid=$!
press_return '^Orbelin Install 2\.1$'   # the language dialog's Ok (English is chosen)
sleep 0.5
press_return '^Orbelin Install 2\.1$'   # the install dialog's Go on
press_return '^Program installed$'
wait_end Install

[ -s "$dest/test.txt" ] || fail "test.txt was not unpacked into $dest"
[ -f "$dest/testdir/test.txt" ] || fail "testdir\\test.txt was not unpacked"
group_files=$(grep -rl "Smoke Group" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" 2>/dev/null)
[ -n "$group_files" ] || fail "the Program Manager holds no group \"Smoke Group\""
# One item: the entry whose caption is NEIN! gets none.
items=$(ls "$XDG_DATA_HOME/applications" 2>/dev/null | wc -l)
[ "$items" -eq 1 ] || fail "the group has $items items, not 1"

# ---- Deinstall, from the program folder --------------------------------------------------
cp "$deinstall" "$dest/Deinstall"
cp "$pkg/Install.log" "$dest/Install.log"
(cd "$dest" && exec ./Deinstall) >"$work/deinstall.log" 2>&1 &
app_pid=$!
press_return '^Orbelin Deinstall 2\.0$'  # Go on
press_return '^Delete program$'
press_return '^Program deinstalled$'
wait_end Deinstall

[ ! -e "$dest/test.txt" ] || fail "Deinstall left test.txt"
[ ! -e "$dest/testdir/test.txt" ] || fail "Deinstall left testdir\\test.txt"
[ -d "$dest/testdir" ] || fail "Deinstall removed a folder"
[ -f "$dest/Deinstall" ] || fail "Deinstall deleted itself"
while IFS= read -r f; do
  [ ! -e "$f" ] || fail "the group's file $f is still there"
done <<<"$group_files"
echo "PASS: package installed from its folder and removed again, with its Program Manager group"
