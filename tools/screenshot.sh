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

# The screen tools and a Japanese font, from Debian, when they are missing.
packages=(xvfb xauth x11-apps netpbm xdotool fonts-ipafont-gothic)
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
xvfb_pid=""
tool_pid=""
cleanup() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

game="$work/game"
"$build/tools/demo_game/orvane-demo-game" "$game" >/dev/null
cp "$root"/help/*.htm "$game/"

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; xwd -root -silent >/dev/null 2>&1 && break; sleep 0.1; done

# A window size that shows the layout well, kept as the tool keeps it.
printf '%s\r\n' ";[Orlisk Ini File]" ";[Changes Must be done before starting the program!]" \
  ";[Main Form Width]" "$form_width" ";[Main Form Height]" "$form_height" ";[Browser Height]" "$browser_height" \
  ";[Anchor settings (1=nothing, 2=no <a>, 3=no img, 4=All)]" 4 ";[Img ext (1=jpg, 2=png, 3=gif, 4=bmp)]" 1 \
  ";[Img Max Height (0=no max)]" 0 > "$game/rv.ini"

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

xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 0 -top 0 -width "$width" -height "$height" | pnmtopng > "$output"
echo "screenshot written to $output"
