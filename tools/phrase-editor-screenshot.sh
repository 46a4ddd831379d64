#!/usr/bin/env bash
# Takes a screenshot of the phrase editor, headless, as tools/screenshot.sh
# does for the main window: one untranslated scene of the demo game with its
# original kept, a phrase opened in the editor and Russian typed into it.
#
#   tools/phrase-editor-screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
#
# BUILD_DIR defaults to "build" (it must hold orvane, orvane-cli and
# orvane-demo-game), OUTPUT_PNG to docs/phrase-editor.png. The screen tools
# (xvfb xauth x11-apps netpbm xdotool fonts-ipafont-gothic) must be installed;
# tools/screenshot.sh installs them.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-build}" && pwd)"
output="${2:-$root/docs/phrase-editor.png}"
case "$output" in /*) ;; *) output="$PWD/$output" ;; esac

work="$(mktemp -d)"
# shellcheck source=tools/headless-session.sh
source "$root/tools/headless-session.sh"

# One scene, kept as the original and then translated in part.
"$build/tools/demo_game/orvane-demo-game" "$work/demo" >/dev/null
game="$work/game"
mkdir -p "$game/original"
cp "$work/demo/d01.scr" "$game/"
cp "$work/demo/d01.scr" "$game/original/"
cp "$root"/help/*.htm "$game/"
cli="$build/src/cli/orvane-cli"
"$cli" -C "$game" original set original >/dev/null
"$cli" -C "$game" replace d01.scr 1 --fit --text "Пойдём вместе, выпьем кофе!" >/dev/null 2>&1
"$cli" -C "$game" pages >/dev/null 2>&1

StartDisplay 820 600

WriteWindowSettings 800 580 200

export XDG_CONFIG_HOME="$work/config"
StartTool
xdotool windowmove "$window" 0 0
sleep 1

# The scene in the file list, then a phrase of the list opened with Enter.
xdotool mousemove --window "$window" 40 50 click 1
sleep 3
xdotool mousemove --window "$window" 300 330 click --repeat 2 --delay 80 1
sleep 1
editor="$(xdotool search --name 'Edit Phrase' 2>/dev/null | head -1 || true)"
[ -n "$editor" ] && xdotool windowmove "$editor" 100 300
sleep 0.5
xdotool key ctrl+a BackSpace
xdotool type --delay 90 "Я на вокзале, а ты где?"
sleep 1

SaveScreen 820 600 "$output"
