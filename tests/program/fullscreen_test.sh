#!/bin/bash
# Fullscreen as a player uses it, under a window manager on a 1920 x 1200
# screen: F11 takes the window over the whole screen with the canvas shown as
# uniform 2 x 2 blocks centred on black; Play is clicked where it is shown; a
# new high score's box comes up over the game and is answered; F11 brings the
# 632 x 446 window back to its place. --fullscreen starts in it, and the next
# start without the option remembers the choice.
# Usage: fullscreen_test.sh <tarvolix> <send_wm_delete> <window_pixels>
screen_size=1920x1200
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

# 632 x 446 twice over fits 1920 x 1200, three times not: the field's corner
# is at ((1920 - 1264) / 2, (1200 - 892) / 2).
readonly SCALE=2 FIELD_X=328 FIELD_Y=154
readonly WHOLE_SCREEN="0 0 1920 1200"

# "x y width height" of the window's client area on the screen.
client_place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

has_place() { [[ "$(client_place "$1")" == "$2" ]]; }

# Every device pixel of the field like the corner of its block, and nothing
# but black around the field.
shown_in_blocks() {
  local unlike lit
  read -r unlike lit <<<"$("$window_pixels" "$1" blocks "$FIELD_X" "$FIELD_Y" "$SCALE")"
  ((unlike == 0 && lit == 0))
}

bars_black() {
  local lit
  read -r _ lit <<<"$("$window_pixels" "$1" blocks "$FIELD_X" "$FIELD_Y" "$SCALE")"
  ((lit == 0))
}

settings_file="$XDG_CONFIG_HOME/tarvolix/tarvolix.conf"
stored_fullscreen() { grep -q "^fullscreen=$1\$" "$settings_file" 2>/dev/null; }

close_program() {
  "$send_wm_delete" "$1" || fail "could not send WM_DELETE_WINDOW"
  wait_exit "$pid" 5 || fail "the program still runs after its window was closed"
}

start_window_manager

new_folder
# Any score makes this ranking, so the game over brings its box.
write_table "$folder/High.rcd" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
place=$(client_place "$window")
[[ "$place" == *" 632 446" ]] || fail "the window opened as $place"

xdotool key F11
wait_until 10 "F11: the window covering the screen" has_place "$window" "$WHOLE_SCREEN"
wait_until 5 "black around the field" bars_black "$window"
wait_until 5 "F11 stored" stored_fullscreen true
# The button, 81 x 25 at (536, 400), twice over; then as much of the empty panel to its left.
play_face=$(pixels "$window" nonblack $((FIELD_X + SCALE * 536)) $((FIELD_Y + SCALE * 400)) $((SCALE * 81)) \
  $((SCALE * 25)))
beside=$(pixels "$window" nonblack $((FIELD_X + SCALE * 416)) $((FIELD_Y + SCALE * 400)) $((SCALE * 81)) \
  $((SCALE * 25)))
((play_face > SCALE * SCALE * 81 * 25 * 3 / 4 && beside == 0)) ||
  fail "the Play button is not shown twice its size at twice its place ($play_face pixels, $beside beside)"
echo "F11: the window covers the screen, black around the field, Play shown at twice its size"

click_at "$window" $((FIELD_X + SCALE * PLAY_X)) $((FIELD_Y + SCALE * PLAY_Y))
field_view=(at "$FIELD_X" "$FIELD_Y" "$SCALE")
wait_until 10 "ship at its start after Play" ship_is_at "$window" "$SHIP_START"
wait_until 5 "the canvas as uniform 2 x 2 blocks centred on black" shown_in_blocks "$window"
(($(pixels "$window" count 0 0 632 446 ff0000) > 1000)) || fail "no ground shown in the field"
echo "Play clicked where it is shown: the game runs, every canvas pixel a 2 x 2 block, centred on black"

# The message boxes stay ordinary boxes, shown over the fullscreen game.
dive_until_game_over "$window" 40
box=$(wait_box "$pid" "$window" 10)
answer_box "$box" Return
ranking_saved() { [[ "$(file_hex "$folder/High.rcd")" == "$(table_hex 0 -1 -1 -1 -1 -1 -1 -1 -1 -1)" ]]; }
wait_until 5 "High.rcd holding 0 and nine -1" ranking_saved
echo "the new-high-score box came up over the fullscreen game and was answered"

field_view=()
focus "$window"
xdotool key F11
wait_until 10 "F11 again: the 632 x 446 window back at $place" has_place "$window" "$place"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 632 by 446' <<<"$hints" || fail "no fixed minimum size back: $hints"
grep -q 'maximum size: 632 by 446' <<<"$hints" || fail "no fixed maximum size back: $hints"
stored_fullscreen false || fail "leaving fullscreen was not stored"
echo "F11 again: the fixed 632 x 446 window at its place ($place)"
close_program "$window"

start_program "$folder" --fullscreen
window=$(main_window_of "$pid")
wait_until 10 "--fullscreen: the window covering the screen" has_place "$window" "$WHOLE_SCREEN"
stored_fullscreen true || fail "--fullscreen was not stored"
close_program "$window"
echo "--fullscreen starts fullscreen"

start_program "$folder"
window=$(main_window_of "$pid")
wait_until 10 "the next start fullscreen as chosen" has_place "$window" "$WHOLE_SCREEN"
wait_until 5 "black around the field" bars_black "$window"
close_program "$window"
echo "the next start remembers fullscreen"
