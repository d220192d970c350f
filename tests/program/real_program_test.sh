#!/bin/bash
# Starts the built program from an empty folder on a virtual X server, as a
# player would, and closes its window as a window manager does.
# Usage: real_program_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

new_folder
start_program "$folder"
window=$(main_window_of "$pid")
geometry=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
[[ "$width x $height" == "632 x 446" ]] || fail "client area is $width x $height, not 632 x 446"
echo "window $window mapped, client area $width x $height"
# Fixed size: the hints a window manager reads allow no other size.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 632 by 446' <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q 'maximum size: 632 by 446' <<<"$hints" || fail "no fixed maximum size: $hints"

# A fresh ranking: ten entries of 1000, 40 bytes.
[[ -f "$folder/High.rcd" ]] || fail "High.rcd was not created beside the program"
actual=$(file_hex "$folder/High.rcd")
[[ "$actual" == "$(table_hex 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000)" ]] || fail "High.rcd holds $actual"
echo "High.rcd holds ten entries of 1000"

"$send_wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$pid" 30 || fail "the program still runs 30 s after its window was closed"
[[ "$exit_status" -eq 0 ]] || fail "the program ended with status $exit_status"
echo "closed by WM_DELETE_WINDOW: ended with status 0"

# Without a usable font the window cannot be made: a box says why (its text
# shows as empty squares without a font), so the reason goes to stderr as well,
# and answering the box ends the program with status 1.
new_folder
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$folder/no-fonts.conf"
cp "$program" "$folder/tarvolix"
cp "$(dirname "$program")/$BUILD_TREE_MARKER" "$folder/"
(cd "$folder" && FONTCONFIG_FILE="$folder/no-fonts.conf" exec ./tarvolix 2>"$folder/stderr") &
pid=$!
started_pids+=("$pid")
box=$(wait_window 60 "a box without a font" --all --onlyvisible --pid "$pid" --name '^Tarvolix$')
grep -qx "tarvolix: No scalable font is installed (fonts-dejavu-core provides one)." "$folder/stderr" ||
  fail "the reason is not on stderr: $(cat "$folder/stderr")"
answer_box "$box" Return
wait_exit "$pid" 30 || fail "the program still runs 30 s after its box was answered"
[[ "$exit_status" -eq 1 ]] || fail "without a font the program ended with status $exit_status, not 1"
echo "without a font: the reason on stderr, a box, status 1"
