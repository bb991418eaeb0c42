#!/usr/bin/env bash
# The floppy scanner as a user meets it: Varnel (or Varnel-DE, with the German build's sizes
# and titles, when the second argument is "de") started on a real X display (Xvfb) with drive
# A: pointing at a diskette image that holds a file and has one unreadable data track; "Disk
# A" clicked with the pointer; the question before wiping answered with Return pressed twice
# (the second press reaches the status window while the check runs, where keys must do
# nothing: no "Interrupt" question, no check cut short) and the closing message with Return;
# "Exit" clicked. The program must end by itself, and the image must be a sound FAT12 volume
# without the file and with the bad track's 18 clusters out of use.
#
#   tests/smoke/varnel_smoke.sh path/to/Varnel [en|de]
set -uo pipefail
. "$(dirname "$0")/session.sh"
program=${1:?usage: varnel_smoke.sh path/to/Varnel [en|de]}
# What differs between the builds: the main window's client height and the titles the user
# sees, as xdotool patterns (the German status window's title begins outside ASCII).
case ${2:-en} in
  en)
    client_height=437
    question='^Attention: Disk becomes Quick formated$'
    closing='^Repair successfully$'
    status_title='^Checking disk\.\.\.$'
    ;;
  de)
    client_height=425
    question='^Achtung: Diskette wird "Quick"-Formatiert$'
    closing='^Reparatur erfolgreich$'
    status_title='^.+berpr.+fe Diskette\.\.\.$'
    ;;
  *)
    echo "usage: varnel_smoke.sh path/to/Varnel [en|de]"
    exit 2
    ;;
esac

need_session_tools mkfs.fat mcopy mdir fsck.fat

begin_session

image=$work/floppy.img
mkfs.fat -C "$image" 1440 >/dev/null || fail "mkfs.fat could not make the image"
printf 'kept until the check\r\n' >"$work/NOTE.TXT"
mcopy -i "$image" "$work/NOTE.TXT" ::NOTE.TXT || fail "mcopy could not fill the image"
echo "track 40 1" >"$image.faults"
export W9X_PREFIX=$work/prefix
mkdir -p "$W9X_PREFIX/dosdevices"
ln -s "$image" "$W9X_PREFIX/dosdevices/a:"

start_display "$work"

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(find_window '^Varnelscope 98$' 20) ||
  fail "the main window \"Varnelscope 98\" did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area (479 wide) lies inside a 3-pixel border; the speed buttons are 50 x 50
# from x = 8 + 50 * n, y = 8 of it.
client_left=$((WIDTH - 3 - 479))
client_top=$((HEIGHT - 3 - client_height))
button() { xdotool mousemove --window "$window" $((client_left + 8 + 50 * $1 + 25)) $((client_top + 33)) click 1; }

# answer TITLE [KEYS...]: waits for the message box and presses the keys (Return) on it.
answer() {
  local box title=$1
  shift
  box=$(find_window "$title" 30) ||
    fail "the message box \"$title\" did not appear"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key --clearmodifiers "${@:-Return}" || fail "xdotool could not press $*"
}

button 0 || fail "xdotool could not click \"Disk A\""
answer "$question" Return Return
answer "$closing"
# The status window closes by itself once the check is over; until then the main window
# takes no clicks.
timeout 20 bash -c 'while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do :; done' _ "$status_title" ||
  fail "the status window stayed open after the closing message"
button 3 || fail "xdotool could not click \"Exit\""

wait_end "the program, after \"Exit\","

fsck.fat -n "$image" >"$work/fsck.log" 2>&1 || fail "fsck.fat refuses the checked image: $(cat "$work/fsck.log")"
listing=$(mdir -i "$image" :: 2>&1)
echo "$listing" | grep -q NOTE && fail "the file is still on the checked diskette"
free=$(echo "$listing" | sed -n 's/ bytes free//p' | tr -dc '0-9')
[ "$free" = $(((2847 - 18) * 512)) ] || fail "mdir shows $free bytes free, not the data area less one track: $listing"
echo "PASS: check run from the main window, question and closing message answered, image sound with one bad track"
