#!/bin/bash
# A whole game as a player plays it: Play, dive into the ground until the last
# life is gone, "GAME OVER" over the field, the ranking file rewritten, the
# new-high-score box answered with Return and the menu back.
# Usage: whole_game_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

new_folder
write_table "$folder/High.rcd" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
start_program "$folder"
window=$(main_window_of "$pid")
menu=$(settled_digest "$window" "$MENU_NOT_BLACK_MIN" "${MENU_LEFT[@]}")

start_game "$window"
[[ "$(pixels "$window" digest "${MENU_LEFT[@]}")" != "$menu" ]] || fail "the menu panel still shows during play"
echo "Play: the panel is gone and the ship flies from ($SHIP_START)"

dive_until_game_over "$window" 120
((lives_lost == 3)) || fail "GAME OVER after $lives_lost lives lost, not 3"
# Still inside the wait: no box yet, the banner over the field.
[[ -z "$(box_of "$pid" "$window")" ]] || fail "the ranking box came before the wait was over"
white=$(banner_white "$window")
ground=$(pixels "$window" count 0 0 632 446 ff0000)
((ground > 0)) || fail "the field is not shown under GAME OVER"
echo "three lives lost; GAME OVER shows in white ($white pixels) over the field"

box=$(wait_box "$pid" "$window" 30)
game_over_shows "$window" || fail "GAME OVER was gone before the ranking box"
# Saved before it is announced: the file holds the score while its box is open.
expected=$(table_hex 0 -1 -1 -1 -1 -1 -1 -1 -1 -1)
[[ "$(file_hex "$folder/High.rcd")" == "$expected" ]] ||
  fail "High.rcd holds $(file_hex "$folder/High.rcd") while the new-high-score box is open"
answer_box "$box" Return
echo "High.rcd holds 0 and nine -1 while the new-high-score box is open; the box answered"

menu_back() { [[ "$(pixels "$window" digest "${MENU_LEFT[@]}")" == "$menu" ]]; }
wait_until 30 "the menu panel back as it was" menu_back
# The canvas around the panel is blank.
for strip in "0 0 632 8" "0 0 8 446" "625 0 7 446" "0 441 632 5"; do
  read -r -a region <<<"$strip"
  (($(pixels "$window" nonblack "${region[@]}") == 0)) || fail "the canvas at $strip is not blank"
done
(($(pixels "$window" nonblack 536 400 81 25) > 0)) || fail "the Play button is not shown"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "the menu is back over a blank canvas"
