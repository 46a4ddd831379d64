#!/usr/bin/env bash
# Takes screenshots of the phrase editor, headless, as tools/screenshot.sh
# does for the main window: one untranslated scene of the demo game with its
# original kept, a phrase opened in the editor and a long Russian line typed
# into it (wrapped, a misspelt word underlined, the page above reading the
# line as typed), then the box's spelling menu beside it (OUTPUT-spelling.png).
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

StartDisplay 1000 700

WriteWindowSettings 1000 700 460

export XDG_CONFIG_HOME="$work/config"
StartTool
xdotool windowmove "$window" 0 0
sleep 1

# The scene in the file list, then a phrase of the list opened with Enter.
xdotool mousemove --window "$window" 40 50 click 1
sleep 3
xdotool mousemove --window "$window" 400 560 click 1
sleep 0.5
xdotool key Return
sleep 1
editor="$(xdotool search --onlyvisible --name 'Edit Phrase' 2>/dev/null | head -1 || true)"
[ -n "$editor" ] && xdotool windowmove "$editor" 100 300
sleep 0.5
# "Fit typed text" by its letter; the keyboard stays in the box. A long line
# with a misspelt word ("горад"): it wraps, the word is underlined, and the
# preview above reads the line as it would after Apply.
xdotool key alt+t
xdotool key ctrl+a BackSpace
xdotool type --delay 110 "Мы шли по берегу моря и говорили о том, что будет завтра, когда поезд увезёт нас в горад, где никто не знает наших имён, а он смеялся, как будто всё это было только сном."
sleep 2
SaveScreen 1000 700 "$output"

# The box's menu on the misspelt word: the speller's suggestions and "Add to
# dictionary".
spelling="${output%.png}-spelling.png"
xdotool mousemove 683 391 click 3
sleep 1
SaveScreen 1000 700 "$spelling"
xdotool key Escape
