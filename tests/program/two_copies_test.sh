#!/bin/bash
# Two copies of the program in one folder, each playing a game to its end and
# saving the ranking within moments of the other: "High.rcd" is afterwards
# exactly the table one of them wrote, never a mix of both, and no temporary
# file is left behind, beside it or among the replays.
# Usage: two_copies_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

new_folder
ranking="$folder/High.rcd"

# Each copy reads the file once, at start; the file changes in between, so
# their tables, and the tables they save, differ in every entry but one.
write_table "$ranking" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
start_program "$folder"
pid_a=$pid
window_a=$(main_window_of "$pid_a")
write_table "$ranking" 7 6 5 4 3 2 1 -2 -3 -4
start_program "$folder"
pid_b=$pid
window_b=$(main_window_of "$pid_b")
saved_by_a=$(table_hex 0 -1 -1 -1 -1 -1 -1 -1 -1 -1)
saved_by_b=$(table_hex 7 6 5 4 3 2 1 0 -2 -3)

# Side by side, so that neither covers the other (there is no window manager).
xdotool windowmove --sync "$window_a" 0 0
xdotool windowmove --sync "$window_b" 700 0

start_game "$window_a"
start_game "$window_b"
# A's game ends first; its game-over wait runs while B's game goes on.
dive_until_game_over "$window_a" 120
echo "copy A: GAME OVER"
dive_until_game_over "$window_b" 120
echo "copy B: GAME OVER"
# Both boxes up, answered one right after the other: the saves overlap.
box_a=$(wait_box "$pid_a" "$window_a" 30)
box_b=$(wait_box "$pid_b" "$window_b" 30)
answer_box "$box_a" Return
answer_box "$box_b" Return
boxes_closed() { [[ -z "$(box_of "$pid_a" "$window_a")$(box_of "$pid_b" "$window_b")" ]]; }
wait_until 30 "both boxes closed" boxes_closed
sleep 0.5

content=$(file_hex "$ranking")
if [[ "$content" == "$saved_by_a" ]]; then
  echo "High.rcd holds the table copy A saved"
elif [[ "$content" == "$saved_by_b" ]]; then
  echo "High.rcd holds the table copy B saved"
else
  fail "High.rcd holds neither copy's table: $content"
fi
leftovers=$(find "$folder" -mindepth 1 -not -name tarvolix -not -name "$BUILD_TREE_MARKER" -not -name High.rcd \
  -not -path "$folder/replays" -not -path "$folder/replays/place-*.tvr")
[[ -z "$leftovers" ]] || fail "files left behind: $leftovers"
for copy in "$pid_a" "$pid_b"; do
  kill -0 "$copy" 2>/dev/null || fail "copy $copy ended"
done
echo "no temporary files left; both copies still run"
