#!/bin/bash
# A sound server that stalls or goes away never stops the game, and the sound
# comes back by itself: with the server stopped (SIGSTOP) for ten seconds in
# play the picture keeps moving, and after it runs again (SIGCONT) a shot is
# heard; with the server stopped, closing the window ends the program while
# the server is still stopped; after the server is killed and started again,
# one line on stderr says the sound went, one that it is back, and a shot is
# heard.
# Usage: sound_server_test.sh <tarvolix> <send_wm_delete> <window_pixels> <recording_level> <sound_onset>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=sound_session.sh
source "$here/sound_session.sh" "$@"

readonly STALL_SECONDS=10
readonly WITHOUT_SOUND="tarvolix: playing without sound:"
readonly BACK="tarvolix: sound is back"

digest() { pixels "$window" digest 0 0 632 446; }

# Fires until the recording, started afresh, hears something; a shot still
# in flight holds the next one back, so Z again every two seconds, for up to
# HEARD_SECONDS.
readonly HEARD_SECONDS=30
heard_after_fire() {
  local deadline next_fire=0 onset _
  start_recording
  deadline=$((SECONDS + HEARD_SECONDS))
  while :; do
    if ((SECONDS >= next_fire)); then
      keep_a_game_going
      focus "$window"
      fire
      next_fire=$((SECONDS + 2))
    fi
    read -r onset _ <<<"$("$recording_level" "$recording" 0 1000 "$LOUD")"
    [[ "$onset" != none ]] && break
    ((SECONDS < deadline)) || fail "$1: nothing heard with Z pressed every two seconds for $HEARD_SECONDS s"
    sleep 0.1
  done
  kill "$recorder"
  wait "$recorder" 2>/dev/null || true
  echo "  $1: a shot is heard"
}

# A ship nobody steers is lost now and then, and on a slow machine the game
# can end while the test waits: the ranking's box is answered and a new game
# started, so that there is always a game to watch and to fire in.
keep_a_game_going() {
  local box
  box=$(box_of "$pid" "$window")
  if [[ -n "$box" ]]; then
    echo "  the game ended: its box answered"
    answer_box "$box" Return
  elif [[ "$(pixels "$window" digest "${MENU_LEFT[@]}")" == "$menu" ]]; then
    echo "  the game ended: a new one started"
    start_game "$window"
    focus "$window"
  fi
}

start_game_on_the_server() {
  start_game_program
  game_stderr="$folder/stderr"
  menu=$(settled_digest "$window" "$MENU_NOT_BLACK_MIN" "${MENU_LEFT[@]}")
  wait_until 30 "the program's sound device on the server" program_stream_on_server
  start_game "$window"
  focus "$window"
}

start_sound_server
start_game_on_the_server
heard_after_fire "before anything happens to the server"

echo "- the server stopped for $STALL_SECONDS s in play: the picture keeps moving"
kill -STOP "$sound_server"
fire
last=$(digest)
# The server stays stopped while the picture is awaited: a window that waited
# on it would stand still to the deadline. A game that ended meanwhile shows a
# still picture (its GAME OVER wait, its box, the menu): the box answered and a
# new game started show the window going on as well.
picture_moved() {
  picture=$(digest)
  [[ "$picture" != "$last" ]] && return 0
  keep_a_game_going
  return 1
}
for ((second = 1; second <= STALL_SECONDS; ++second)); do
  sleep 1
  wait_until 30 "the picture moving $second s after the server stopped" picture_moved
  last=$picture
  # Something to play now and then, as in play.
  ((second % 3 == 0)) && fire
done
kill -CONT "$sound_server"
heard_after_fire "after the server ran again"

echo "- the server stopped: closing the window ends the program while it stays stopped"
kill -STOP "$sound_server"
fire
# Beyond the five seconds after which the sound used to be given up.
sleep 6
"$send_wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$pid" 30 || fail "the program still ran 30 s after the close request, the server stopped"
echo "  ended, status $exit_status"
kill -CONT "$sound_server"

echo "- the server killed and started again: the sound comes back"
start_game_on_the_server
{
  kill -KILL "$sound_server"
  wait "$sound_server"
} 2>/dev/null || true
wait_until 30 "a line saying the sound went" grep -q "^$WITHOUT_SOUND" "$game_stderr"
start_sound_server
wait_until 60 "a line saying the sound is back" grep -qx "$BACK" "$game_stderr"
heard_after_fire "after the server was started again"
lines=$(wc -l <"$game_stderr")
((lines == 2)) || fail "$lines lines on stderr: $(cat "$game_stderr")"
echo "  stderr: $(tr '\n' '|' <"$game_stderr")"
stop_program
