#!/bin/bash
# The keys the player chooses, in the real program on an X server whose
# layout setxkbmap switches between us, de and fr:
# - the X keymap's labels follow the layout (x11_keymap_tests, on this server);
# - with the defaults, the key labelled Z fires under each layout, as ever;
# - K opens the keys dialog, driven by the keyboard alone: the place of a US
#   keyboard's Z (keycode 52) is chosen for fire and kept in the settings;
# - the menu's key help shows that place's label anew under each layout;
# - that same place, sent by its keycode, fires under every layout.
# A shot is seen in the field itself: a 3 x 3 red square with nothing red
# around it (window_pixels shot), which only a shot or a bomb makes.
# Usage: keys_test.sh <tarvolix> <send_wm_delete> <window_pixels> <x11_keymap_tests>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh" "$@"
x11_keymap_tests=$4

readonly LAYOUTS=(us de fr)
readonly PLACE_OF_US_Z=52
# "Key Z Fire" on the menu: Label3_0 at (16, 280) in picMain at (8, 8).
readonly FIRE_HELP=(24 288 73 17)
readonly SETTINGS_FILE="$XDG_CONFIG_HOME/tarvolix/tarvolix.conf"

use_layout() { setxkbmap "$1" || fail "setxkbmap $1"; }

shot_flies() { [[ "$(pixels "$1" shot)" != none ]]; }
no_shot() { [[ "$(pixels "$1" shot)" == none ]]; }

# Holds the key (a key name, or a keycode) until a shot flies, then lets go.
fires_with() {
  local window=$1 key=$2 what=$3
  wait_until 30 "the last shot gone before $what" no_shot "$window"
  key_down "$key"
  wait_until 30 "a shot after $what" shot_flies "$window"
  key_up "$key"
  echo "  $what fires"
}

end_program() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

echo "- the X keymap's labels follow the layout"
use_layout us
QT_QPA_PLATFORM=xcb "$x11_keymap_tests" >"$players_home/keymap.log" 2>&1 || {
  cat "$players_home/keymap.log" >&2
  fail "the X keymap's labels did not follow the layouts"
}
use_layout us

echo "- with the defaults, the key labelled Z fires under every layout"
new_folder
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
start_game "$window"
for layout in "${LAYOUTS[@]}"; do
  use_layout "$layout"
  fires_with "$window" z "the key labelled Z ($layout)"
done
end_program

echo "- the keys dialog, by the keyboard alone: fire at the place of a US keyboard's Z"
use_layout us
new_folder
start_program "$folder"
window=$(main_window_of "$pid")
focus "$window"
xdotool key k
dialog=$(wait_window 30 "the keys dialog after K" --all --onlyvisible --pid "$pid" --name '^Tarvolix keys$')
focus "$dialog"
# From left down to fire, Enter waits for its key, then the key by its place;
# Tab from fire goes to bomb, then to OK.
xdotool key Down Down Down Down Return
xdotool key "$PLACE_OF_US_Z"
xdotool key Tab Tab Return
dialog_gone() { [[ -z "$(search_windows --all --onlyvisible --pid "$pid" --name '^Tarvolix keys$')" ]]; }
wait_until 30 "the keys dialog closed by OK" dialog_gone
grep -qx "fire=$PLACE_OF_US_Z" "$SETTINGS_FILE" || fail "fire=$PLACE_OF_US_Z not kept in $SETTINGS_FILE: $(cat "$SETTINGS_FILE")"
echo "  kept: fire=$PLACE_OF_US_Z under [keys]"

echo "- the menu's key help follows the layout"
help_digest() { pixels "$window" digest "${FIRE_HELP[@]}"; }
differs_from_all() {
  local now seen
  now=$(help_digest)
  for seen in "$@"; do [[ "$now" != "$seen" ]] || return 1; done
}
focus "$window"
shown_us=$(settled_digest "$window" 50 "${FIRE_HELP[@]}")
use_layout de
wait_until 30 "the key help shown anew for de" differs_from_all "$shown_us"
shown_de=$(settled_digest "$window" 50 "${FIRE_HELP[@]}")
use_layout fr
wait_until 30 "the key help shown anew for fr" differs_from_all "$shown_us" "$shown_de"
use_layout us
shown_as_for_us() { [[ "$(help_digest)" == "$shown_us" ]]; }
wait_until 30 "the key help as it was for us" shown_as_for_us
echo "  the key help changed with de and fr and came back with us"

echo "- the place chosen fires under every layout"
start_game "$window"
for layout in "${LAYOUTS[@]}"; do
  use_layout "$layout"
  fires_with "$window" "$PLACE_OF_US_Z" "keycode $PLACE_OF_US_Z ($layout)"
done
close_window "$window"
echo "the keys follow their places under every layout"
