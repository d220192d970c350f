#!/bin/bash
# Replays in the real program: a game played with keys, a pause on the way,
# enters the ranking and keeps its replay at its place beside "High.rcd",
# whose bytes are as ever; a click on its score in the menu plays it again in
# the field under "REPLAY", to its GAME OVER and back to the menu; and
# `--replay FILE` plays the file, F held, and ends the program at its end.
# The same file with one run's controls changed (its checksum made to match
# again) plays to another end: one line on stderr says so as soon as it is
# over, the box says it in the window, and the program ends with status 3.
# Usage: replay_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

# "REPLAY" in the field's bottom right corner, over the ground: its letters
# bring about 400 white pixels; the ground alone brings none there (only the
# top pixel of the ground is white, and it lies higher).
readonly REPLAY_WORD=(500 396 132 32)
readonly REPLAY_WHITE_MIN=150
# The middle of the best score in the ranking: picMain at (8, 8), the ranking
# box at (240, 80) in it, the score of the first row at (96, 40) in the box.
readonly BEST_SCORE_X=430 BEST_SCORE_Y=135

replay_shows() { (($(pixels "$1" count "${REPLAY_WORD[@]}" "$WHITE") >= REPLAY_WHITE_MIN)); }

new_folder
write_table "$folder/High.rcd" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
start_program "$folder"
window=$(main_window_of "$pid")
menu=$(settled_digest "$window" "$MENU_NOT_BLACK_MIN" "${MENU_LEFT[@]}")
start_game "$window"
focus "$window"
xdotool key p
wait_until 30 "PAUSED shown" paused_shows "$window"
xdotool key p
wait_until 30 "the game going on" not_paused "$window"
replay_shows "$window" && fail "REPLAY shows over a game played"
echo "paused and went on"

dive_until_game_over "$window" 120
box=$(wait_box "$pid" "$window" 30)
answer_box "$box" Return
replay="$folder/replays/place-1.tvr"
expected=$(table_hex 0 -1 -1 -1 -1 -1 -1 -1 -1 -1)
saved() { [[ "$(file_hex "$folder/High.rcd")" == "$expected" && -s "$replay" ]]; }
wait_until 30 "High.rcd holding 0 and nine -1, the replay at place 1" saved
[[ "$(head -c 8 "$replay")" == TVREPLAY ]] || fail "place-1.tvr is no replay file"
(($(stat -c %s "$replay") < 4096)) || fail "the replay of a short game takes $(stat -c %s "$replay") bytes"
ls "$folder/replays" | grep -qvx place-1.tvr && fail "more than the one replay: $(ls "$folder/replays")"
echo "the game's replay kept at place 1 ($(stat -c %s "$replay") bytes); High.rcd exactly the ranking"
kept=$(file_identity "$folder/High.rcd") kept_replay=$(file_identity "$replay")

menu_back() { [[ "$(pixels "$window" digest "${MENU_LEFT[@]}")" == "$menu" ]]; }
wait_until 30 "the menu back" menu_back
click_at "$window" "$BEST_SCORE_X" "$BEST_SCORE_Y"
wait_until 30 "REPLAY over the field" replay_shows "$window"
menu_back && fail "the menu still shows during the replay"
wait_until 120 "the replay's GAME OVER" game_over_shows "$window"
replay_shows "$window" || fail "REPLAY is gone in the replay's GAME OVER"
wait_until 30 "the menu back after the replay" menu_back
[[ -z "$(box_of "$pid" "$window")" ]] || fail "a box came up after the replay"
[[ "$(file_identity "$folder/High.rcd")" == "$kept" ]] || fail "watching changed High.rcd"
[[ "$(file_identity "$replay")" == "$kept_replay" ]] || fail "watching changed the replay"
echo "clicked, the replay played to its GAME OVER and the menu came back; nothing saved"

xdotool key --clearmodifiers Escape
"$send_wm_delete" "$window"
wait_exit "$pid" 30 || fail "the program did not end within 30 s of closing"

start_program "$folder" --replay "$replay"
window=$(main_window_of "$pid")
focus "$window"
wait_until 30 "REPLAY over the field" replay_shows "$window"
key_down f
wait_exit "$pid" 120 || fail "--replay did not end the program within 120 s (at the replay's end)"
key_up f
((exit_status == 0)) || fail "--replay ended with status $exit_status"
[[ "$(file_identity "$folder/High.rcd")" == "$kept" ]] || fail "--replay changed High.rcd"
echo "--replay played the file and ended the program with status 0"

# The recorded final state changed by a bit: the replay plays as recorded and
# comes to another end, whatever the game played above did (a change to its
# controls need not change where it ends). The CRC-32 is zlib's, the one gzip
# keeps in its trailer.
altered="$folder/altered.tvr"
byte_at() { od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '; }
version_length=$(byte_at "$replay" 10)
version_text=$(head -c $((11 + version_length)) "$replay" | tail -c "$version_length")
size=$(stat -c %s "$replay")
# The digest's 8 bytes stand before the CRC's 4.
digest_at=$((size - 12))
{
  head -c "$digest_at" "$replay"
  printf "\\x$(printf %02x $(($(byte_at "$replay" "$digest_at") ^ 1)))"
  tail -c +$((digest_at + 2)) "$replay" | head -c 7
} >"$folder/altered-body"
crc=$(gzip -c <"$folder/altered-body" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')
{ cat "$folder/altered-body"; printf '%b' "$(sed 's/../\\x&/g' <<<"$crc")"; } >"$altered"
(($(stat -c %s "$altered") == size)) || fail "the altered replay has $(stat -c %s "$altered") bytes, not $size"
[[ "$(file_hex "$altered")" != "$(file_hex "$replay")" ]] || fail "the altered replay is the replay"

errors="$folder/stderr.txt"
start_program "$folder" --replay "$altered" 2>"$errors"
window=$(main_window_of "$pid")
focus "$window"
wait_until 30 "REPLAY over the field" replay_shows "$window"
key_down f
box=$(wait_box "$pid" "$window" 60)
expected="tarvolix: The replay \"$altered\" did not come to the end it recorded: it was recorded by this same\
 version of Tarvolix ($version_text), so the file was changed after it was recorded."
told() { [[ "$(grep '^tarvolix:' "$errors")" == "$expected" ]]; }
wait_until 30 "the line on stderr while the box shows" told
answer_box "$box" Return
wait_exit "$pid" 10 || fail "--replay of the altered file did not end the program after its box"
key_up f
((exit_status == 3)) || fail "--replay of the altered file ended with status $exit_status, not 3"
told || fail "stderr holds $(grep -c '^tarvolix:' "$errors") lines of the program's: $(cat "$errors")"
[[ "$(file_identity "$folder/High.rcd")" == "$kept" ]] || fail "--replay changed High.rcd"
echo "--replay of a file altered to play to another end: one line on stderr before the box, status 3"
