#!/usr/bin/env bash
# usage: on_virtual_display.sh COMMAND [ARG...]
# Runs COMMAND with DISPLAY naming an X server of its own (Xvfb, 1280 × 1024,
# 24-bit). The server chooses a free display number itself (-displayfd), so
# runs started side by side never meet on one display, and it is known to
# accept connections once it has written that number.
#
# Servers are started one at a time (a lock held until the new server answers
# a client), so two servers looking for a free number never look at once, and
# a server that is not answering its first client is reported with its log and
# replaced before COMMAND runs. When COMMAND fails, the server's state and log
# are printed, so a fault of the server is told apart from one of COMMAND.
# The server never resets: by default an X server starts over whenever its
# last client leaves, and a client connecting meanwhile is turned away (the
# readiness check itself is such a client, and so is each window test).
# PAVODIN_XVFB_LOG names the server's log for COMMAND.
set -euo pipefail
for tool in Xvfb xdpyinfo flock; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
work=$(mktemp -d)
xvfb=""
stop_server() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  xvfb=""
}
trap 'stop_server; rm -rf "$work"' EXIT

start_server() {  # attempt: true once a server answers, its number in $number
  rm -f "$work/ready"
  mkfifo "$work/ready"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/ready" 2>"$work/xvfb.log" 9>&- &
  xvfb=$!
  # Blocks until the server writes its number, or gives end of file if it dies first.
  number=""
  read -r number <"$work/ready" || true
  if [ -z "$number" ]; then
    echo "Xvfb did not start (attempt $1):"; cat "$work/xvfb.log"; stop_server; return 1
  fi
  if ! xdpyinfo -display ":$number" >/dev/null 2>"$work/xdpyinfo.err"; then
    echo "Xvfb on :$number does not answer (attempt $1):"; cat "$work/xdpyinfo.err" "$work/xvfb.log"
    stop_server; return 1
  fi
}

exec 9>"${TMPDIR:-/tmp}/pavodin-xvfb-start.lock"
flock 9
started=""
for attempt in 1 2 3; do
  if start_server "$attempt"; then started=1; break; fi
done
flock -u 9
exec 9>&-
[ -n "$started" ] || exit 1

export DISPLAY=":$number" PAVODIN_XVFB_LOG="$work/xvfb.log"
status=0
"$@" || status=$?
if [ "$status" != 0 ]; then
  if kill -0 "$xvfb" 2>/dev/null; then state="running"; else state="gone"; fi
  echo "-- the command ended with $status; Xvfb on $DISPLAY is $state; its log:"
  cat "$work/xvfb.log"
fi
exit "$status"
