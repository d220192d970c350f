# shellcheck shell=bash
# shellcheck disable=SC2034  # the variables set here are for the scripts that source it
# Shared by the scripts that play the real program as a player would: each
# runs on a virtual X server of its own, starts copies of the program in
# temporary folders, clicks, holds keys through XTEST (so the server's own
# auto-repeat applies) and reads back what the windows show.
#
# A script sources this file with its arguments, which are always
#   <tarvolix> <send_wm_delete> <window_pixels>
# and then has: $program, $send_wm_delete, $window_pixels and the functions below.
# A script that needs another screen than 1400 x 1000 sets screen_size (for
# example "1920x1200") before sourcing this file.
# Everything started here is ended, and every folder made here removed, when
# the script exits, also on failure.

if [[ -z "${TARVOLIX_ON_OWN_DISPLAY:-}" ]]; then
  # A display number of its own, so that scripts run side by side do not race
  # for the same one; -noreset keeps the server steady between clients.
  TARVOLIX_ON_OWN_DISPLAY=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) \
    -s "-screen 0 ${screen_size:-1400x1000}x24 -noreset" "$0" "$@"
fi

set -euo pipefail
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

program=$1
send_wm_delete=$2
window_pixels=$3

# Client-area places of the window's parts.
readonly PLAY_X=576 PLAY_Y=412     # middle of "Play": picMain at (8, 8), the button at (528, 392), 81 x 25
readonly EXIT_X=48 EXIT_Y=412      # middle of "Exit": at (0, 392) in picMain
readonly BANNER=(230 240 190 35)   # where "GAME OVER" is printed
readonly WHITE=ffffff
# The banner's letters make about 1760 white pixels; the targets on the field
# bring fewer than 100 into that box.
readonly BANNER_WHITE_MIN=1000
readonly SHIP_START="50 50"
# "PAUSED", centred over the field above where "GAME OVER" is printed. The
# word brings about 2900 white pixels; the field alone brought up to about
# 200 there (the ship, rockets, stars) in a game played to its end.
readonly PAUSED_WORDS=(200 178 232 56)
readonly PAUSED_WHITE_MIN=1500

started_pids=()
made_folders=()
held_keys=()

# The player's settings and data of this session only, never the real ones.
players_home=$(mktemp -d "${TMPDIR:-/tmp}/tarvolix-player-XXXXXX")
made_folders+=("$players_home")
export XDG_CONFIG_HOME="$players_home/config" XDG_DATA_HOME="$players_home/data"
# Sound through SDL's silent driver, so no test plays on this machine's speakers
# (a test of the sound itself chooses its own).
export SDL_AUDIODRIVER=dummy

cleanup() {
  local key pid
  for key in "${held_keys[@]}"; do xdotool keyup "$key" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      # A sound server a test stopped (SIGSTOP) answers SIGTERM only once it runs again.
      kill -CONT "$pid" 2>/dev/null || true
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if ((${#made_folders[@]} > 0)); then rm -rf "${made_folders[@]}"; fi
}
trap cleanup EXIT
# A test run that is stopped still cleans up.
trap 'exit 143' TERM INT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

now() { date +%s.%N; }

# Makes an empty folder, removed at the end, and sets $folder to it.
new_folder() {
  folder=$(mktemp -d "${TMPDIR:-/tmp}/tarvolix-flow-XXXXXX")
  made_folders+=("$folder")
}

# The file that marks the program's folder as a build tree; a copy keeps it,
# so the copy makes its ranking beside itself as the built program does.
readonly BUILD_TREE_MARKER=tarvolix.build-tree

# Copies the program into the folder (once) as a build tree's, and starts it
# there with the options given after the folder. Sets $pid.
start_program() {
  local folder=$1
  shift
  if [[ ! -x "$folder/tarvolix" ]]; then
    cp "$program" "$folder/tarvolix"
    cp "$(dirname "$program")/$BUILD_TREE_MARKER" "$folder/"
  fi
  (cd "$folder" && exec ./tarvolix "$@") &
  pid=$!
  started_pids+=("$pid")
}

# Windows come and go while a search walks the server's tree (a box closing,
# a window manager's frame): xdotool then fails with an X error (BadWindow,
# BadDrawable) about a window that is gone. Such a search is made again, up
# to SEARCH_SECONDS; prints the windows found, one a line, nothing for none.
readonly SEARCH_SECONDS=30
search_windows() {
  local errors found deadline
  errors=$(mktemp "$players_home/search-XXXXXX")
  deadline=$(($(date +%s) + SEARCH_SECONDS))
  while :; do
    found=$(xdotool search "$@" 2>"$errors") || true
    grep -q 'X Error' "$errors" || break
    (($(date +%s) < deadline)) || fail "searching the windows failed for $SEARCH_SECONDS s: $(head -n 1 "$errors")"
    sleep 0.05
  done
  rm -f "$errors"
  if [[ -n "$found" ]]; then echo "$found"; fi
}

# Waits up to the seconds given for a window the search (xdotool search's
# options) finds, and prints the first; fails naming what was awaited.
wait_window() {
  local seconds=$1 what=$2 deadline window
  shift 2
  deadline=$(($(date +%s) + seconds))
  until window=$(search_windows "$@" | head -n 1) && [[ -n "$window" ]]; do
    (($(date +%s) < deadline)) || fail "$what: not within $seconds s"
    sleep 0.05
  done
  echo "$window"
}

# The program's main window once it is on screen (its message boxes share its
# title, so this must run before any box can appear).
main_window_of() {
  local pid=$1
  wait_window 60 "a window titled Tarvolix of process $pid" --all --onlyvisible --pid "$pid" --name '^Tarvolix$'
}

# A visible window of the process titled "Tarvolix" other than its main
# window: a message box. Prints nothing when there is none.
box_of() {
  local pid=$1 main=$2
  search_windows --all --onlyvisible --pid "$pid" --name '^Tarvolix$' | grep -vx "$main" | tail -n 1 || true
}

# Waits up to the seconds given for a message box of the process.
wait_box() {
  local pid=$1 main=$2 seconds=$3 box deadline
  deadline=$(($(date +%s) + seconds))
  while (($(date +%s) < deadline)); do
    box=$(box_of "$pid" "$main")
    if [[ -n "$box" ]]; then
      echo "$box"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "process $pid ended while a message box was awaited"
    sleep 0.05
  done
  fail "no message box within $seconds s"
}

# Answers a box the way a player does: focus it, press a key.
answer_box() {
  local box=$1 key=$2
  xdotool windowfocus --sync "$box"
  xdotool key "$key"
}

focus() { xdotool windowfocus --sync "$1"; }

click_at() {
  local window=$1 x=$2 y=$3
  # No --sync: it waits for the pointer to move, forever when it is there
  # already. The server handles XTEST's motion before the click anyway.
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

key_down() {
  xdotool keydown "$1"
  held_keys+=("$1")
}

key_up() { xdotool keyup "$1"; }

# A window manager, for what only one does: fullscreen windows, for one. It
# keeps its log in the session's home, not the real one.
start_window_manager() {
  HOME=$players_home XDG_CACHE_HOME=$players_home/cache openbox --sm-disable >/dev/null 2>&1 &
  started_pids+=("$!")
  wait_until 30 "the window manager up" window_manager_up
}

# A compliant window manager names its check window on the root window.
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Set to (at <x> <y> <k>) while the canvas is shown k times enlarged at (x, y)
# of the window: the readings below then take canvas coordinates there.
field_view=()

pixels() {
  local window=$1
  shift
  "$window_pixels" "$window" "${field_view[@]}" "$@"
}

ship_at() { pixels "$1" ship; }

banner_white() { pixels "$1" count "${BANNER[@]}" "$WHITE"; }

game_over_shows() { (($(banner_white "$1") >= BANNER_WHITE_MIN)) && [[ "$(ship_at "$1")" == none ]]; }

paused_shows() { (($(pixels "$1" count "${PAUSED_WORDS[@]}" "$WHITE") >= PAUSED_WHITE_MIN)); }

not_paused() { ! paused_shows "$1"; }

# Runs the command every 50 ms until it succeeds; fails after the seconds given.
# The seconds are a deadline for a failure, never a measure: what takes about
# a second here is given 30 s, so that a sanitized build on a busy machine
# still makes it; a whole game is given 120 s.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    (($(date +%s%N) < deadline)) || fail "$what: not within $seconds s"
    sleep 0.05
  done
}

# Prints the digest of a region of the window once its picture has settled:
# at least the given pixels not black and the same digest in two readings
# 0.2 s apart. A window just mapped may not have painted yet, and a picture
# read then is never seen again.
settled_digest() {
  local window=$1 min_not_black=$2 deadline first second
  shift 2
  deadline=$(($(date +%s) + 30))
  while :; do
    first=$(pixels "$window" digest "$@")
    sleep 0.2
    second=$(pixels "$window" digest "$@")
    if [[ "$first" == "$second" ]] && (($(pixels "$window" nonblack "$@") >= min_not_black)); then
      echo "$second"
      return 0
    fi
    (($(date +%s) < deadline)) || fail "the picture at ($*) settled: not within 30 s"
  done
}

# The menu's pictures and texts bring several thousand pixels that are not
# black into any of the regions the scripts compare; an unpainted window none.
readonly MENU_NOT_BLACK_MIN=2000
# The menu's left part: titles, score-table picture, key help. The ranking and
# the buttons beside it change with the game and the focus.
readonly MENU_LEFT=(8 8 232 380)

ship_is_at() { [[ "$(ship_at "$1")" == "$2" ]]; }

# Play, then the ship at its start: the game runs.
start_game() {
  local window=$1
  click_at "$window" "$PLAY_X" "$PLAY_Y"
  wait_until 30 "ship at its start after Play" ship_is_at "$window" "$SHIP_START"
}

# "LIVES: n" in the status line under the field: the number changes with each
# life lost but the last (the game ends before the line is drawn again).
readonly LIVES_TEXT=(150 430 88 16)

# Holds Down until "GAME OVER" shows and counts the lives lost on the way, in
# two ways, so that a busy machine that reads the window seldom still sees
# them: with Down held the ship only sinks, so a ship seen higher than before
# (or again after being gone) has come back for a new life; and a ship seen
# after a new picture of the lives left flies a new life (the field changes as
# the game ends, so a new picture alone proves nothing). The banner ends the
# last life. Sets $lives_lost.
dive_until_game_over() {
  local window=$1 seconds=$2 deadline ship x y last_y=-1 respawns=0 first=1
  local lives last_lives="" lives_changes=0 lives_changed=0
  focus "$window"
  key_down Down
  deadline=$(($(date +%s) + seconds))
  until game_over_shows "$window"; do
    (($(date +%s) < deadline)) || fail "no GAME OVER within $seconds s ($respawns new lives seen)"
    lives=$(pixels "$window" digest "${LIVES_TEXT[@]}")
    [[ -n "$last_lives" && "$lives" != "$last_lives" ]] && lives_changed=1
    last_lives=$lives
    ship=$(ship_at "$window")
    if [[ "$ship" != none ]] && ((lives_changed)); then
      lives_changed=0
      lives_changes=$((lives_changes + 1))
      echo "  a new life, the lives left shown anew"
    fi
    if [[ "$ship" == none ]]; then
      ((last_y < 0)) || echo "  the ship is hit at y $last_y"
      last_y=-1
    else
      read -r x y <<<"$ship"
      if ((first)); then
        first=0
      elif ((y < last_y || last_y == -1)); then
        respawns=$((respawns + 1))
        echo "  the ship is back at ($ship)"
      fi
      last_y=$y
    fi
    # A box of another copy may have taken the focus; the key is still down,
    # so the server's auto-repeat presses it again in the window.
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]] || focus "$window"
    # Losing the focus to another program paused the game: P goes on.
    if paused_shows "$window"; then
      echo "  paused while another window had the focus: P"
      xdotool key p
      wait_until 30 "the game going on after P" not_paused "$window"
    fi
    sleep 0.05
  done
  key_up Down
  lives_lost=$((respawns > lives_changes ? respawns + 1 : lives_changes + 1))
}

# "x y width height" of the window's client area on the screen.
client_place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

has_place() { [[ "$(client_place "$1")" == "$2" ]]; }

# The window at its client place, as a player drags it by its title bar: 300
# pixels left and 200 up, in steps. Sets $dragged to the place it should take.
drag_by_title() {
  local window=$1 x y step
  read -r x y _ <<<"$(client_place "$window")"
  xdotool mousemove $((x + 300)) $((y - 8)) mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5; do
    xdotool mousemove $((x + 300 - 60 * step)) $((y - 8 - 40 * step))
    sleep 0.05
  done
  xdotool mouseup 1
  dragged="$((x - 300)) $((y - 200)) 632 446"
}

# True when the window's whole frame, from its client area and the borders the
# window manager reports around it, has its centre within the pixels given
# (2 unless told) of the screen's centre.
frame_centred() {
  local window=$1 max_off=${2:-2} extents left right top bottom x y w h screen_w screen_h
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  [[ "$extents" == *=* ]] || return 1
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  ((top > 0)) || return 1
  read -r x y w h <<<"$(client_place "$window")"
  read -r screen_w screen_h < <(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
  local off_x=$((2 * (x - left) + w + left + right - screen_w))
  local off_y=$((2 * (y - top) + h + top + bottom - screen_h))
  ((${off_x#-} <= 2 * max_off && ${off_y#-} <= 2 * max_off))
}

# Closes the program's window as the window manager's close box does, and
# waits for the program ($pid) to end.
close_window() {
  "$send_wm_delete" "$1" || fail "could not send WM_DELETE_WINDOW"
  wait_exit "$pid" 30 || fail "the program still runs 30 s after its window was closed"
}

# Waits up to the seconds given for the process to end; sets $exit_status.
wait_exit() {
  local pid=$1 seconds=$2 deadline
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  while kill -0 "$pid" 2>/dev/null; do
    (($(date +%s%N) < deadline)) || return 1
    sleep 0.05
  done
  exit_status=0
  wait "$pid" || exit_status=$?
  return 0
}

# The ranking file's bytes for ten entries: 32-bit little-endian, in hex.
table_hex() {
  local value hex=""
  for value in "$@"; do
    value=$((value & 0xFFFFFFFF))
    hex+=$(printf '%02x%02x%02x%02x' $((value & 255)) $(((value >> 8) & 255)) $(((value >> 16) & 255)) \
      $(((value >> 24) & 255)))
  done
  echo "$hex"
}

write_table() {
  local file=$1
  shift
  local hex
  hex=$(table_hex "$@")
  # shellcheck disable=SC2001  # every pair of hex digits becomes a \xHH escape
  printf '%b' "$(sed 's/../\\x&/g' <<<"$hex")" >"$file"
}

file_hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }

# Bytes, inode and modification time: what "untouched" means.
file_identity() { echo "$(file_hex "$1") $(stat -c '%i %.9Y %s' "$1")"; }
