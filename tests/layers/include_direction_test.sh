#!/bin/bash
# The layers hold: every include of the program's own headers names its room
# from the source root ("play/game.h"), and a room includes only itself and
# the rooms below it, as the table says (the tests and the benchmarks reach
# any room). The rooms below the window, and the
# parts of the window built without the toolkit, include neither Qt nor SDL.
#
# Usage: include_direction_test.sh <source root>
set -uo pipefail

root=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Each room and the rooms it may reach.
declare -A reaches=(
  [files]=""
  [sound]="play"
  [assets]="files"
  [play]="assets files"
  [replay]="play assets files"
  [scores]="files"
  [video]="replay sound play assets files"
  [game/sdl]=""
  [game/base]="play"
  [game/present]="play"
  [game/menu]="game/present scores play"
  [game/input]="game/sdl play"
  [game/audio]="game/sdl sound play"
  [game/keys]="game/base game/present game/menu game/input game/sdl play"
  [game/replays]="game/base game/present game/menu game/input game/audio play replay scores sound video files
                  assets"
  [game]="game/base game/replays game/keys game/present game/menu game/input game/audio game/sdl play replay
          scores sound video files assets"
)
# Built without Qt and SDL (a folder's own files; the tools beside them may use Qt).
toolkit_free=(files sound assets play replay scores video game/input/held_controls game/input/key_choice)
# Headers made by the build, in no room.
generated="tarvolix_version.h"

# The room of a file or an include: game/ has rooms of its own.
room_of() {
  case $1 in
    game/*/*) echo "${1%/*}" | cut -d/ -f1-2 ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

is_toolkit_free() {
  local file=$1 part
  for part in "${toolkit_free[@]}"; do
    [[ $file == "$part".* ]] && return 0
    [[ $file == "$part"/* && ${file#"$part"/} != */* ]] && return 0
  done
  return 1
}

cd "$root" || exit 1
while read -r file; do
  room=$(room_of "$file")
  # A list in the table may run over lines: every run of blanks is one space.
  allowed=$(tr -s '[:space:]' ' ' <<<" $room ${reaches[$room]:-} ")
  while read -r kind include; do
    if [[ $kind == angled ]]; then
      case $include in
        Q* | SDL* | */SDL*) is_toolkit_free "$file" && fail "$file includes <$include>: it is built without Qt and SDL" ;;
      esac
    elif [[ $include != */* ]]; then
      [[ " $generated " == *" $include "* ]] || fail "$file includes \"$include\": name its room from the source root"
    elif [[ $room != tests && $room != bench && $allowed != *" $(room_of "$include") "* ]]; then
      fail "$file includes \"$include\": $room may not reach $(room_of "$include")"
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/quoted \1/p; s/^#include <\([^>]*\)>.*/angled \1/p' "$file")
done < <(find files sound assets play replay scores video game tests bench \( -name '*.h' -o -name '*.cpp' \) | sort)

if ((failures > 0)); then
  echo "$failures include(s) go the wrong way" >&2
  exit 1
fi
echo "every include goes down"
