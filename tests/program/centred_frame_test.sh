#!/bin/bash
# Under a window manager the program opens with its whole frame, title bar and
# borders included, centred on the screen, and stays there.
# Usage: centred_frame_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

readonly MAX_OFF=2  # pixels the frame's centre may lie from the screen's

# A window manager of this display only, with a home of its own.
new_folder
wm_home=$folder
HOME=$wm_home openbox >"$wm_home/openbox.log" 2>&1 &
started_pids+=("$!")
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 "openbox manages the screen" wm_running

read -r screen_width screen_height < <(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
echo "screen $screen_width x $screen_height"

new_folder
start_program "$folder"
window=$(main_window_of "$pid")

# Sets frame_x, frame_y, frame_width, frame_height from the client area's place
# on the screen and the borders the window manager reports around it.
measure_frame() {
  local extents client left right top bottom
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  [[ "$extents" == *=* ]] || return 1
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  client=$(xwininfo -id "$window")
  frame_x=$(($(awk '/Absolute upper-left X:/ { print $4 }' <<<"$client") - left))
  frame_y=$(($(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$client") - top))
  frame_width=$(($(awk '/^ *Width:/ { print $2 }' <<<"$client") + left + right))
  frame_height=$(($(awk '/^ *Height:/ { print $2 }' <<<"$client") + top + bottom))
  title_bar=$top
}

# How far the frame's centre lies from the screen's, across and down, in
# half pixels (doubled values keep them whole). Sets off_x and off_y.
centre_off() {
  off_x=$((2 * frame_x + frame_width - screen_width))
  off_y=$((2 * frame_y + frame_height - screen_height))
  off_x=${off_x#-}
  off_y=${off_y#-}
}

half_pixels() { echo "$(($1 / 2)).$(($1 % 2 * 5))"; }

frame_is_centred() {
  measure_frame || return 1
  centre_off
  ((off_x <= 2 * MAX_OFF && off_y <= 2 * MAX_OFF))
}

framed() { measure_frame; }
wait_until 30 "the window manager frames the window" framed
((title_bar > 0)) || fail "the window manager put no title bar over the window"
deadline=$((SECONDS + 30))
until frame_is_centred; do
  ((SECONDS < deadline)) || fail "the frame at $frame_x,$frame_y, $frame_width x $frame_height has its centre" \
    "$(half_pixels "$off_x") px across and $(half_pixels "$off_y") px down from the screen's, more than $MAX_OFF"
  sleep 0.05
done
echo "frame at $frame_x,$frame_y, $frame_width x $frame_height: centre $(half_pixels "$off_x") px across and" \
  "$(half_pixels "$off_y") px down from the screen's"
placed="$frame_x $frame_y $frame_width $frame_height"

# No second thoughts: the frame stays where it was put.
sleep 1
measure_frame
[[ "$frame_x $frame_y $frame_width $frame_height" == "$placed" ]] ||
  fail "the frame moved on from ($placed) to ($frame_x $frame_y $frame_width $frame_height)"
client=$(xwininfo -id "$window")
[[ "$(awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }' <<<"$client")" == 632x446 ]] ||
  fail "the client area is no longer 632 x 446"
echo "still there a second later, client area 632 x 446"
