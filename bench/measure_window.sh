#!/bin/bash
# Runs inside a virtual X server: measures the real program from outside, as
# a player's machine would see it, and prints one "name=value" line per
# figure. Progress goes to stderr.
#
#   measure_window.sh BIN_FOLDER
#
# BIN_FOLDER holds tarvolix and the bench programs window_probe, paint_floor,
# tick_pacing, sound_bench and sound_recording. Each start of the game runs a fresh copy in a
# folder of its own, so it always finds (and creates) the default ranking
# file, and the player's settings are those of this run only (never
# fullscreen at 1x). The sound plays on a PulseAudio server of this script's
# own, into a null sink.
#
# Last, the picture shown larger: at QT_SCALE_FACTOR=2 and fullscreen on a
# 1920 x 1200 screen (twice its size), the window zoomed twice its size on a
# plain 1920 x 1080 screen, and fullscreen filling a 1366 x 768 screen (the
# floor there drawing the same size smoothly); the game and the floor at the
# same scale each on a virtual X server of their own beside it, so that each
# server's CPU is that of its one client.
set -euo pipefail
bin=$1

settle_seconds=2
measure_seconds=10
clock_ticks=$(getconf CLK_TCK)

work=$(mktemp -d)
# Qt wants a private runtime folder.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$work/config"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

note() { echo "measure: $*" >&2; }

# A sound server of our own with its own HOME and runtime folder: it meets no
# other, and the programs reach it by its socket alone, with no cookie.
mkdir -m 700 "$work/sound-home" "$work/sound-runtime"
HOME="$work/sound-home" XDG_RUNTIME_DIR="$work/sound-runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --log-target=file:"$work/sound.log" \
  --load="module-null-sink sink_name=bench rate=48000 channels=1" \
  --load="module-native-protocol-unix auth-anonymous=1" &
pids+=("$!")
for ((i = 0; i < 100; ++i)); do
  [[ -S "$work/sound-runtime/pulse/native" ]] && break
  sleep 0.05
done
export PULSE_SERVER="unix:$work/sound-runtime/pulse/native"

fresh_copy() {
  local folder
  folder=$(mktemp -d -p "$work")
  # With the build tree's marker: the copy keeps its ranking beside itself.
  cp "$bin/tarvolix" "$bin/tarvolix.build-tree" "$folder/"
  echo "$folder/tarvolix"
}

cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Run time of all the process's threads in nanoseconds, from schedstat: the
# same time as utime + stime, without their 10 ms steps. Printed as a whole
# number even past 2^31 (an X server's seconds), for the shell's arithmetic.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }

# Percent of one core that each of the processes given uses over the next
# $measure_seconds seconds, from utime + stime in /proc/<pid>/stat, and the
# same from schedstat: two figures per process, in the order given.
cpu_percent() {
  local t0 t1 pid i
  local -a c0=() c1=() n0=() n1=()
  t0=$(now)
  for pid in "$@"; do
    c0+=("$(cpu_ticks "$pid")")
    n0+=("$(cpu_ns "$pid")")
  done
  sleep "$measure_seconds"
  for pid in "$@"; do
    c1+=("$(cpu_ticks "$pid")")
    n1+=("$(cpu_ns "$pid")")
  done
  t1=$(now)
  for i in "${!c0[@]}"; do
    awk -v c="$((c1[i] - c0[i]))" -v n="$((n1[i] - n0[i]))" -v hz="$clock_ticks" -v t0="$t0" -v t1="$t1" \
      'BEGIN { printf "%.3f %.3f ", 100 * c / hz / (t1 - t0), 100 * n / 1e9 / (t1 - t0) }'
  done
  echo
}

# Start-up as the player sees it: exec to the first frame on the screen (the
# menu painted), a fresh copy each time, with the sound server and without
# one (PULSE_SERVER naming a socket that is not there). The map time of each
# run is kept beside it.
startups=20
startup_runs() {
  local i frames=() maps=() map frame
  for ((i = 0; i < startups; ++i)); do
    read -r map frame <<<"$("$bin/window_probe" first-frame "$(fresh_copy)")"
    maps+=("$map")
    frames+=("$frame")
  done
  note "start-up $1: first frame (ms) ${frames[*]}; mapped (ms) ${maps[*]}"
  echo "startup_${1}_ms_all=${frames[*]}"
  echo "startup_${1}_map_ms_all=${maps[*]}"
}
startup_runs server
PULSE_SERVER="unix:$work/no-server/native" startup_runs no_server

# The first window the search (xdotool search's options) finds, once there is
# one. A search fails with an X error when a window vanishes while it walks
# the server's windows; it is then made again.
first_window() {
  local window
  until window=$(xdotool search "$@" 2>/dev/null | head -n 1) && [[ -n "$window" ]]; do sleep 0.05; done
  echo "$window"
}

# The toolkit's floor: a window that only clears and shows its picture. It
# runs beside the game, out of its way, and is measured over the same seconds
# as the game's play, so that both see the same machine.
"$bin/paint_floor" &
floor=$!
pids+=("$floor")
floor_window=$(first_window --all --pid "$floor" --name '^Paint floor$')
xdotool windowmove "$floor_window" 0 0

# Starts a fresh copy of the game, with settings of its own and the
# arguments given, and waits for its window: sets game and window.
start_game() {
  local copy
  copy=$(fresh_copy)
  XDG_CONFIG_HOME="$(dirname "$copy")/config" "$copy" "$@" &
  game=$!
  pids+=("$game")
  window=$(first_window --all --pid "$game" --name '^Tarvolix$')
  xdotool windowfocus --sync "$window"
  sleep "$settle_seconds"
}

stop_game() {
  kill "$game"
  wait "$game" 2>/dev/null || true
}

# The virtual X server this script runs on, started by xvfb-run beside it.
x_server_of_this_run() {
  local stat
  for stat in /proc/[0-9]*/stat; do
    awk -v parent="$PPID" '$2 == "(Xvfb)" && $4 == parent { found = 1 } END { exit !found }' "$stat" 2>/dev/null &&
      basename "$(dirname "$stat")" && return 0
  done
  return 1
}
x_server=$(x_server_of_this_run) || { note "the X server of this run was not found"; exit 1; }

# Plays with keys held for the measurement; the status line tells whether
# the ship lived through it. Play sits at (528, 392) inside the panel, which
# sits at (8, 8). Up keeps the ship high above the ground, Z and X keep a
# shot and a bomb going. The X server serves the game and the floor alike.
measure_play() {
  xdotool mousemove --window "$window" 576 412 click 1
  sleep 0.3
  xdotool windowfocus --sync "$window"
  xdotool keydown Up keydown z keydown x
  sleep 1
  local lives_before lives_after
  lives_before=$("$bin/window_probe" lives-mark "$window")
  read -r play_cpu play_cpu_ns floor_cpu floor_cpu_ns xserver_cpu xserver_cpu_ns \
    <<<"$(cpu_percent "$game" "$floor" "$x_server")"
  lives_after=$("$bin/window_probe" lives-mark "$window")
  xdotool keyup Up keyup z keyup x
  [[ "$lives_before" == "$lives_after" ]]
}

# The game: the menu with the sound on, then play with keys held, muted: the
# game's own cost against the toolkit's (the sound's is measured apart below).
start_game
note "menu, sound on"
read -r menu_cpu menu_cpu_ns <<<"$(cpu_percent "$game")"
echo "menu_cpu=$menu_cpu"
echo "menu_cpu_schedstat=$menu_cpu_ns"

# A rising rocket now and then finds the ship even up there: such a run
# is flown again in a fresh game.
play_attempts=3
survived=no
for ((attempt = 1; attempt <= play_attempts; ++attempt)); do
  stop_game
  start_game --mute
  note "playing, attempt $attempt"
  if measure_play; then
    survived=yes
    break
  fi
  note "the ship was hit during the measurement"
done
echo "play_cpu=$play_cpu"
echo "play_cpu_schedstat=$play_cpu_ns"
echo "floor_cpu=$floor_cpu"
echo "floor_cpu_schedstat=$floor_cpu_ns"
echo "play_xserver_cpu=$xserver_cpu"
echo "play_xserver_cpu_schedstat=$xserver_cpu_ns"
echo "play_ship_survived=$survived"
echo "play_attempts=$((attempt > play_attempts ? play_attempts : attempt))"

peak_rss=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
stop_game
kill "$floor"
wait "$floor" 2>/dev/null || true

# What the sound adds while playing: one game, keys held (a shot, a bomb and
# hits all the time), measured in turns with the sound on and muted (M), so
# that both see the same machine. Short turns: the tank lasts 30 seconds.
sound_turn_seconds=5
start_game
note "playing with the sound on and muted, in turns of $sound_turn_seconds s"
xdotool mousemove --window "$window" 576 412 click 1
sleep 0.3
xdotool windowfocus --sync "$window"
xdotool keydown Up keydown z keydown x
sleep 1
sound_on=()
sound_off=()
for turn in on off on off; do
  read -r cpu cpu_ns <<<"$(measure_seconds=$sound_turn_seconds cpu_percent "$game")"
  if [[ "$turn" == on ]]; then sound_on+=("$cpu_ns"); else sound_off+=("$cpu_ns"); fi
  xdotool key m
done
xdotool keyup Up keyup z keyup x
stop_game
mean() { printf '%s\n' "$@" | awk '{ sum += $1 } END { printf "%.3f", sum / NR }'; }
echo "play_sound_on_cpu_schedstat=$(mean "${sound_on[@]}")"
echo "play_sound_off_cpu_schedstat=$(mean "${sound_off[@]}")"
echo "play_sound_turns=${sound_on[*]} / ${sound_off[*]}"

# The game-over wait, in a fresh game: holding Down from the start flies into
# the ground until the lives are gone, with a score of 0, so no ranking
# message follows. The probe lets go of Down once the wait has begun.
start_game
note "flying into the ground for the game-over wait"
xdotool mousemove --window "$window" 576 412 click 1
sleep 0.3
xdotool windowfocus --sync "$window"
xdotool keydown Down
over=$("$bin/window_probe" game-over-cpu "$window" "$game")
xdotool keyup Down
read -r over_cpu over_cpu_ns over_span over_wait <<<"$over"
echo "game_over_cpu=$over_cpu"
echo "game_over_cpu_schedstat=$over_cpu_ns"
echo "game_over_measured_s=$over_span"
echo "game_over_wait_s=$over_wait"

# Peak resident memory: the larger of the two games, one of which played
# and one of which went through the game over back to the menu.
peak_rss=$(awk -v before="$peak_rss" '/^VmHWM:/ { print ($2 > before ? $2 : before) }' "/proc/$game/status")
echo "peak_rss_kib=$peak_rss"
stop_game

# The sound on its own: synthesis, the mixer, and the device's latency.
note "sound: synthesis, mixer, stream latency"
"$bin/sound_bench" | sed 's/^/sound_/'

# The sound's own thread (the program names it) and what it costs: its run
# time from schedstat and its context switches, each a wakeup.
sound_thread() {
  local task
  for task in /proc/"$game"/task/*; do
    [[ "$(cat "$task/comm" 2>/dev/null)" == tarvolix-sound ]] && basename "$task" && return 0
  done
  return 1
}
thread_ns() { awk '{ print $1 }' "/proc/$game/task/$1/schedstat"; }
thread_switches() { awk '/ctxt_switches/ { sum += $2 } END { print sum }' "/proc/$game/task/$1/status"; }

# Over $measure_seconds: "<process CPU %> <sound thread CPU %> <its wakeups a second>".
sound_idle_figures() {
  local thread ns0 ns1 sw0 sw1 t0 t1 cpu cpu_ns
  thread=$(sound_thread) || { note "no sound thread in the game"; echo "99 99 999"; return; }
  ns0=$(thread_ns "$thread") sw0=$(thread_switches "$thread") t0=$(now)
  read -r cpu cpu_ns <<<"$(cpu_percent "$game")"
  ns1=$(thread_ns "$thread") sw1=$(thread_switches "$thread") t1=$(now)
  awk -v c="$cpu_ns" -v n="$((ns1 - ns0))" -v s="$((sw1 - sw0))" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.3f %.4f %.2f\n", c, 100 * n / 1e9 / (t1 - t0), s / (t1 - t0) }'
}

start_game
note "sound at rest: the menu"
read -r cpu thread_cpu wakeups <<<"$(sound_idle_figures)"
echo "sound_rest_menu=$cpu $thread_cpu $wakeups"
xdotool mousemove --window "$window" 576 412 click 1
sleep 0.5
xdotool windowfocus --sync "$window" key p
sleep 1
note "sound at rest: paused"
read -r cpu thread_cpu wakeups <<<"$(sound_idle_figures)"
echo "sound_rest_paused=$cpu $thread_cpu $wakeups"
xdotool key p key m
sleep 1
note "sound at rest: muted, playing"
read -r cpu thread_cpu wakeups <<<"$(sound_idle_figures)"
echo "sound_rest_muted=$cpu $thread_cpu $wakeups"
xdotool key m keydown Up keydown z keydown x
sleep 1
note "sound playing: its thread"
read -r cpu thread_cpu wakeups <<<"$(sound_idle_figures)"
echo "sound_playing_thread=$thread_cpu $wakeups"
xdotool keyup Up keyup z keyup x
stop_game

# Two CPU-bound processes beside the game, as a busy machine would have.
burners=()
start_burners() {
  local i
  for i in 1 2; do
    (while :; do :; done) &
    burners+=("$!")
    pids+=("$!")
  done
}
stop_burners() {
  local burner
  for burner in "${burners[@]}"; do kill "$burner" 2>/dev/null || true; done
  burners=()
}

# Records the bench's sink into the file given; sets recorder.
start_sink_recording() {
  parec --server="$PULSE_SERVER" -d bench.monitor --raw --format=s16le --channels=1 --rate=48000 \
    --latency-msec=10 >"$1" &
  recorder=$!
  pids+=("$recorder")
  for ((i = 0; i < 100; ++i)); do
    [[ -s "$1" ]] && break
    sleep 0.05
  done
}

# The wall-clock time of a recording's first sample, or a little later, never
# earlier: the file holds at most what was made up to a look. Latencies taken
# from it can only come out long.
recording_start() {
  local look size seen best=""
  for ((look = 0; look < 40; ++look)); do
    size=$(stat -c %s "$1")
    seen=$(now)
    best=$(awk -v t="$seen" -v s="$size" -v b="$best" 'BEGIN { v = t - s / 96000; printf "%.6f", (b == "" || v < b) ? v : b }')
    sleep 0.01
  done
  echo "$best"
}

busy_seconds=60
busy_games=3
note "sound in busy play, $busy_seconds s recorded beside two CPU-bound processes"
start_burners
busy_recording="$work/busy.raw"
start_sink_recording "$busy_recording"
for ((round = 0; round < busy_games; ++round)); do
  start_game
  xdotool mousemove --window "$window" 576 412 click 1
  sleep 0.3
  xdotool windowfocus --sync "$window" keydown Up keydown z keydown x
  sleep $((busy_seconds / busy_games))
  xdotool keyup Up keyup z keyup x
  # What sounds then ends before the game does: no sound cut off by the end.
  sleep 2.5
  stop_game
done
kill "$recorder"
read -r dropouts sounding gaps <<<"$("$bin/sound_recording" dropouts "$busy_recording")"
echo "sound_busy_dropouts=$dropouts"
echo "sound_busy_sounding_s=$sounding"
echo "sound_busy_gaps_ms=${gaps:--}"

# From a key press to the shot heard: Z alone after silence, and Z while a
# bomb's whistle plays, in turns, beside the same two processes.
key_presses=24
note "sound: key to first sound, $key_presses presses"
key_recording="$work/keys.raw"
start_sink_recording "$key_recording"
key_start=$(recording_start "$key_recording")
start_game
xdotool mousemove --window "$window" 576 412 click 1
sleep 1
xdotool windowfocus --sync "$window"
latencies=()
for ((press = 0; press < key_presses; ++press)); do
  if ((press % 2 == 1)); then
    xdotool key x
    sleep 0.1
  else
    sleep 0.5
  fi
  pressed=$(now)
  xdotool keydown z
  sleep 0.1
  xdotool keyup z
  # The shot crosses the field in 1.84 s; the next one leaves only after it.
  sleep 2.2
  from=$(awk -v p="$pressed" -v s="$key_start" 'BEGIN { printf "%.4f", p - s - 0.05 }')
  onset=$("$bin/sound_recording" onset "$key_recording" "$from" "$(awk -v f="$from" 'BEGIN { print f + 0.5 }')" shot)
  [[ "$onset" == none ]] && continue
  latency=$(awk -v o="$onset" -v s="$key_start" -v p="$pressed" 'BEGIN { printf "%.2f", (s + o - p) * 1000 }')
  # A shot still in flight holds the new one back: what is heard then is not this press's.
  awk -v l="$latency" 'BEGIN { exit !(l >= 0 && l <= 200) }' && latencies+=("$latency:$((press % 2))")
done
kill "$recorder"
stop_game
stop_burners
percentile() { sort -n | awk -v p="$1" '{ v[NR] = $1 } END { i = int((NR - 1) * p + 0.5) + 1; print (NR ? v[i] : 0) }'; }
all=$(printf '%s\n' "${latencies[@]}" | cut -d: -f1)
echo "sound_key_ms_median=$(percentile 0.5 <<<"$all")"
echo "sound_key_ms_p99=$(percentile 0.99 <<<"$all")"
echo "sound_key_count=${#latencies[@]} of $key_presses"
echo "sound_key_rest_ms_median=$(printf '%s\n' "${latencies[@]}" | grep ':0$' | cut -d: -f1 | percentile 0.5)"
echo "sound_key_playing_ms_median=$(printf '%s\n' "${latencies[@]}" | grep ':1$' | cut -d: -f1 | percentile 0.5)"

# Tick pacing, from inside the real window.
note "tick pacing"
pacing=$("$bin/tick_pacing")
read -r pace_median pace_p99 pace_max pace_count <<<"$pacing"
echo "tick_interval_median_ms=$pace_median"
echo "tick_interval_p99_ms=$pace_p99"
echo "tick_interval_max_ms=$pace_max"
echo "tick_intervals=$pace_count"

# A paused game with a pad plugged in (SDL's virtual one, so in the real
# window of a program of its own) and with none.
note "paused, with a pad and without"
read -r paused_pad_cpu paused_pad_wakeups paused_cpu paused_wakeups <<<"$(SDL_AUDIODRIVER=dummy "$bin/paused_pad_cost")"
echo "paused_pad_cpu=$paused_pad_cpu"
echo "paused_pad_wakeups=$paused_pad_wakeups"
echo "paused_no_pad_cpu=$paused_cpu"
echo "paused_no_pad_wakeups=$paused_wakeups"

# The picture shown twice its size. Each X server started here is its own,
# with a screen of the size given; a window manager makes fullscreen possible.

# Starts a virtual X server; sets x_display and x_server (its pid).
start_x_server() {
  local ready="$work/display-$RANDOM" tries=200
  : >"$ready"
  Xvfb -displayfd 3 -screen 0 "$1x24" -noreset -nolisten tcp 3>"$ready" 2>/dev/null &
  x_server=$!
  pids+=("$x_server")
  # It writes its display number once it takes clients.
  until [[ "$(wc -l <"$ready")" -ge 1 ]]; do
    ((tries-- > 0)) || { note "no X server came up"; exit 1; }
    sleep 0.05
  done
  x_display=:$(head -n 1 "$ready")
}

start_window_manager() {
  local tries=200
  # Its log goes to a home of this run, not the real one.
  DISPLAY=$1 HOME=$work XDG_CACHE_HOME=$work/cache openbox --sm-disable >/dev/null 2>&1 &
  pids+=("$!")
  managers+=("$!")
  until DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((tries-- > 0)) || { note "no window manager came up"; exit 1; }
    sleep 0.05
  done
}

# Starts a fresh copy of the game on the game's server with the scaling,
# options and settings of the measurement, muted like the game at 1x, waits
# for its window to show at its size and focuses it: sets game and window.
start_scaled_game() {
  mkdir -p "$work/config-$prefix/tarvolix"
  printf '%s\n' "${settings[@]}" >"$work/config-$prefix/tarvolix/tarvolix.conf"
  env DISPLAY="$game_display" XDG_CONFIG_HOME="$work/config-$prefix" "${scaling[@]}" "$(fresh_copy)" \
    --mute "${options[@]}" &
  game=$!
  pids+=("$game")
  window=$(DISPLAY=$game_display first_window --all --pid "$game" --name '^Tarvolix$')
  local tries=200
  until [[ "$(DISPLAY=$game_display xwininfo -id "$window" | awk '/^ *Width:/ { print $2 }')" == "$shown_width" ]]; do
    ((tries-- > 0)) || { note "the game's window never became $shown_width pixels wide"; exit 1; }
    sleep 0.05
  done
  DISPLAY=$game_display xdotool windowfocus --sync "$window"
  sleep "$settle_seconds"
}

# Where canvas coordinate $2 is shown on an axis starting at $1.
shown_at() { awk -v start="$1" -v canvas="$2" -v scale="$scale" 'BEGIN { printf "%d", start + scale * canvas }'; }

# As measure_play, with Play and the status line where the field is shown.
measure_scaled_play() {
  local lives_before lives_after
  DISPLAY=$game_display xdotool mousemove --window "$window" "$(shown_at "$field_x" 576)" "$(shown_at "$field_y" 412)" \
    click 1
  sleep 0.3
  DISPLAY=$game_display xdotool windowfocus --sync "$window" keydown Up keydown z keydown x
  sleep 1
  lives_before=$(DISPLAY=$game_display "$bin/window_probe" lives-mark "$window" "$field_x" "$field_y" "$scale")
  scaled=$(cpu_percent "$game" "$floor" "$game_server" "$floor_server")
  lives_after=$(DISPLAY=$game_display "$bin/window_probe" lives-mark "$window" "$field_x" "$field_y" "$scale")
  DISPLAY=$game_display xdotool keyup Up keyup z keyup x
  [[ "$lives_before" == "$lives_after" ]]
}

# Measures the game playing and the floor beside it, both at the same scale,
# and prints the figures named PREFIX_...
#   measure_scaled PREFIX WIDTHxHEIGHT window|fullscreen|zoom2|fill
measure_scaled() {
  prefix=$1
  local screen=$2 mode=$3 screen_width screen_height
  IFS=x read -r screen_width screen_height <<<"$screen"
  managers=()
  start_x_server "$screen"
  game_display=$x_display game_server=$x_server
  start_x_server "$screen"
  floor_display=$x_display floor_server=$x_server
  settings=("[sound]" "muted=true")
  case $mode in
    fullscreen)
      start_window_manager "$game_display"
      start_window_manager "$floor_display"
      scaling=() options=(--fullscreen) floor_options=(--fullscreen)
      scale=$((screen_width / 632 < screen_height / 446 ? screen_width / 632 : screen_height / 446))
      field_x=$(((screen_width - 632 * scale) / 2)) field_y=$(((screen_height - 446 * scale) / 2))
      shown_width=$screen_width
      ;;
    fill)
      # The largest size of the canvas's shape that fits, centred.
      start_window_manager "$game_display"
      start_window_manager "$floor_display"
      scaling=() options=(--fullscreen) floor_options=(--fill)
      settings+=("[display]" "fullscreen=true" "fullscreen_scale=fill")
      scale=$(awk -v w="$screen_width" -v h="$screen_height" 'BEGIN { s = w / 632; if (h / 446 < s) s = h / 446; print s }')
      field_x=$(awk -v w="$screen_width" -v s="$scale" 'BEGIN { printf "%d", (w - int(632 * s)) / 2 }')
      field_y=$(awk -v h="$screen_height" -v s="$scale" 'BEGIN { printf "%d", (h - int(446 * s)) / 2 }')
      shown_width=$screen_width
      ;;
    zoom2)
      scaling=() options=() floor_options=(--zoom 2)
      settings+=("[display]" "window_scale=2")
      scale=2 field_x=0 field_y=0 shown_width=$((632 * scale))
      ;;
    *)
      scaling=(QT_SCALE_FACTOR=2) options=() floor_options=()
      scale=2 field_x=0 field_y=0 shown_width=$((632 * scale))
      ;;
  esac
  env DISPLAY="$floor_display" "${scaling[@]}" "$bin/paint_floor" "${floor_options[@]}" &
  floor=$!
  pids+=("$floor")
  local attempt survived=no
  for ((attempt = 1; attempt <= play_attempts; ++attempt)); do
    start_scaled_game
    note "$prefix: playing at scale $scale, attempt $attempt"
    if measure_scaled_play; then
      survived=yes
      break
    fi
    note "$prefix: the ship was hit during the measurement"
    stop_game
  done
  read -r cpu cpu_ns floor_cpu floor_cpu_ns server_cpu server_cpu_ns floor_server_cpu floor_server_cpu_ns <<<"$scaled"
  echo "${prefix}_scale=$scale"
  echo "${prefix}_play_cpu=$cpu"
  echo "${prefix}_play_cpu_schedstat=$cpu_ns"
  echo "${prefix}_floor_cpu=$floor_cpu"
  echo "${prefix}_floor_cpu_schedstat=$floor_cpu_ns"
  echo "${prefix}_play_xserver_cpu=$server_cpu"
  echo "${prefix}_play_xserver_cpu_schedstat=$server_cpu_ns"
  echo "${prefix}_floor_xserver_cpu=$floor_server_cpu"
  echo "${prefix}_floor_xserver_cpu_schedstat=$floor_server_cpu_ns"
  echo "${prefix}_play_ship_survived=$survived"
  # Everything this measurement started, clients before their servers.
  if [[ "$survived" == yes ]]; then stop_game; fi
  local pid
  for pid in "$floor" "${managers[@]}" "$game_server" "$floor_server"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

measure_scaled scale2 1920x1200 window
measure_scaled fullscreen 1920x1200 fullscreen
measure_scaled zoom2 1920x1080 zoom2
measure_scaled fill 1366x768 fill
