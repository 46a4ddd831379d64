#!/usr/bin/env bash
# Takes a screenshot of the desktop tool's main window on the demo game,
# headless: a virtual X display (Xvfb), the tool started in a fresh copy of
# the demo game, the first script and one phrase chosen with the mouse, and
# the screen saved as PNG.
#
#   tools/screenshot.sh [BUILD_DIR] [OUTPUT_PNG] [main|workbench]
#
# BUILD_DIR defaults to "build" (it must hold orvane and orvane-demo-game),
# OUTPUT_PNG to docs/screenshot.png. "workbench" shows the translator's
# workbench instead, on a larger screen: the phrase list filtered, the results
# of Find in all scripts, the progress in the file list and the status bar.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-build}" && pwd)"
output="${2:-$root/docs/screenshot.png}"
mode="${3:-main}"
width=820 height=600 form_width=800 form_height=580 browser_height=300
if [ "$mode" = workbench ]; then
  width=1100 height=760 form_width=1080 form_height=740 browser_height=260
fi
case "$output" in /*) ;; *) output="$PWD/$output" ;; esac

# The screen tools and the fonts the preview uses, from Debian, when they are missing.
packages=(xvfb xauth x11-apps netpbm xdotool fonts-ipafont-gothic fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

work="$(mktemp -d)"
# shellcheck source=tools/headless-session.sh
source "$root/tools/headless-session.sh"

game="$work/game"
"$build/tools/demo_game/orvane-demo-game" "$game" >/dev/null
cp "$root"/help/*.htm "$game/"

StartDisplay "$width" "$height"

WriteWindowSettings "$form_width" "$form_height" "$browser_height"

StartTool
xdotool windowmove "$window" 10 10
sleep 1

# The first line of the file list, then the third phrase of the list.
xdotool mousemove --window "$window" 40 50 click 1
sleep 4
xdotool mousemove --window "$window" 300 400 click 1
sleep 1

if [ "$mode" = workbench ]; then
  # The phrase list filtered, then the same word found in every script.
  xdotool key --window "$window" ctrl+f
  xdotool type --delay 50 "снег"
  sleep 1
  xdotool key --window "$window" ctrl+shift+f
  sleep 1
  xdotool type --delay 50 "Yuki"
  xdotool key Return
  sleep 2
fi

SaveScreen "$width" "$height" "$output"
