#!/bin/bash
# The window keeps its place through quick runs of F11, under a window
# manager on a 1920 x 1200 screen. Started fullscreen, then a window dragged
# by its title bar, it takes runs of 10 and 11 presses, faster than the
# window manager answers them: on the way back from fullscreen the
# window manager frames the window before it gives back its size and place,
# and a press then must not take the fullscreen place (0, 0) for the
# window's own. The presses come 10 to 60 ms apart, run by run, to meet the
# window manager's answers at different moments. Every return to the window
# is at the dragged place, and it stays there.
# Usage: fullscreen_place_test.sh <tarvolix> <send_wm_delete> <window_pixels>
screen_size=1920x1200
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

readonly WHOLE_SCREEN="0 0 1920 1200"
# Twelve returns to the window.
readonly RUNS=24
readonly DELAYS_MS=(20 15 25 20 30 20 10 20 40 20)

a_window() { [[ "$(client_place "$1")" == *" 632 446" ]]; }

start_window_manager
new_folder
start_program "$folder" --fullscreen
window=$(main_window_of "$pid")
wait_until 30 "--fullscreen: the window covering the screen" has_place "$window" "$WHOLE_SCREEN"
focus "$window"
xdotool key F11
wait_until 30 "F11: the 632 x 446 window" a_window "$window"
wait_until 30 "its frame centred" frame_centred "$window"

drag_by_title "$window"
wait_until 30 "the window where it was dragged" has_place "$window" "$dragged"
echo "started fullscreen, back in a window, dragged to ($dragged)"

fullscreen_now=0
returns=0
for ((run = 0; run < RUNS; ++run)); do
  presses=$((10 + run % 2))
  mapfile -t keys < <(yes F11 | head -n "$presses")
  xdotool key --delay "${DELAYS_MS[run % ${#DELAYS_MS[@]}]}" "${keys[@]}"
  fullscreen_now=$(((fullscreen_now + presses) % 2))
  # The player pauses between runs, as the window manager's last answers come in.
  if ((fullscreen_now)); then
    wait_until 30 "$presses quick presses of F11: fullscreen" has_place "$window" "$WHOLE_SCREEN"
    sleep 0.5
    continue
  fi
  returns=$((returns + 1))
  wait_until 30 "$presses quick presses of F11: a 632 x 446 window" a_window "$window"
  deadline=$(($(date +%s) + 30))
  until has_place "$window" "$dragged"; do
    (($(date +%s) < deadline)) ||
      fail "return $returns: the window stays at ($(client_place "$window")), not at the dragged place ($dragged)"
    sleep 0.05
  done
  sleep 1
done
echo "$returns returns to the window after runs of quick presses of F11, each at the dragged place"

# The place holds after the runs too.
sleep 0.5
has_place "$window" "$dragged" || fail "the window left the dragged place: it is at $(client_place "$window")"
close_window "$window"
