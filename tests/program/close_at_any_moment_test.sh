#!/bin/bash
# Closing the window, as a window manager asks with WM_DELETE_WINDOW, ends the
# program at once with status 0 at every moment a player can close it, and
# leaves the ranking file untouched: same bytes, same file, same time.
# Usage: close_at_any_moment_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

# Brings the program in the window to the moment named.
reach_menu() { :; }
reach_play() {
  start_game "$1"
  focus "$1"
  key_down Right
}
# A score of 0 beats a table of -1: a game that went on to its end would save.
reach_game_over_wait() {
  start_game "$1"
  dive_until_game_over "$1" 120
}

for moment in menu play game_over_wait; do
  new_folder
  write_table "$folder/High.rcd" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
  # A modification time of its own, so a rewrite within the same tick of the clock still shows.
  touch -d '2001-02-03 04:05:06.789' "$folder/High.rcd"
  before=$(file_identity "$folder/High.rcd")
  start_program "$folder"
  window=$(main_window_of "$pid")
  "reach_$moment" "$window"

  "$send_wm_delete" "$window" || fail "$moment: could not send WM_DELETE_WINDOW"
  wait_exit "$pid" 30 || fail "$moment: the program still runs 30 s after its window was closed"
  ((exit_status == 0)) || fail "$moment: the program ended with status $exit_status"
  [[ "$(file_identity "$folder/High.rcd")" == "$before" ]] || fail "$moment: High.rcd was touched"
  leftovers=$(find "$folder" -mindepth 1 -not -name tarvolix -not -name "$BUILD_TREE_MARKER" -not -name High.rcd)
  [[ -z "$leftovers" ]] || fail "$moment: files left behind: $leftovers"
  key_up Right
  echo "closed at $moment: ended with status 0, High.rcd untouched"
done
