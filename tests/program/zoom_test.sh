#!/bin/bash
# The window zooms, under a window manager on a 2560 x 1600 screen: Ctrl+=
# makes it twice and three times its size, each a fixed size with its frame
# centred on the screen and the game shown in exact blocks, Play clicked
# where it is shown; four times would not fit, so Ctrl+= stops at three. The
# scale is remembered for the next start, and Ctrl+- steps down to 1.
# Usage: zoom_test.sh <tarvolix> <send_wm_delete> <window_pixels>
screen_size=2560x1600
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

settings_file="$XDG_CONFIG_HOME/tarvolix/tarvolix.conf"
stored_scale() { grep -q "^window_scale=$1\$" "$settings_file" 2>/dev/null; }

client_size() { xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'; }
has_size() { [[ "$(client_size "$1")" == "$2" ]]; }

fixed_size() {
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  grep -q "minimum size: $2 by $3" <<<"$hints" && grep -q "maximum size: $2 by $3" <<<"$hints"
}

# The window at scale k: its size, fixed, centred, remembered.
expect_scale() {
  local window=$1 k=$2
  wait_until 30 "the window at scale $k" has_size "$window" "$((632 * k))x$((446 * k))"
  wait_until 30 "the size hints at scale $k" fixed_size "$window" $((632 * k)) $((446 * k))
  wait_until 30 "the frame centred at scale $k" frame_centred "$window"
  wait_until 30 "scale $k stored" stored_scale "$k"
}

in_blocks() {
  local unlike lit
  read -r unlike lit <<<"$("$window_pixels" "$1" blocks 0 0 "$2")"
  ((unlike == 0 && lit == 0))
}


start_window_manager
new_folder
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
wait_until 30 "the window at its own size" has_size "$window" 632x446

xdotool key ctrl+equal
expect_scale "$window" 2
click_at "$window" $((2 * PLAY_X)) $((2 * PLAY_Y))
field_view=(at 0 0 2)
wait_until 30 "ship at its start after Play clicked where it is shown" ship_is_at "$window" "$SHIP_START"
wait_until 30 "the game in exact 2 x 2 blocks" in_blocks "$window" 2
echo "Ctrl+=: 1264 x 892, fixed, centred, the game in exact 2 x 2 blocks"

focus "$window"
xdotool key ctrl+equal
expect_scale "$window" 3
field_view=(at 0 0 3)
wait_until 30 "the game in exact 3 x 3 blocks" in_blocks "$window" 3
ship_shown() { [[ "$(ship_at "$window")" != none ]]; }
wait_until 30 "the ship shown at scale 3" ship_shown
echo "Ctrl+=: 1896 x 1338, fixed, centred, the game in exact 3 x 3 blocks"

# Four times over (1784 rows and a title bar) does not fit 1600.
xdotool key ctrl+equal
sleep 0.5
has_size "$window" 1896x1338 || fail "Ctrl+= went beyond the screen: $(client_size "$window")"
stored_scale 3 || fail "a scale that does not fit was stored"
echo "Ctrl+= stops at 3: four times would not fit the screen"
close_window "$window"

start_program "$folder"
window=$(main_window_of "$pid")
expect_scale "$window" 3
echo "the next start opens at scale 3"
focus "$window"
xdotool key ctrl+minus
expect_scale "$window" 2
xdotool key ctrl+minus ctrl+minus
expect_scale "$window" 1
echo "Ctrl+- steps down to 632 x 446 and stops there"
close_window "$window"
