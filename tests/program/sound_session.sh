# shellcheck shell=bash
# shellcheck disable=SC2034  # the variables set here are for the scripts that source it
# Shared by the scripts that listen to the real program: besides what
# xvfb_session.sh brings, a PulseAudio server of the script's own whose null
# sink is recorded, and copies of the program that play through it.
#
# A script sources this file with its arguments, which are always
#   <tarvolix> <send_wm_delete> <window_pixels> <recording_level> [<sound_onset>]
# and then has $recording_level, $sound_onset and the functions below.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"
recording_level=$4
sound_onset=${5:-}
# These tests choose the sound driver themselves: the program's own choice,
# unless said otherwise.
unset SDL_AUDIODRIVER

readonly SINK=tarvolix_test
readonly BYTES_PER_SECOND=96000   # 48000 frames of 16 bits, one channel
readonly LOUD=100                 # sample size that counts as sound; the null sink's silence is 0

# Qt keeps quiet on stderr with a runtime folder of its own.
new_folder
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The server runs as whoever runs the test (root too) with its own HOME and
# runtime folder, so it meets no other server; clients reach it by its socket
# alone, with no cookie.
# The sink plays at the game's rate in one channel, so what is recorded is
# what the game wrote, sample for sample. Started again, the server takes the
# same socket. Sets $sound_server (its pid).
sound_server_folder=""
start_sound_server() {
  if [[ -z "$sound_server_folder" ]]; then
    new_folder
    sound_server_folder=$folder
    mkdir -m 700 "$sound_server_folder/home" "$sound_server_folder/runtime"
  fi
  local server=$sound_server_folder
  rm -f "$server/runtime/pulse/native"
  HOME="$server/home" XDG_RUNTIME_DIR="$server/runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=file:"$server/log" \
    --load="module-null-sink sink_name=$SINK rate=48000 channels=1" \
    --load="module-native-protocol-unix auth-anonymous=1" &
  sound_server=$!
  started_pids+=("$sound_server")
  wait_until 30 "the sound server's socket" test -S "$server/runtime/pulse/native"
  export PULSE_SERVER="unix:$server/runtime/pulse/native"
}

# Records everything played on the server from now on; sets $recording.
start_recording() {
  new_folder
  recording="$folder/sink.raw"
  parec -d "$SINK.monitor" --raw --format=s16le --channels=1 --rate=48000 --latency-msec=10 >"$recording" &
  recorder=$!
  started_pids+=("$recorder")
  wait_until 30 "the recording to begin" test -s "$recording"
}

# The wall-clock time of the recording's first sample, or a little later,
# never earlier: at any moment the file holds at most the samples made up to
# then, so "now - seconds recorded" is never before the true start. The
# smallest of many looks comes closest. Times derived from it can only come
# out late, so a latency measured with it is never less than the true one.
recording_start() {
  local look size seen best=""
  for ((look = 0; look < 40; ++look)); do
    size=$(stat -c %s "$recording")
    seen=$(now)
    best=$(awk -v t="$seen" -v s="$size" -v r="$BYTES_PER_SECOND" -v b="$best" \
      'BEGIN { v = t - s / r; printf "%.6f", (b == "" || v < b) ? v : b }')
    sleep 0.01
  done
  echo "$best"
}

# Seconds into the recording of a wall-clock time.
into_recording() { awk -v t="$1" -v s="$recording_start" 'BEGIN { printf "%.4f", t - s }'; }

# "onset peak" of the recording between two wall-clock times.
level_between() { "$recording_level" "$recording" "$(into_recording "$1")" "$(into_recording "$2")" "$LOUD"; }

# Seconds the recording holds so far.
recorded_seconds() { awk -v s="$(stat -c %s "$recording")" -v r="$BYTES_PER_SECOND" 'BEGIN { printf "%.4f", s / r }'; }

# The recording reaches the wall-clock time given.
recorded_past() { awk -v t="$(into_recording "$1")" -v r="$(recorded_seconds)" 'BEGIN { exit !(r >= t) }'; }

# Something was heard from the wall-clock time given up to now: sets onset
# and peak (see level_between).
heard_since() {
  read -r onset peak <<<"$(level_between "$1" "$(now)")"
  [[ "$onset" != none ]]
}

# Starts a copy of the program with the arguments given, stderr kept in
# $folder/stderr; sets $pid and $window once it shows.
start_game_program() {
  new_folder
  cp "$program" "$folder/tarvolix"
  cp "$(dirname "$program")/$BUILD_TREE_MARKER" "$folder/"
  (cd "$folder" && exec ./tarvolix "$@" 2>"$folder/stderr") &
  pid=$!
  started_pids+=("$pid")
  window=$(main_window_of "$pid")
}

# The program's stream is on the server: it opened its sound device.
program_stream_on_server() { pactl list short sink-inputs | grep -q .; }

# The program's stream rests, corked: the silence it plays first is over.
program_stream_rests() { pactl list sink-inputs | grep -q 'Corked: yes'; }

stop_program() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Holds Z long enough for a tick to see it (a shot can only leave when none flies).
fire() {
  xdotool keydown z
  sleep 0.15
  xdotool keyup z
}

