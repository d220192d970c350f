#!/bin/bash
# Runs inside a virtual X server: starts the program, photographs the menu,
# opens the keys dialog with K and photographs it waiting for fire's key
# (keys.png), starts a game, flies a little while firing and bombing,
# photographs it.
# With "fill" after the folder, it runs on a laptop's screen under a window
# manager instead: the game fullscreen, filling the screen, photographed in
# play (fill.png).
set -euo pipefail
program=$1
out=$2
mode=${3:-window}

# Settings of its own: a player's stored choice (fullscreen) never shows here.
settings_home=$(mktemp -d)
export XDG_CONFIG_HOME="$settings_home"
trap 'rm -rf "$settings_home"' EXIT

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$settings_home"' EXIT

if [[ "$mode" == fill ]]; then
  HOME=$settings_home openbox --sm-disable >/dev/null 2>&1 &
  pids+=("$!")
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done
  mkdir -p "$settings_home/tarvolix"
  printf '[display]\nfullscreen=true\nfullscreen_scale=fill\n' >"$settings_home/tarvolix/tarvolix.conf"
fi

# The first window the search (xdotool search's options) finds, once there is
# one. A search fails with an X error when a window vanishes while it walks
# the server's windows; it is then made again.
first_window() {
  local window
  until window=$(xdotool search "$@" 2>/dev/null | head -n 1) && [[ -n "$window" ]]; do sleep 0.05; done
  echo "$window"
}

"$program" &
pids+=("$!")

window=$(first_window --onlyvisible --name '^Tarvolix$')
xdotool windowfocus --sync "$window"
sleep 1

if [[ "$mode" == fill ]]; then
  # Play's middle, (576, 412) of the field, where the field fills the screen.
  read -r width height < <(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
  read -r play_x play_y < <(awk -v w="$width" -v h="$height" 'BEGIN {
    s = w / 632; if (h / 446 < s) s = h / 446
    printf "%d %d\n", (w - int(632 * s)) / 2 + 576 * s, (h - int(446 * s)) / 2 + 412 * s }')
  xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
else
  import -window "$window" "$out/menu.png"
  # K, then down to fire and Enter: the dialog waits for fire's key. Esc
  # keeps the key and Esc again closes the dialog.
  xdotool key k
  dialog=$(first_window --onlyvisible --name '^Tarvolix keys$')
  xdotool windowfocus --sync "$dialog"
  xdotool key Down Down Down Down Return
  sleep 0.5
  import -window "$dialog" "$out/keys.png"
  xdotool key Escape Escape
  until [[ -z "$(xdotool search --onlyvisible --name '^Tarvolix keys$' 2>/dev/null)" ]]; do sleep 0.05; done
  xdotool windowfocus --sync "$window"
  # Play sits at (528, 392) inside the panel, which sits at (8, 8).
  xdotool mousemove --window "$window" 576 412 click 1
fi
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool keydown z keydown x
sleep 2.2
xdotool keyup z keyup x
sleep 0.3
if [[ "$mode" == fill ]]; then
  import -window "$window" "$out/fill.png"
else
  import -window "$window" "$out/play.png"
fi
