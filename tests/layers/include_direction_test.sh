#!/bin/bash
# The layers hold: play/, replay/, scores/, sound/, assets/ and files/ know
# neither the toolkit nor SDL nor the window, play/ lies below replay/, which
# records and plays back a game from outside it, and files/ lies below all of
# them; inside game/ each room includes only the rooms below it, and the parts
# built without the toolkit include none of it.
#
# Usage: include_direction_test.sh <source root>
set -uo pipefail

root=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The files of a folder (not its subfolders) or of a list of files.
sources_in() { find "$@" -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) | sort; }

# Every quoted and angled include of a file, one per line.
includes_of() { sed -n 's/^#include [<"]\([^">]*\)[">].*/\1/p' "$1"; }

# No include of the toolkit or SDL.
check_toolkit_free() {
  local file include
  for file in "$@"; do
    while read -r include; do
      case $include in
        Q* | SDL* | */SDL*) fail "${file#"$root"/} includes <$include>: it must build without the toolkit and SDL" ;;
      esac
    done < <(includes_of "$file")
  done
}

# Neither the toolkit, nor SDL, nor anything of the window.
check_below_the_window() {
  check_toolkit_free "$@"
  local file include
  for file in "$@"; do
    while read -r include; do
      case $include in
        base/* | present/* | menu/* | input/* | audio/* | sdl/* | replays/*) fail "${file#"$root"/} includes \"$include\" from the window" ;;
      esac
      grep -qx "$include" <<<"$wiring_headers" && fail "${file#"$root"/} includes \"$include\" from the window"
    done < <(includes_of "$file")
  done
}

# The headers of the wiring room game/ itself, which no room may include.
wiring_headers=$(cd "$root/game" && ls ./*.h ./*.h.in 2>/dev/null | sed 's|^\./||; s|\.in$||' | sed 's|version.h$|tarvolix_version.h|')

# A room's files may include the rooms named after it, and no other room.
check_room() {
  local room=$1
  shift
  local allowed=" $room $* "
  local file include prefix
  for file in $(sources_in "$root/game/$room"); do
    while read -r include; do
      if [[ $include == */* ]]; then
        prefix=${include%%/*}
        case $prefix in
          base | present | menu | input | audio | sdl | replays)
            [[ $allowed == *" $prefix "* ]] || fail "${file#"$root"/} includes \"$include\": $room may not reach $prefix" ;;
        esac
      elif grep -qx "$include" <<<"$wiring_headers"; then
        fail "${file#"$root"/} includes \"$include\": the window's wiring lies above every room"
      fi
    done < <(includes_of "$file")
  done
}

# The files given include no header of the room, which lies above them.
check_below() {
  local room=$1
  shift
  local room_headers file include
  room_headers=$(cd "$root/$room" && ls ./*.h | sed 's|^\./||')
  for file in "$@"; do
    while read -r include; do
      grep -qx "$include" <<<"$room_headers" && fail "${file#"$root"/} includes \"$include\" from $room/"
    done < <(includes_of "$file")
  done
}

check_below_the_window $(sources_in "$root/play" "$root/replay" "$root/scores" "$root/sound" "$root/assets" \
  "$root/files")
# play/ knows nothing of the recording and the playing back that wrap it.
check_below replay $(sources_in "$root/play")
# files/ knows nothing of those who read and write files through it.
for room in play replay scores sound assets; do
  check_below "$room" $(sources_in "$root/files")
done
check_toolkit_free "$root/game/input/held_controls.h" "$root/game/input/held_controls.cpp" \
  "$root/game/audio/tick_sounds.h" "$root/game/audio/tick_sounds.cpp"

check_room base
check_room sdl
check_room present
check_room menu present
check_room input sdl
check_room audio sdl
check_room replays base present menu input audio

if ((failures > 0)); then
  echo "$failures include(s) go the wrong way" >&2
  exit 1
fi
echo "every include goes down"
