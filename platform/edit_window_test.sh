#!/usr/bin/env bash
# N in the window, on the X display DISPLAY names (run it through
# on_virtual_display.sh) with a window manager: the editor named by
# [KELDAM] EDITOR (here xmessage, behind a script that notes the file it
# was given) opens its own window and takes the focus; once it is closed,
# the console has the focus again, shows "Ok" in red at column 78 of row 25,
# and the keys typed next reach it (ESC, then S, ends it with exit code 0).
#
# Keys are typed only when the window that must get them has the focus, and
# every step waits for what the screen shows.
set -euo pipefail
program="$1"
sample="$2"
for tool in openbox xprop xdotool xmessage import convert identify; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run this through on_virtual_display.sh"; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/window_manager.sh"
start_window_manager

export PAVODIN_CONFIG_DIR="$work/config"
mkdir -p "$PAVODIN_CONFIG_DIR"
unset PAVODIN_DISPLAY
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat >"$work/editor" <<SCRIPT
#!/bin/sh
echo "\$1" > "$work/edited"
exec xmessage -name pavodin-editor -default okay "Editando \$1"
SCRIPT
chmod +x "$work/editor"
printf '[KELDAM]\r\nEDITOR=%s\r\nTEMPOESPERAPROGVOLTAR=0\r\n' "$work/editor" >"$PAVODIN_CONFIG_DIR/KELDAM.INI"

find_window() { wid=$(xdotool search --onlyvisible --class KdWinCrt 2>/dev/null | head -n1 || true); [ -n "$wid" ]; }
find_editor() { editor=$(xdotool search --onlyvisible --classname pavodin-editor 2>/dev/null | head -n1 || true); [ -n "$editor" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ]; }
shot() { import -window "$wid" "$work/shot.png"; }
caret_at() {  # column row (0-based): the caret shows while a key is awaited with the focus
  shot
  convert "$work/shot.png" -crop "${cw}x${ch}+$(( $1 * cw ))+$(( $2 * ch ))" +repage -depth 8 \
    -format %c histogram:info:- | grep -q '#FFFFFF'
}
wait_caret() { await "the caret at column $1, row $2 ($3)" caret_at "$1" "$2" || { cat "$work/out"; exit 1; }; }
# Red in the cell at column, row (0-based): the status row's message.
red_at() {
  shot
  convert "$work/shot.png" -crop "${cw}x${ch}+$(( $1 * cw ))+$(( $2 * ch ))" +repage -depth 8 \
    -format %c histogram:info:- | grep -q '#FF0000'
}

"$program" "$sample" </dev/null >"$work/out" 2>&1 &
prog=$!
pids+=("$prog")
wid=""
await "the window" find_window || { cat "$work/out"; exit 1; }
active_is "$wid" || xdotool windowactivate "$wid" 2>/dev/null || true
await "the window to have the focus" active_is "$wid" || exit 1
shot
size=$(identify -format '%w %h' "$work/shot.png")
cw=$(( ${size% *} / 80 )); ch=$(( ${size#* } / 25 ))
wait_caret 16 3 "the first prompt"

xdotool key n
await "the editor's window" find_editor || { cat "$work/out"; exit 1; }
await "the editor to take the focus" active_is "$editor" || exit 1
[ "$(cat "$work/edited")" = "$PAVODIN_CONFIG_DIR/fenditra.ini" ] || { echo "edited: $(cat "$work/edited")"; exit 1; }
red_at 77 24 && { echo "Ok shown before the user came back"; exit 1; }
xdotool key Return   # the editor's default button closes it
await "the console to get the focus back" active_is "$wid" || exit 1
await "Ok in red at column 78 of row 25" red_at 77 24 || exit 1
red_at 76 24 && { echo "the status message starts before column 78"; exit 1; }
wait_caret 16 4 "the prompt after the edit"

xdotool key Escape
wait_caret 27 4 "the question whether to end"
xdotool key s
ended() { ! kill -0 "$prog" 2>/dev/null; }
await "the program to end" ended || { cat "$work/out"; exit 1; }
code=0
wait "$prog" || code=$?
[ "$code" = 0 ] || { echo "exit $code, expected 0"; cat "$work/out"; exit 1; }
echo "edit window ok"
