#!/usr/bin/env bash
# A package installed and removed again as a user does it: Install started from the package
# folder on a real X display (Xvfb), English kept, Go on pressed with Return, the closing
# message answered; the listed files must be in the destination and the Program Manager
# (progman, started by the installer's DDE conversation) must hold the group. Then Deinstall,
# copied into the program folder as the package ships it, started there: Go on, the
# confirmation and the closing message answered with Return; the listed files must be gone,
# the folders kept, and the group's menu files removed.
# On the way: Install's output goes through a pipe, which must end with Install (the Program
# Manager it started keeps none of it); the menu entries pass desktop-file-validate; and
# Deinstall in folders whose DOS names lead nowhere or elsewhere (a name without a
# Windows-1252 form, a name ending in a dot), started from the package folder, refuses with
# the defective-log message and touches no file and no group.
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

need_session_tools
if [ ! -f "$archive" ]; then
  echo "SKIP: the shared archive $archive is not there"
  exit 77
fi

begin_session
# progman ends by itself after a quiet while; the one started on this test's prefix goes
# now (found by that prefix, so that no other program is touched).
test_cleanup() { [ -n "${W9X_PREFIX:-}" ] && stop_progman; }

stop_progman() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = progman ] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "W9X_PREFIX=$W9X_PREFIX" && kill "${p#/proc/}" 2>/dev/null
  done
}

start_display "$work"
export W9X_PREFIX=$work/prefix
session_logs=$W9X_PREFIX/progman/progman.log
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

# eventually COMMAND...: true once COMMAND succeeds, false when it has not within 10 seconds.
eventually() {
  local deadline=$((SECONDS + 10))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# press_return PATTERN: presses Return in the visible window whose title matches PATTERN and
# sets `pressed` to that window's id.
press_return() {
  pressed=$(find_window "$1" 30) || fail "the window \"$1\" did not appear"
  xdotool windowfocus --sync "$pressed" 2>/dev/null || true
  xdotool key --clearmodifiers Return || fail "xdotool could not press Return"
}

# closed ID PATTERN: true once the window ID no longer shows among the windows of its title.
closed() { ! xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1"; }

# ---- Install, its output through a pipe ---------------------------------------------------
( cd "$pkg" && ./Install; echo $? >"$work/install.status" ) 2>&1 | cat >"$work/install.log" &
app_pid=$!   # the pipe's reader: it ends once every writer is gone
press_return '^Orbelin Install 2\.1$'   # the language dialog's Ok (English is chosen)
# The install dialog has the language dialog's title: Return goes to it once the other closed.
eventually closed "$pressed" '^Orbelin Install 2\.1$' || fail "the language dialog did not close"
press_return '^Orbelin Install 2\.1$'   # the install dialog's Go on
press_return '^Program installed$'
wait_end "Install's output pipe"
[ "$(cat "$work/install.status" 2>/dev/null)" = 0 ] || fail "Install ended with status $(cat "$work/install.status" 2>/dev/null)"

[ -s "$dest/test.txt" ] || fail "test.txt was not unpacked into $dest"
[ -f "$dest/testdir/test.txt" ] || fail "testdir\\test.txt was not unpacked"
# The group commands are executed by the Program Manager after Install has sent them, without
# an answer: a busy machine may still be writing the menu files when Install ends.
group_written() {
  group_files=$(grep -rl "Smoke Group" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" 2>/dev/null)
  [ -n "$group_files" ] && [ "$(ls "$XDG_DATA_HOME/applications" 2>/dev/null | wc -l)" -ge 1 ]
}
eventually group_written || fail "the Program Manager holds no group \"Smoke Group\""
# One item: the entry whose caption is NEIN! gets none.
items=$(ls "$XDG_DATA_HOME/applications" 2>/dev/null | wc -l)
[ "$items" -eq 1 ] || fail "the group has $items items, not 1"
if command -v desktop-file-validate >/dev/null; then
  for f in "$XDG_DATA_HOME"/applications/*.desktop "$XDG_DATA_HOME"/desktop-directories/*.directory; do
    desktop-file-validate "$f" >>"$work/validate.log" 2>&1 || fail "desktop-file-validate refuses $f"
  done
fi

# ---- Deinstall from folders whose DOS names lead nowhere or elsewhere --------------------
# Started from the package folder, which holds the log, as P:\pkg: a name taken from no
# folder at all would lead to P:\, the work folder.
ln -sfn "$work" "$W9X_PREFIX/dosdevices/p:"
echo keep >"$work/test.txt"
refuse_from() {
  mkdir -p "$1"
  cp "$deinstall" "$1/Deinstall"
  (cd "$pkg" && exec "$1/Deinstall") >"$work/refusal.log" 2>&1 &
  app_pid=$!
  press_return "^Deinstallation can.t be continued\$"
  wait_end "Deinstall in $1"
}
refuse_from "$work/$(printf '\xe7\xa8\x8b\xe5\xba\x8f')"   # two CJK characters
refuse_from "$dest."                                     # reads back as "$dest"
rm "$W9X_PREFIX/dosdevices/p:"
[ -s "$work/test.txt" ] || fail "Deinstall without a folder deleted P:\\test.txt"
[ -s "$dest/test.txt" ] && [ -f "$dest/testdir/test.txt" ] || fail "Deinstall in \"$dest.\" deleted the files of \"$dest\""
while IFS= read -r f; do
  [ -e "$f" ] || fail "a refusing Deinstall removed the group's file $f"
done <<<"$group_files"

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
group_removed() {
  while IFS= read -r f; do
    [ ! -e "$f" ] || { left=$f; return 1; }
  done <<<"$group_files"
}
eventually group_removed || fail "the group's file $left is still there"
echo "PASS: package installed from its folder and removed again, with its Program Manager group"
