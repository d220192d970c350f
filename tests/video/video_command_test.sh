#!/bin/bash
# `tarvolix --replay FILE --video OUT [--scale K]` as a player runs it, with no
# display at all: the video is made and nothing else is left anywhere; each
# way it cannot be made ends with its own status and one line that says why,
# and leaves nothing behind; Ctrl+C during the export leaves no file.
# Usage: video_command_test.sh <tarvolix> <write_short_replay>
set -euo pipefail

program=$1
write_short_replay=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolix-video-command-XXXXXX")
exporting=""
cleanup() {
  [[ -n "$exporting" ]] && kill "$exporting" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/program" "$work/home" "$work/here" "$work/taken.mp4"
cp "$program" "$work/program/tarvolix"
"$write_short_replay" "$work/here/short.tvr"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR HOME="$work/home"
  XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache")

# Runs the program in the folder "here" with the arguments; sets $status and $err.
run() {
  status=0
  (cd "$work/here" && "${environment[@]}" "$work/program/tarvolix" "$@" >"$work/out" 2>"$work/err") || status=$?
  err=$(cat "$work/err")
  [[ -s "$work/out" ]] && fail "$* wrote to the standard output: $(cat "$work/out")"
  rm "$work/out" "$work/err"
}

# Nothing but the replay and the files named is in the folder "here", and
# nothing at all in the program's folder or the player's.
left_only() {
  local expected actual
  expected=$(printf '%s\n' short.tvr "$@" | sort)
  actual=$(cd "$work/here" && find . -mindepth 1 -printf '%P\n' | sort)
  [[ "$actual" == "$expected" ]] || fail "the folder holds: $(tr '\n' ' ' <<<"$actual") (expected: $(tr '\n' ' ' <<<"$expected"))"
  [[ "$(ls -A "$work/program")" == tarvolix ]] || fail "files beside the program: $(ls -A "$work/program")"
  [[ -z "$(ls -A "$work/home")" ]] || fail "files in the player's folders: $(find "$work/home")"
}

run --replay short.tvr --video clip.mp4 --scale 1
((status == 0)) || fail "the export ended with $status: $err"
[[ "$(tail -n 1 <<<"$err")" == "tarvolix: Made the video \"clip.mp4\": "*" MB, 9.8 seconds, in "* ]] ||
  fail "the last line is: $(tail -n 1 <<<"$err")"
[[ "$(head -c 8 "$work/here/clip.mp4" | tail -c 4)" == ftyp ]] || fail "clip.mp4 is no MP4 file"
left_only clip.mp4
rm "$work/here/clip.mp4"
echo "--video clip.mp4: made without a display, one line at the end, nothing else left"

for given in "missing.tvr|clip.mp4|2|cannot be read" "short.tvr|clip.avi|4|does not end in .mp4 or .webm" \
  "short.tvr|no such folder/clip.mp4|5|cannot be written" "short.tvr|$work/taken.mp4|5|is a folder"; do
  IFS='|' read -r replay target expected reason <<<"$given"
  run --replay "$replay" --video "$target"
  ((status == expected)) || fail "--replay $replay --video $target ended with $status, not $expected: $err"
  (($(wc -l <<<"$err") == 1)) || fail "--replay $replay --video $target wrote more than one line: $err"
  [[ "$err" == *"$reason"* ]] || fail "--replay $replay --video $target does not say it $reason: $err"
  left_only
  [[ -z "$(ls -A "$work/taken.mp4")" ]] || fail "files in the folder taken.mp4: $(ls -A "$work/taken.mp4")"
done
echo "a replay that cannot be read (2), an unknown extension (4), a target that cannot be written (5): one line each"

for wrong in "--video clip.mp4" "--replay short.tvr --scale 2" "--replay short.tvr --video clip.mp4 --scale 0" \
  "--replay short.tvr --video clip.mp4 --scale 9" "--replay short.tvr --video clip.mp4 --scale two"; do
  read -ra arguments <<<"$wrong"
  run "${arguments[@]}"
  ((status == 2)) || fail "$wrong ended with $status, not 2"
  grep -q "^Usage: " <<<"$err" || fail "$wrong did not print the usage: $err"
  left_only
done
echo "--video without --replay, --scale without --video or out of 1 to 8: the usage, status 2"

# Ctrl+C once the video is under way: at the largest scale it takes long
# enough to be interrupted half way.
(cd "$work/here" && exec "${environment[@]}" "$work/program/tarvolix" --replay short.tvr --video clip.webm \
  --scale 8 2>"$work/err") &
exporting=$!
for ((i = 0; i < 600; i++)); do
  [[ -e "$work/here/.clip.webm.part" ]] && break
  sleep 0.1
done
[[ -e "$work/here/.clip.webm.part" ]] || fail "no .clip.webm.part beside the target within a minute"
kill -INT "$exporting"
status=0
wait "$exporting" || status=$?
exporting=""
((status == 130)) || fail "Ctrl+C ended the export with $status, not 130: $(cat "$work/err")"
grep -q "Interrupted: the video \"clip.webm\" was not made." "$work/err" || fail "no line said so: $(cat "$work/err")"
rm "$work/err"
left_only
echo "Ctrl+C during the export: status 130, nothing left behind"
