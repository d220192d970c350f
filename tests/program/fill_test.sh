#!/bin/bash
# Fullscreen on a small screen, as a laptop's 1366 x 768, under a window
# manager: the largest whole-number scale there is 1, so F11 shows the game at
# its own size; Ctrl+= fills the screen. Filling, the field spans the screen's
# height and every device pixel that lies wholly inside a game pixel has that
# pixel's exact colour, checked against the same paused game shown pixel for
# pixel in the window. The choice is remembered, and Play is clicked where it
# is shown. Ctrl+- steps back to the whole-number scale.
# Usage: fill_test.sh <tarvolix> <send_wm_delete> <window_pixels>
screen_size=1366x768
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

readonly WHOLE_SCREEN="0 0 1366 768"
# At scale 1 the field is centred: ((1366 - 632) / 2, (768 - 446) / 2).
readonly WHOLE_X=367 WHOLE_Y=161
# Filling: 768 rows high, 768 x 632 / 446 = 1088 columns wide, centred.
readonly FILL=(139 0 1088 768)
# Where "PAUSED" and its hint are shown over the field, in canvas pixels:
# drawn at the field's size, so not compared.
readonly OVERLAY=(140 160 352 130)


settings_file="$XDG_CONFIG_HOME/tarvolix/tarvolix.conf"
stored() { grep -q "^$1=$2\$" "$settings_file" 2>/dev/null; }

# Sets unlike, compared and lit for the field filling the screen.
read_fill() {
  read -r unlike compared lit <<<"$("$window_pixels" "$1" sharp "${FILL[@]}" "$reference" "${OVERLAY[@]}")"
}
fill_shows_the_canvas() {
  read_fill "$1"
  ((unlike == 0 && compared > 100000 && lit == 0))
}
whole_shows_the_field() {
  local lit
  read -r _ lit <<<"$("$window_pixels" "$1" blocks "$WHOLE_X" "$WHOLE_Y" 1)"
  ((lit == 0))
}


start_window_manager
new_folder
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"

# A game, paused: its canvas stands still, shown pixel for pixel in the window.
start_game "$window"
sleep 1
xdotool key p
wait_until 30 "PAUSED shown" paused_shows "$window"
reference="$folder/canvas.ppm"
"$window_pixels" "$window" save "$reference" || fail "could not save the window's picture"

xdotool key F11
wait_until 30 "F11: the window covering the screen" has_place "$window" "$WHOLE_SCREEN"
wait_until 30 "the field at scale 1 in the middle" whole_shows_the_field "$window"
echo "F11 on 1366 x 768: the field at its own size, black around it"

xdotool key ctrl+equal
deadline=$((SECONDS + 30))
until fill_shows_the_canvas "$window" || ((SECONDS >= deadline)); do sleep 0.05; done
read_fill "$window"
((unlike == 0 && compared > 100000 && lit == 0)) || fail "Ctrl+=: of $compared device pixels inside game pixels" \
  "$unlike are unlike the game shown pixel for pixel, and $lit are lit around the field"
echo "Ctrl+=: the field fills the screen's height; $compared device pixels inside game pixels have their exact colour"
wait_until 30 "the fill stored" stored fullscreen_scale fill

xdotool key ctrl+minus
wait_until 30 "Ctrl+-: the field at scale 1 again" whole_shows_the_field "$window"
wait_until 30 "scale 1 stored" stored fullscreen_scale 1
xdotool key ctrl+equal
wait_until 30 "the field filling the screen again" fill_shows_the_canvas "$window"
echo "Ctrl+- steps back to scale 1, Ctrl+= fills again"
close_window "$window"

# The next start fills the screen at once; Play is where it is shown.
start_program "$folder"
window=$(main_window_of "$pid")
wait_until 30 "the next start fullscreen" has_place "$window" "$WHOLE_SCREEN"
focus "$window"
menu_filling() { (($("$window_pixels" "$window" nonblack 139 0 1088 768) > 20000)); }
wait_until 30 "the menu filling the screen" menu_filling
# Play's middle, (576, 412) in the canvas, at 1088 / 632 device pixels per pixel.
click_at "$window" $((139 + 576 * 1088 / 632)) $((412 * 768 / 446))
ground_shown() { (($(pixels "$window" count 0 0 1366 768 ff0000) > 1000)); }
wait_until 30 "the game running after Play clicked where it is shown" ground_shown
echo "the next start fills the screen, and Play clicked where it is shown starts a game"
close_window "$window"
