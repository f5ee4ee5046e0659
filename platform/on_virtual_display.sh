#!/usr/bin/env bash
# usage: on_virtual_display.sh COMMAND [ARG...]
# Runs COMMAND with DISPLAY naming an X server of its own (Xvfb, 1280 × 1024,
# 24-bit). The server chooses a free display number itself (-displayfd), so
# runs started side by side never meet on one display, and it is known to
# accept connections once it has written that number.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/ready" 2>"$work/xvfb.log" &
xvfb=$!
# Blocks until the server writes its number, or gives end of file if it dies first.
number=""
read -r number <"$work/ready" || true
[ -n "$number" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$number"
"$@"
