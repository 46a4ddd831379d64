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
xvfb_pid=""
tool_pid=""
cleanup() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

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

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 820x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; xwd -root -silent >/dev/null 2>&1 && break; sleep 0.1; done

printf '%s\r\n' ";[Orlisk Ini File]" ";[Changes Must be done before starting the program!]" \
  ";[Main Form Width]" 800 ";[Main Form Height]" 580 ";[Browser Height]" 200 \
  ";[Anchor settings (1=nothing, 2=no <a>, 3=no img, 4=All)]" 4 ";[Img ext (1=jpg, 2=png, 3=gif, 4=bmp)]" 1 \
  ";[Img Max Height (0=no max)]" 0 > "$game/rv.ini"

export XDG_CONFIG_HOME="$work/config"
(cd "$game" && exec "$build/src/gui/orvane") >"$work/orvane.log" 2>&1 &
tool_pid=$!

window=""
for _ in $(seq 100); do
  window="$(xdotool search --name 'Orlisk by Vemko' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "the main window did not appear" >&2
  cat "$work/orvane.log" >&2
  exit 1
fi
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

xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 0 -top 0 -width 820 -height 600 | pnmtopng > "$output"
echo "screenshot written to $output"
