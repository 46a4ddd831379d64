# Sourced by the screenshot scripts: a virtual X display with the desktop
# tool running in a game folder, headless.
#
#   StartDisplay WIDTH HEIGHT       Xvfb on a free display number, DISPLAY set,
#                                    with a window manager (openbox) when installed
#   WriteWindowSettings W H BROWSER "rv.ini" in $game with that window size
#   StartTool                        orvane in $game; $window is its main window
#   SaveScreen WIDTH HEIGHT OUTPUT   the screen as PNG
#
# The caller sets $build, $game and $work (a scratch folder it removes);
# cleanup of the display and the tool is installed here.

xvfb_pid=""
tool_pid=""
wm_pid=""
cleanup() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

StartDisplay() {
  local display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "$1x$2x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; xwd -root -silent >/dev/null 2>&1 && break; sleep 0.1; done
  # Dialogs that stay on top, transient message boxes and the focus behave
  # as on a desktop only under a window manager.
  if command -v openbox >/dev/null 2>&1; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
  fi
}

# A window size that shows the layout well, kept as the tool keeps it.
WriteWindowSettings() {
  printf '%s\r\n' ";[Orlisk Ini File]" ";[Changes Must be done before starting the program!]" \
    ";[Main Form Width]" "$1" ";[Main Form Height]" "$2" ";[Browser Height]" "$3" \
    ";[Anchor settings (1=nothing, 2=no <a>, 3=no img, 4=All)]" 4 ";[Img ext (1=jpg, 2=png, 3=gif, 4=bmp)]" 1 \
    ";[Img Max Height (0=no max)]" 0 > "$game/rv.ini"
}

StartTool() {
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
}

SaveScreen() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 0 -top 0 -width "$1" -height "$2" | pnmtopng > "$3"
  echo "screenshot written to $3"
}
