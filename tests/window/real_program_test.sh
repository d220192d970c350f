#!/bin/bash
# Starts the built program from an empty folder on a virtual X server, as a
# player would, and closes its window as a window manager does.
# Usage: real_program_test.sh <tarvolix> <send_wm_delete>
set -euo pipefail

if [[ -z "${INNER_DISPLAY_RUN:-}" ]]; then
  # Our own X server on a free display; -noreset keeps it steady between clients.
  INNER_DISPLAY_RUN=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

program=$1
send_wm_delete=$2
folder=$(mktemp -d)
pid=
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$folder"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cp "$program" "$folder/tarvolix"
cd "$folder"
./tarvolix &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarvolix$' | head -n 1) ||
  fail "no window titled Tarvolix was mapped"
geometry=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
[[ "$width x $height" == "632 x 446" ]] || fail "client area is $width x $height, not 632 x 446"
echo "window $window mapped, client area $width x $height"
# Fixed size: the hints a window manager reads allow no other size.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 632 by 446' <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q 'maximum size: 632 by 446' <<<"$hints" || fail "no fixed maximum size: $hints"

# A fresh ranking: ten entries of 1000 (E8 03 00 00), 40 bytes.
expected=$(printf 'e8030000%.0s' {1..10})
[[ -f High.rcd ]] || fail "High.rcd was not created beside the program"
actual=$(od -An -tx1 -v High.rcd | tr -d ' \n')
[[ "$actual" == "$expected" ]] || fail "High.rcd holds $actual"
echo "High.rcd holds ten entries of 1000"

"$send_wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
for _ in $(seq 1 20); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs a second after its window was closed"
status=0
wait "$pid" || status=$?
pid=
[[ "$status" -eq 0 ]] || fail "the program ended with status $status"
echo "closed by WM_DELETE_WINDOW: ended with status 0"
