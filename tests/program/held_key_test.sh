#!/bin/bash
# A key held down through many of the server's auto-repeats (each a release +
# press pair) keeps the ship moving in every tick, and its real release stops it.
# Usage: held_key_test.sh <tarvolix> <send_wm_delete> <window_pixels>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"

readonly HOLD_SAMPLES=15     # one every 0.1 s: about 1.5 s, 20 repeats after the 660 ms delay
readonly PIXELS_PER_SECOND=100  # 2 pixels a tick, a tick every 20 ms
readonly ATTEMPTS=5          # a rising rocket may hit the ship in the middle of a hold
readonly RIGHT_END=598        # the ship's x at the field's right end

# A game of its own for each attempt: the last one may have lost its lives.
new_game() {
  if [[ -n "${pid:-}" ]]; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  fi
  new_folder
  start_program "$folder"
  window=$(main_window_of "$pid")
  start_game "$window"
  focus "$window"
}

new_game

# Holds Right and samples the ship; sets $xs and $times. Returns 1 when the
# ship was hit on the way (the hold proves nothing then).
hold_right() {
  local sample ship x y
  xs=()
  times=()
  key_down Right
  for ((sample = 0; sample < HOLD_SAMPLES; ++sample)); do
    sleep 0.1
    times+=("$(now)")
    ship=$(ship_at "$window")
    [[ "$ship" != none ]] || break
    read -r x y <<<"$ship"
    ((y == 50)) || break
    xs+=("$x")
  done
  key_up Right
  ((${#xs[@]} == HOLD_SAMPLES))
}

for ((attempt = 1; attempt <= ATTEMPTS; ++attempt)); do
  hold_right && break
  echo "  attempt $attempt: the ship was hit during the hold; again in a new game"
  ((attempt < ATTEMPTS)) || fail "the ship was hit in every attempt"
  new_game
done
echo "ship x every 0.1 s while Right is held: ${xs[*]}"

for ((i = 1; i < HOLD_SAMPLES; ++i)); do
  ((xs[i] > xs[i - 1])) || fail "the ship stood still between samples $((i - 1)) and $i: ${xs[*]}"
done
moved=$((xs[HOLD_SAMPLES - 1] - xs[0]))
# Near 1 when the ship moved in every tick; the bounds leave room for late
# ticks on a busy machine.
read -r elapsed ratio < <(awk -v first="${times[0]}" -v last="${times[HOLD_SAMPLES - 1]}" -v moved="$moved" \
  -v speed="$PIXELS_PER_SECOND" 'BEGIN { printf "%.3f %.3f\n", last - first, moved / ((last - first) * speed) }')
echo "moved $moved pixels in $elapsed s: $ratio of 2 pixels a tick"
awk -v ratio="$ratio" 'BEGIN { exit !(ratio >= 0.5 && ratio <= 1.25) }' ||
  fail "the ship moved $moved pixels in $elapsed s"

# The real release stops it: the ship comes to stand still (or is hit), well
# before the field's right end, where a ship that went on would stop too.
stands_still() {
  stopped=$(ship_at "$window")
  sleep 0.3
  later=$(ship_at "$window")
  [[ "$later" == "$stopped" || "$later" == none ]]
}
wait_until 30 "the ship standing still after Right was released" stands_still
# (Gone means a rocket hit it meanwhile: nothing to compare.)
if [[ "$later" != none ]]; then
  read -r x _ <<<"$stopped"
  ((x < RIGHT_END)) || fail "the ship went on to the field's right end (x $x) after Right was released"
fi
echo "the ship stops at ($stopped) once Right is released"
