#!/bin/bash
# Runs inside a virtual X server: starts the program, photographs the menu,
# starts a game, flies a little while firing and bombing, photographs it.
set -euo pipefail
program=$1
out=$2

# Settings of its own: a player's stored choice (fullscreen) never shows here.
settings_home=$(mktemp -d)
export XDG_CONFIG_HOME="$settings_home"
trap 'rm -rf "$settings_home"' EXIT

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$settings_home"' EXIT

window=$(xdotool search --sync --name '^Tarvolix$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 1
import -window "$window" "$out/menu.png"

# Play sits at (528, 392) inside the panel, which sits at (8, 8).
xdotool mousemove --window "$window" 576 412 click 1
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool keydown z keydown x
sleep 2.2
xdotool keyup z keyup x
sleep 0.3
import -window "$window" "$out/play.png"
