#!/bin/bash
# The sound as a player hears it, through a PulseAudio server of the test's
# own whose null sink is recorded: a shot is heard after Z is pressed (how
# soon is scripts/bench's measure, "key to first sound", not a test's);
# M, or starting with --mute, silences the game and the choice is remembered;
# with SDL's silent driver, or with no sound server at all, the game starts
# and plays the same, without a box and with at most one line on stderr.
# Usage: sound_test.sh <tarvolix> <send_wm_delete> <window_pixels> <recording_level>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=sound_session.sh
source "$here/sound_session.sh" "$@"

readonly WITHOUT_SOUND="tarvolix: playing without sound:"

settings_file="$XDG_CONFIG_HOME/tarvolix/tarvolix.conf"
muted_in_settings() { grep -qx 'muted=true' "$settings_file" 2>/dev/null; }

# Fires in the game's window and waits half a second: sets onset and peak of
# what the recording heard meanwhile (onset "none" for silence).
fire_and_listen() {
  local from
  focus "$window"
  from=$(now)
  fire
  sleep 0.5
  read -r onset peak <<<"$(level_between "$from" "$(now)")"
}

start_sound_server
start_recording
recording_start=$(recording_start)

echo "- a shot is heard after Z is pressed"
start_game_program
wait_until 30 "the program's sound device on the server" program_stream_on_server
wait_until 30 "the program's sound at rest" program_stream_rests
start_game "$window"
focus "$window"
for attempt in 1 2 3; do
  sleep 0.3
  pressed=$(now)
  fire
  wait_until 30 "the recording reaching the key press" recorded_past "$pressed"
  # Silence just before the key, or another sound (the ship hit, say) would pass for the shot.
  read -r before _ <<<"$(level_between "$(awk -v t="$pressed" 'BEGIN { printf "%.6f", t - 0.25 }')" "$pressed")"
  [[ "$before" == none ]] && break
  echo "  attempt $attempt: something played just before Z; again"
  ((attempt < 3)) || fail "the game was never quiet before Z was pressed"
  sleep 2  # the shot in flight ends first
done
wait_until 30 "a sound in the recording after Z" heard_since "$pressed"
latency=$(awk -v o="$onset" -v s="$recording_start" -v p="$pressed" 'BEGIN { printf "%.1f", (s + o - p) * 1000 }')
echo "  the shot is heard $latency ms after the key press (at most; a figure, not judged here)"
[[ ! -s "$folder/stderr" ]] || fail "stderr: $(cat "$folder/stderr")"
stop_program

echo "- M pressed first: silence, and the choice is kept"
start_game_program
wait_until 30 "the program's sound device on the server" program_stream_on_server
focus "$window"
xdotool key m
wait_until 30 "muted=true in the settings" muted_in_settings
muted_from=$(now)
start_game "$window"
focus "$window"
fire
xdotool keydown x
sleep 0.5
xdotool keyup x
read -r onset peak <<<"$(level_between "$muted_from" "$(now)")"
[[ "$onset" == none ]] || fail "sound ${onset}s into the recording although muted (peak $peak)"
echo "  silent while muted (peak $peak)"
stop_program

echo "- the next start is muted too; M brings the sound back"
start_game_program
start_game "$window"
fire_and_listen
[[ "$onset" == none ]] || fail "sound after a start with muted=true in the settings (peak $peak)"
xdotool key m
wait_until 30 "muted=false in the settings" grep -qx 'muted=false' "$settings_file"
from=$(now)
xdotool keydown x
sleep 0.15
xdotool keyup x
wait_until 30 "the bomb heard after M turned the sound on again" heard_since "$from"
echo "  silent after the restart, then the bomb heard once M was pressed again (peak $peak)"
stop_program

echo "- --mute starts muted and is kept as the player's choice"
rm -f "$settings_file"
start_game_program --mute
muted_in_settings || fail "--mute did not reach the settings: $(cat "$settings_file" 2>/dev/null)"
start_game "$window"
fire_and_listen
[[ "$onset" == none ]] || fail "sound although started with --mute (peak $peak)"
echo "  silent, muted=true in the settings"
stop_program
rm -f "$settings_file"

# Without sound the game must start, show no box and play as before.
plays_without_sound() {
  local description=$1 expected_lines=$2
  start_game_program
  sleep 1
  [[ -z "$(box_of "$pid" "$window")" ]] || fail "$description: a message box came up"
  start_game "$window"
  focus "$window"
  fire
  key_down Right
  local ship x y
  moved_right() {
    ship=$(ship_at "$window")
    [[ "$ship" != none ]] && read -r x y <<<"$ship" && ((x > 50))
  }
  wait_until 30 "$description: the ship moving right with Right held" moved_right
  key_up Right
  kill -0 "$pid" 2>/dev/null || fail "$description: the program ended"
  if ((expected_lines == 1)); then
    wait_until 30 "$description: a line on stderr saying so" grep -q "^$WITHOUT_SOUND" "$folder/stderr"
  fi
  local lines
  lines=$(wc -l <"$folder/stderr")
  ((lines == expected_lines)) || fail "$description: $lines lines on stderr: $(cat "$folder/stderr")"
  if ((lines == 1)); then
    grep -q "^$WITHOUT_SOUND" "$folder/stderr" || fail "$description: stderr says $(cat "$folder/stderr")"
  fi
  echo "  $description: plays, no box, stderr: ${lines} line(s) $(cat "$folder/stderr")"
  stop_program
}

echo "- without a sound server or device"
export SDL_AUDIODRIVER=dummy
plays_without_sound "SDL_AUDIODRIVER=dummy" 0
unset SDL_AUDIODRIVER
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/no-server-here"
plays_without_sound "no sound server" 1
