#!/bin/bash
# Pausing in the real program, under a window manager as on a desktop: P and
# Pause stop the picture and go on; a key held through a pause still counts
# after it; another program taking the focus pauses the game, and coming back
# does not go on until P; the level-end box, the game's own, does not pause
# it; closing the paused window ends the program.
# Usage: pause_test.sh <tarvolix> <send_wm_delete> <window_pixels> <game_tests>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"
game_tests=$4

# Ticks that would fall due while the picture is watched.
readonly STILL_FOR=0.4

export XDG_CACHE_HOME="$players_home/cache"

# Openbox, so that windows get and lose the focus as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
started_pids+=("$!")
wait_until 30 "the window manager up" eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'

digest() { pixels "$1" digest 0 0 632 446; }

# The words show, and the picture does not change while ticks would fall due.
# Sets $still to the picture's digest.
expect_paused() {
  local window=$1 why=$2 later
  wait_until 30 "PAUSED shown ($why)" paused_shows "$window"
  still=$(digest "$window")
  sleep "$STILL_FOR"
  later=$(digest "$window")
  [[ "$later" == "$still" ]] || fail "the picture changed while paused ($why)"
  echo "paused ($why): the picture stands still, PAUSED shows"
}

picture_moves() { [[ "$(digest "$1")" != "$2" ]]; }

expect_running() {
  local window=$1 why=$2
  wait_until 30 "the game going on ($why)" picture_moves "$window" "$still"
  paused_shows "$window" && fail "PAUSED still shows after going on ($why)"
  echo "going on ($why)"
}

new_folder
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
start_game "$window"

for key in p Pause; do
  xdotool key "$key"
  expect_paused "$window" "$key"
  xdotool key "$key"
  expect_running "$window" "$key again"
done

# A key held through a pause still moves the ship after it, though the server
# repeats only the last key pressed (P), never the held one again. Returns 1
# when the ship was hit on the way (the hold proves nothing then).
ship_x() {
  local ship x y
  ship=$(ship_at "$1")
  [[ "$ship" != none ]] || return 1
  read -r x y <<<"$ship"
  echo "$x"
}
moves_right_after_a_pause() {
  local x_before x_after
  key_down Right
  xdotool key p
  expect_paused "$window" "P with Right held"
  xdotool key p
  expect_running "$window" "P again with Right held"
  x_before=$(ship_x "$window") || return 1
  # Moved on, or gone (hit on the way).
  moved_on() { x_after=$(ship_x "$window") || return 0; ((x_after > x_before)); }
  wait_until 30 "the ship moving on from x $x_before with Right held through the pause" moved_on
  key_up Right
  [[ -n "$x_after" ]] || return 1
  echo "Right held through the pause: the ship moved on from x $x_before to $x_after"
}
for attempt in 1 2 3; do
  moves_right_after_a_pause && break
  key_up Right
  ((attempt < 3)) || fail "the ship was hit in every attempt"
  wait_until 30 "the ship back at its start" ship_is_at "$window" "$SHIP_START"
done

# Another program takes the focus, placed beside the game's window.
LC_ALL=C xmessage -geometry +0+0 -title 'Another program' 'another program' &
started_pids+=("$!")
other=$(wait_window 30 "the other program's window" --onlyvisible --name '^Another program$')
xdotool windowactivate --sync "$other"
expect_paused "$window" "another program took the focus"
paused_picture=$still

xdotool windowactivate --sync "$window"
sleep "$STILL_FOR"
[[ "$(digest "$window")" == "$paused_picture" ]] || fail "the game went on when its window got the focus back"
paused_shows "$window" || fail "PAUSED went away when the window got the focus back"
echo "the focus back: still paused"
xdotool key p
expect_running "$window" "P after the focus came back"

# The level-end box is reached by the widget test, here on a real X server
# under the window manager, where the box really takes the focus.
QT_QPA_PLATFORM=xcb "$game_tests" --gtest_filter='GamePauseTest.LevelEndBoxDoesNotPause' >"$folder/box.log" 2>&1 ||
  {
    cat "$folder/box.log" >&2
    fail "the level-end box test failed under the window manager"
  }
echo "the level-end box does not pause"

# Closing the window while paused ends the program at once. The box test's
# window may have taken the focus meanwhile, which pauses the game by itself.
xdotool windowactivate --sync "$window"
paused_shows "$window" || xdotool key p
expect_paused "$window" "P before closing"
"$send_wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$pid" 30 || fail "the program still runs 30 s after its paused window was closed"
[[ "$exit_status" -eq 0 ]] || fail "the program ended with status $exit_status"
echo "closed while paused: ended with status 0"
