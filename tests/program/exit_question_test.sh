#!/bin/bash
# "Exit" asks first: answered No (Escape) the program goes on with its menu as
# it was; answered Yes (Return, the default button) it ends with status 0.
# Usage: exit_question_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

# The menu above its buttons: titles, pictures, key help and the ranking.
readonly MENU_ABOVE_BUTTONS=(0 0 632 398)

new_folder
write_table "$folder/High.rcd" 9000 8000 7000 6000 5000 4000 3000 2000 1000 500
before=$(file_identity "$folder/High.rcd")
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
menu=$(settled_digest "$window" "$MENU_NOT_BLACK_MIN" "${MENU_ABOVE_BUTTONS[@]}")

click_at "$window" "$EXIT_X" "$EXIT_Y"
box=$(wait_box "$pid" "$window" 30)
answer_box "$box" Escape
box_gone() { [[ -z "$(box_of "$pid" "$window")" ]]; }
wait_until 30 "the question closed by No" box_gone
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program ended although the question was answered No"
menu_as_it_was() { [[ "$(pixels "$window" digest "${MENU_ABOVE_BUTTONS[@]}")" == "$menu" ]]; }
wait_until 30 "the menu as it was after No" menu_as_it_was
echo "Exit answered No: the program runs on, its menu as it was"

click_at "$window" "$EXIT_X" "$EXIT_Y"
box=$(wait_box "$pid" "$window" 30)
answer_box "$box" Return
wait_exit "$pid" 30 || fail "the program still runs 30 s after Exit was answered Yes"
((exit_status == 0)) || fail "the program ended with status $exit_status"
[[ "$(file_identity "$folder/High.rcd")" == "$before" ]] || fail "High.rcd was touched"
echo "Exit answered Yes: ended with status 0, High.rcd untouched"
