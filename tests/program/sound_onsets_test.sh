#!/bin/bash
# Every sound starts whole: a shot after two seconds of silence, and a shot
# just after another sound (a bomb's) while the stream still plays, are each
# recorded from the server's sink and compared over their first 20 ms with
# the shot as the game makes it. A stream held up and woken again loses the
# first samples it is given, and a sound then starts late and with a click.
# Usage: sound_onsets_test.sh <tarvolix> <send_wm_delete> <window_pixels> <recording_level> <sound_onset>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=sound_session.sh
source "$here/sound_session.sh" "$@"

# The sink passes on what the game wrote unchanged: any difference is a fault.
readonly MAX_DIFFERENCE=2
readonly ATTEMPTS=3
# The shot after the bomb must come within the 0.2 s between the whistle's
# end and the stream's rest, which a busy machine misses now and then.
readonly ATTEMPTS_AFTER_BOMB=8

later() { awk -v t="$1" -v d="$2" 'BEGIN { printf "%.6f", t + d }'; }

# Fires, and compares the first shot heard from then on with the shot made:
# sets $onset, $largest and $first (see sound_onset).
fire_and_compare() {
  local from
  from=$(now)
  fire
  wait_until 30 "a shot heard after Z, 0.1 s of it recorded" shot_recorded_since "$from"
}

# A sound heard since the wall-clock time given, with 0.1 s of it recorded
# (more than the 20 ms compared): sets $onset, $largest and $first.
shot_recorded_since() {
  local upto
  upto=$(recorded_seconds)
  read -r onset largest first <<<"$("$sound_onset" "$recording" "$(into_recording "$1")" "$upto" shot)"
  [[ "$onset" != none ]] && awk -v o="$onset" -v u="$upto" 'BEGIN { exit !(u - o >= 0.1) }'
}

# Nothing sounded over the seconds given, up to now.
silent_for() {
  local onset _
  read -r onset _ <<<"$(level_between "$(later "$(now)" "-$1")" "$(now)")"
  [[ "$onset" == none ]]
}

# The program's stream plays (is not corked) on the server.
stream_plays() { pactl list sink-inputs | grep -q 'Corked: no'; }

start_sound_server
start_recording
recording_start=$(recording_start)
start_game_program
wait_until 30 "the program's sound device on the server" program_stream_on_server
start_game "$window"
focus "$window"

echo "- a shot after two seconds of silence starts whole"
for ((attempt = 1; ; ++attempt)); do
  sleep 2
  silent_for 2 && break
  ((attempt < ATTEMPTS)) || fail "the game was never silent for two seconds"
done
fire_and_compare
echo "  heard ${onset}s into the recording; largest difference $largest, first at ${first} ms"
((largest <= MAX_DIFFERENCE)) || fail "the shot after silence differs from the one made by up to $largest"

echo "- a shot just after a bomb's whistle, the stream still playing, starts whole"
for ((attempt = 1; ; ++attempt)); do
  sleep 2  # the shot in flight ends first
  xdotool keydown x
  sleep 0.15
  xdotool keyup x
  # The whistle lasts 0.31 s; the stream rests 0.2 s after the last sound is heard.
  sleep 0.25
  if stream_plays; then
    fire_and_compare
    # Anything but the shot in its first 20 ms (a hit's burst) tells nothing.
    ((largest <= MAX_DIFFERENCE)) && break
    echo "  attempt $attempt: largest difference $largest, first at ${first} ms"
  else
    echo "  attempt $attempt: the stream rested before Z"
  fi
  ((attempt < ATTEMPTS_AFTER_BOMB)) || fail "no shot after another sound started whole in $ATTEMPTS_AFTER_BOMB attempts"
done
echo "  heard ${onset}s into the recording; largest difference $largest"
[[ ! -s "$folder/stderr" ]] || fail "stderr: $(cat "$folder/stderr")"
stop_program
