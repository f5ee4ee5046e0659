#!/usr/bin/env bash
# The program for real in its window, on the X display DISPLAY names (run it
# through on_virtual_display.sh) with a window manager: the banner on its
# blue background and the prompt drawn, whole cells, the magnifier on the
# right button, F1's help lines, ESC then S ending with exit code 0, Alt+F4
# closing with 0, a kill ending with 255.
#
# Keys are typed only once the program shows its caret at the place it
# waits: the caret shows exactly while the program waits for a key and its
# window has the focus, so no key is sent to another window or dropped by
# the help list's clearing of keys typed during it.
# PAVODIN_SCREENSHOT_DIR=dir keeps the screenshots.
set -euo pipefail
program="$1"
sample="$2"
for tool in openbox xprop xdotool import convert identify; do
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

export PAVODIN_CONFIG_DIR="$work/config"   # defaults only
mkdir -p "$PAVODIN_CONFIG_DIR"
unset PAVODIN_DISPLAY
# The X libraries keep allocations until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

find_window() { wid=$(xdotool search --onlyvisible --class KdWinCrt 2>/dev/null | head -n1 || true); [ -n "$wid" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$wid" ]; }

start() {  # runs the program as a desktop launcher would: no terminal at all
  "$program" "$sample" </dev/null >"$work/out" 2>&1 &
  prog=$!
  wid=""
  await "the window" find_window || { cat "$work/out"; exit 1; }
  is_active || xdotool windowactivate "$wid" 2>/dev/null || true
  await "the window to have the focus" is_active || exit 1
  shot
  size=$(identify -format '%w %h' "$work/shot.png")
  w=${size% *}; h=${size#* }
  cw=$(( w / 80 )); ch=$(( h / 25 ))
}

shot() { import -window "$wid" "$work/shot.png"; }

pixel() {  # x y: the colour as #RRGGBB
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}'
}

lines() {  # bands of pixel rows with something drawn: the text lines on screen
  convert "$work/shot.png" -scale "1x$(identify -format %h "$work/shot.png")!" -depth 8 txt:- |
    awk 'NR > 1 { drawn = ($0 !~ /#000000/) } drawn && !was { n++ } { was = drawn } END { print n + 0 }'
}

# The caret under the blank cell at column, row (0-based): white where the
# cell is otherwise all background.
caret_at() {  # column row
  shot
  convert "$work/shot.png" -crop "${cw}x${ch}+$(( $1 * cw ))+$(( $2 * ch ))" +repage -depth 8 \
    -format %c histogram:info:- | grep -q '#FFFFFF'
}

wait_caret() {  # column row what
  await "the caret at column $1, row $2 ($3)" caret_at "$1" "$2" || { keep_shot failed; cat "$work/out"; exit 1; }
}

keep_shot() {
  if [ -n "${PAVODIN_SCREENSHOT_DIR:-}" ]; then cp "$work/shot.png" "$PAVODIN_SCREENSHOT_DIR/window-$1.png"; fi
}

key() { xdotool key "$@"; }

wait_exit() {  # expected exit code
  local code=0
  ended() { ! kill -0 "$prog" 2>/dev/null; }
  await "the program to end" ended || { kill -KILL "$prog"; cat "$work/out"; exit 1; }
  wait "$prog" || code=$?
  [ "$code" = "$1" ] || { echo "exit $code, expected $1"; cat "$work/out"; exit 1; }
}

# Where the program waits: after "Qual sua opção? " on the row below the
# banner's two blank lines; after the help list (title, blank line, four
# options); after "Deseja sair deste programa?" on its red line.
prompt_column=16; prompt_row=3; help_prompt_row=9; question_column=27; question_row=4

# Banner and prompt.
start
wait_caret $prompt_column $prompt_row "the first prompt"
keep_shot start
[ "$(pixel 2 2)" = "#0000FF" ] || { echo "banner background is $(pixel 2 2), not blue"; exit 1; }
# The whole grid is shown: 80 whole columns and 25 whole rows, none clipped.
[ $(( w % 80 )) = 0 ] && [ $(( h % 25 )) = 0 ] || { echo "window ${w}x${h} is not 80 x 25 whole cells"; exit 1; }
title=$(xdotool getwindowname "$wid")
case "$title" in *carta.txt*) ;; *) echo "title: $title"; exit 1 ;; esac
before=$(lines)

# The right button held magnifies (AMPLIF 2) around the pointer: at the
# top-left corner the blue banner row grows to twice its height.
below_banner=$(( ch * 3 / 2 ))
[ "$(pixel 2 "$below_banner")" = "#000000" ] || { echo "below the banner is not black"; exit 1; }
xdotool mousemove --window "$wid" 0 0 mousedown 3
below_banner_is() { shot; [ "$(pixel 2 "$below_banner")" = "$1" ]; }
await "the magnifier" below_banner_is "#0000FF" || { keep_shot failed; echo "the magnifier did not enlarge the banner"; exit 1; }
keep_shot magnified
xdotool mouseup 3
await "the magnifier to end" below_banner_is "#000000" || { echo "releasing the button did not restore the window"; exit 1; }

# F1: the help lines, then the prompt again.
key F1
wait_caret $prompt_column $help_prompt_row "the prompt after the help"
keep_shot help
[ "$(lines)" -ge $(( before + 5 )) ] || { echo "help: $(lines) text lines, expected $(( before + 5 )) or more"; exit 1; }

# ESC asks on a red line; S ends with 0.
key Escape
wait_caret $question_column $question_row "the question whether to end"
[ "$(pixel 2 $(( question_row * ch + 2 )))" = "#FF0000" ] || { echo "the question is not on red"; exit 1; }
key s
wait_exit 0

# The window manager's Alt+F4 closes the window: exit code 0.
start
wait_caret $prompt_column $prompt_row "the first prompt"
key alt+F4
wait_exit 0

# Ended from outside: 255.
start
wait_caret $prompt_column $prompt_row "the first prompt"
kill -TERM "$prog"
wait_exit 255
echo "window session ok"
