#!/bin/bash
# The program installed under a prefix that belongs to root (as /usr does),
# played to its end by an unprivileged player, where the ranking must go:
#   data_folder     the player's own data folder, made with mode 0700 on the
#                   first start; a new high score saved there; nothing written
#                   beside the installed program; no warning box
#   read_only       a "High.rcd" the player may not write: the save is
#                   reported in a warning box and the file is left alone
#   shared_ranking  a "High.rcd" the player may write, beside the program in a
#                   folder the player cannot write: rewritten in place, its
#                   tail kept, no warning box, no data folder made
#   var_ranking     the same for /var/games/tarvolix/High.rcd, root:games
#                   0664, the player in group games; /var is overlaid in a
#                   mount namespace of the program's own, so the machine's
#                   /var is never touched
#   root            root, who may write the program's folder, runs it: the
#                   ranking goes to root's own data folder, nothing is made
#                   beside the installed program
# Usage: installed_game_test.sh <tarvolix> <send_wm_delete> <window_pixels> <cmake> <build dir> <case>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

cmake_command=$4
build_dir=$5
case_name=$6

# Tests run as root; the player is the unprivileged user nobody.
readonly PLAYER_ID=65534
readonly SKIPPED=77
if ((EUID != 0)); then
  echo "SKIP: needs root to play as an unprivileged user"
  exit "$SKIPPED"
fi

# A prefix the player can read and run but not write, like /usr.
new_folder
chmod 0755 "$folder"
prefix="$folder/usr"
"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null
games="$prefix/games"
installed="$games/tarvolix"

# The player's home, the player's own. The virtual X server takes only
# clients that show its cookie, kept by xvfb-run in a file only root can
# read: the player gets a copy of its own to show.
new_folder
home="$folder"
mkdir -m 0700 "$home/runtime"
cp "$XAUTHORITY" "$home/.Xauthority"
chown -R "$PLAYER_ID:$PLAYER_ID" "$home"
data_folder="$home/.local/share/tarvolix"
ranking="$data_folder/High.rcd"

# The environment the installed program runs in: clean, with no XDG_DATA_HOME
# (the default ~/.local/share applies).
program_environment() {
  local sanitizers=()
  [[ -n "${ASAN_OPTIONS:-}" ]] && sanitizers+=("ASAN_OPTIONS=$ASAN_OPTIONS")
  [[ -n "${UBSAN_OPTIONS:-}" ]] && sanitizers+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
  program_env=(env -i HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$home/.Xauthority"
    XDG_RUNTIME_DIR="$home/runtime" PATH=/usr/bin:/bin LANG=C.UTF-8 "${sanitizers[@]}")
}

# The player's supplementary groups, and a command the player's program is
# started through (it runs as root and ends by running its arguments).
player_groups=(--clear-groups)
started_through=()

# Starts the installed program as the player. Sets $pid.
start_as_player() {
  program_environment
  (cd "$home" && exec "${started_through[@]}" setpriv --reuid="$PLAYER_ID" --regid="$PLAYER_ID" \
    "${player_groups[@]}" "${program_env[@]}" "$installed") &
  pid=$!
  started_pids+=("$pid")
}

write_player_table() {
  local file=$1
  shift
  write_table "$file" "$@"
  chown "$PLAYER_ID:$PLAYER_ID" "$file"
}

make_data_folder() {
  mkdir -p "$data_folder"
  chown -R "$PLAYER_ID:$PLAYER_ID" "$home/.local"
  chmod 0700 "$data_folder"
}

# No message box comes up within the seconds given.
no_box_for() {
  local pid=$1 main=$2 seconds=$3 deadline
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  while (($(date +%s%N) < deadline)); do
    [[ -z "$(box_of "$pid" "$main")" ]] || fail "a message box came up"
    sleep 0.1
  done
}

# Plays a game to its end and answers the new-high-score box. Sets $window.
play_to_a_new_high_score() {
  window=$(main_window_of "$pid")
  no_box_for "$pid" "$window" 1
  start_game "$window"
  dive_until_game_over "$window" 120
  local box
  box=$(wait_box "$pid" "$window" 30)
  answer_box "$box" Return
  box_gone() { [[ "$(box_of "$pid" "$window")" != "$box" ]]; }
  wait_until 30 "the new-high-score box closing" box_gone
  echo "a game played to its end; the new-high-score box answered"
}

close_program() {
  "$send_wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
  wait_exit "$pid" 30 || fail "the program still runs 30 s after its window was closed"
  [[ "$exit_status" -eq 0 ]] || fail "the program ended with status $exit_status"
}

# The names in a folder, sorted, on one line.
names_in() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' '; }

nothing_beside_the_program() {
  [[ "$(names_in "$games")" == "tarvolix " ]] || fail "written beside the installed program: $(names_in "$games")"
}

after_the_game=$(table_hex 0 -1 -1 -1 -1 -1 -1 -1 -1 -1)
ranking_holds() { [[ "$(file_hex "$1")" == "$2" ]]; }

case "$case_name" in
data_folder)
  start_as_player
  window=$(main_window_of "$pid")
  no_box_for "$pid" "$window" 1
  [[ -f "$ranking" ]] || fail "no ranking in the player's data folder $data_folder"
  [[ "$(stat -c '%a %u' "$data_folder")" == "700 $PLAYER_ID" ]] ||
    fail "the data folder is $(stat -c '%a, owner %u' "$data_folder"), not 700 and the player's"
  [[ "$(file_hex "$ranking")" == "$(table_hex 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000)" ]] ||
    fail "the new ranking holds $(file_hex "$ranking")"
  nothing_beside_the_program
  close_program
  echo "first start: $ranking made with ten 1000s, its folder mode 700; nothing beside the program"

  write_player_table "$ranking" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
  start_as_player
  play_to_a_new_high_score
  wait_until 30 "the ranking holding 0 and nine -1" ranking_holds "$ranking" "$after_the_game"
  no_box_for "$pid" "$window" 2
  nothing_beside_the_program
  close_program
  echo "the new high score saved in the player's data folder; no warning box; nothing beside the program"
  ;;
read_only)
  make_data_folder
  write_player_table "$ranking" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
  chmod 0444 "$ranking"
  before=$(file_identity "$ranking")
  start_as_player
  play_to_a_new_high_score
  warning=$(wait_box "$pid" "$window" 30)
  [[ "$(file_identity "$ranking")" == "$before" ]] || fail "the read-only ranking was changed"
  [[ "$(names_in "$data_folder")" == "High.rcd " ]] || fail "left in the data folder: $(names_in "$data_folder")"
  answer_box "$warning" Return
  close_program
  echo "the read-only ranking: a warning box, the file untouched"
  ;;
shared_ranking)
  shared="$games/High.rcd"
  write_player_table "$shared" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
  tail_hex=$(head -c 100 /dev/urandom | tee -a "$shared" | od -An -tx1 -v | tr -d ' \n')
  inode=$(stat -c %i "$shared")
  start_as_player
  play_to_a_new_high_score
  wait_until 30 "the shared ranking holding 0 and nine -1" ranking_holds "$shared" "$after_the_game$tail_hex"
  no_box_for "$pid" "$window" 2
  [[ "$(stat -c %i "$shared")" == "$inode" ]] || fail "the shared ranking was replaced, not written over"
  [[ "$(names_in "$games")" == "High.rcd tarvolix " ]] || fail "left beside the program: $(names_in "$games")"
  [[ ! -e "$home/.local" ]] || fail "a data folder was made: $(find "$home/.local")"
  close_program
  echo "the shared ranking rewritten in place, its tail kept; no warning box; no data folder"
  ;;
var_ranking)
  # The machine's /var, with the shared ranking laid over it for the program alone.
  games_group=$(getent group games | cut -d: -f3) || fail "no group games"
  new_folder
  overlay=$folder
  mkdir -p "$overlay/upper/games/tarvolix" "$overlay/work"
  shared="$overlay/upper/games/tarvolix/High.rcd"
  write_table "$shared" -1 -1 -1 -1 -1 -1 -1 -1 -1 -1
  tail_hex=$(head -c 100 /dev/urandom | tee -a "$shared" | od -An -tx1 -v | tr -d ' \n')
  chown root:games "$shared"
  chmod 0664 "$shared"
  inode=$(stat -c %i "$shared")
  started_through=(unshare --mount --propagation private -- sh -c
    "mount -t overlay overlay -o lowerdir=/var,upperdir=$overlay/upper,workdir=$overlay/work /var && exec \"\$@\"" sh)
  "${started_through[@]}" true 2>/dev/null || {
    echo "SKIP: no mount namespace with /var overlaid here"
    exit "$SKIPPED"
  }
  player_groups=(--groups="$games_group")
  start_as_player
  play_to_a_new_high_score
  wait_until 30 "the shared ranking holding 0 and nine -1" ranking_holds "$shared" "$after_the_game$tail_hex"
  no_box_for "$pid" "$window" 2
  [[ "$(stat -c %i "$shared")" == "$inode" ]] || fail "the shared ranking was replaced, not written over"
  [[ "$(stat -c '%a %U %G' "$shared")" == "664 root games" ]] ||
    fail "the shared ranking is now $(stat -c '%a %U %G' "$shared")"
  nothing_beside_the_program
  [[ ! -e "$home/.local" ]] || fail "a data folder was made: $(find "$home/.local")"
  close_program
  echo "/var/games/tarvolix/High.rcd rewritten in place, its tail kept; no warning box; no data folder"
  ;;
root)
  chown -R root:root "$home"
  program_environment
  (cd "$home" && exec "${program_env[@]}" "$installed") &
  pid=$!
  started_pids+=("$pid")
  window=$(main_window_of "$pid")
  no_box_for "$pid" "$window" 1
  [[ -f "$ranking" ]] || fail "no ranking in root's data folder $data_folder"
  [[ "$(stat -c '%a %u' "$data_folder")" == "700 0" ]] ||
    fail "the data folder is $(stat -c '%a, owner %u' "$data_folder"), not 700 and root's"
  nothing_beside_the_program
  close_program
  echo "run by root: $ranking made, its folder mode 700; nothing beside the program"
  ;;
*)
  fail "no case \"$case_name\""
  ;;
esac
