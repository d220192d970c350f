#!/bin/bash
# Fullscreen as a player uses it, under a window manager on a 1920 x 1200
# screen: F11 takes the window over the whole screen with the canvas shown as
# uniform 2 x 2 blocks centred on black; Play is clicked where it is shown; a
# new high score's box comes up over the game and is answered; F11 brings the
# 632 x 446 window back to its place. --fullscreen starts in it, and the next
# start without the option remembers the choice. From a start in fullscreen,
# F11 gives a window whose frame is centred and which stays where the player
# drags it. Quick runs of F11 end in the state their count says. --window
# starts in a window whatever was chosen, and is remembered.
# Usage: fullscreen_test.sh <tarvolix> <send_wm_delete> <window_pixels>
screen_size=1920x1200
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

# 632 x 446 twice over fits 1920 x 1200, three times not: the field's corner
# is at ((1920 - 1264) / 2, (1200 - 892) / 2).
readonly SCALE=2 FIELD_X=328 FIELD_Y=154
readonly WHOLE_SCREEN="0 0 1920 1200"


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

a_window() { [[ "$(client_place "$1")" == *" 632 446" ]]; }

settings_file="$XDG_CONFIG_HOME/tarvolix/tarvolix.conf"
stored_fullscreen() { grep -q "^fullscreen=$1\$" "$settings_file" 2>/dev/null; }


start_window_manager

new_folder
# Any score makes this ranking, so the game over brings its box.
write_table "$folder/High.rcd" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
# Framed and centred first, as a player sees it before reaching for F11.
wait_until 30 "the window's frame centred" frame_centred "$window"
place=$(client_place "$window")
[[ "$place" == *" 632 446" ]] || fail "the window opened as $place"

xdotool key F11
wait_until 30 "F11: the window covering the screen" has_place "$window" "$WHOLE_SCREEN"
wait_until 30 "black around the field" bars_black "$window"
wait_until 30 "F11 stored" stored_fullscreen true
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
wait_until 30 "ship at its start after Play" ship_is_at "$window" "$SHIP_START"
wait_until 30 "the canvas as uniform 2 x 2 blocks centred on black" shown_in_blocks "$window"
(($(pixels "$window" count 0 0 632 446 ff0000) > 1000)) || fail "no ground shown in the field"
echo "Play clicked where it is shown: the game runs, every canvas pixel a 2 x 2 block, centred on black"

# The message boxes stay ordinary boxes, shown over the fullscreen game.
dive_until_game_over "$window" 120
box=$(wait_box "$pid" "$window" 30)
answer_box "$box" Return
ranking_saved() { [[ "$(file_hex "$folder/High.rcd")" == "$(table_hex 0 -1 -1 -1 -1 -1 -1 -1 -1 -1)" ]]; }
wait_until 30 "High.rcd holding 0 and nine -1" ranking_saved
echo "the new-high-score box came up over the fullscreen game and was answered"

field_view=()
focus "$window"
xdotool key F11
deadline=$(($(date +%s) + 30))
until has_place "$window" "$place"; do
  (($(date +%s) < deadline)) ||
    fail "F11 again: the 632 x 446 window not back at $place within 30 s: it is at $(client_place "$window")"
  sleep 0.05
done
fixed_size_back() {
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q 'minimum size: 632 by 446' <<<"$hints" && grep -q 'maximum size: 632 by 446' <<<"$hints"
}
wait_until 30 "the fixed 632 x 446 size hints back" fixed_size_back
wait_until 30 "leaving fullscreen stored" stored_fullscreen false
echo "F11 again: the fixed 632 x 446 window at its place ($place)"
close_window "$window"

start_program "$folder" --fullscreen
window=$(main_window_of "$pid")
wait_until 30 "--fullscreen: the window covering the screen" has_place "$window" "$WHOLE_SCREEN"
wait_until 30 "--fullscreen stored" stored_fullscreen true
close_window "$window"
echo "--fullscreen starts fullscreen"

start_program "$folder"
window=$(main_window_of "$pid")
wait_until 30 "the next start fullscreen as chosen" has_place "$window" "$WHOLE_SCREEN"
wait_until 30 "black around the field" bars_black "$window"
echo "the next start remembers fullscreen"

# Opened fullscreen, the window never had a frame: F11 centres its frame once
# the window manager has put one around it, and then leaves it to the player.
focus "$window"
xdotool key F11
wait_until 30 "F11 from a start in fullscreen: the 632 x 446 window" a_window "$window"
wait_until 30 "its frame centred" frame_centred "$window"
drag_by_title "$window"
wait_until 30 "the window where it was dragged" has_place "$window" "$dragged"
sleep 1
has_place "$window" "$dragged" || fail "the drag to ($dragged) was undone: the window is at $(client_place "$window")"
echo "F11 from a start in fullscreen: the frame centred; dragged, the window stays"

# Presses faster than the window manager answers them: each run ends in the
# state its count says, the choice stored with it.
fullscreen_now=0
for presses in 10 11 10 11 10 11 10 11; do
  mapfile -t keys < <(yes F11 | head -n "$presses")
  xdotool key --delay 30 "${keys[@]}"
  fullscreen_now=$(((fullscreen_now + presses) % 2))
  if ((fullscreen_now)); then
    wait_until 30 "$presses quick presses of F11: fullscreen" has_place "$window" "$WHOLE_SCREEN"
  else
    wait_until 30 "$presses quick presses of F11: the window" has_place "$window" "$dragged"
  fi
  sleep 0.5
  has_place "$window" "$(((fullscreen_now)) && echo "$WHOLE_SCREEN" || echo "$dragged")" ||
    fail "$presses quick presses of F11 ended in the other state: $(client_place "$window")"
  wait_until 30 "the state after $presses presses stored" stored_fullscreen "$( ((fullscreen_now)) && echo true || echo false)"
done
echo "runs of 10 and 11 quick presses of F11 each end in the state their count says"
[[ "$fullscreen_now" == 0 ]] && xdotool key F11
wait_until 30 "fullscreen once more" has_place "$window" "$WHOLE_SCREEN"
close_window "$window"

start_program "$folder" --window
window=$(main_window_of "$pid")
wait_until 30 "--window: a 632 x 446 window" a_window "$window"
wait_until 30 "--window stored" stored_fullscreen false
close_window "$window"
echo "--window starts in a window although fullscreen was chosen, and is remembered"
