# Sourced by the window session tests (run through on_virtual_display.sh).
# Needs `work` (a scratch folder) and `pids` (processes the caller's cleanup
# kills) to be set by the caller.

# Polls until a command succeeds. The deadline is far beyond any run: it only
# turns a hang into a failure with a message.
await() {  # what, command...
  local what="$1"; shift
  local deadline=$((SECONDS + 90))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then echo "gave up waiting for $what"; return 1; fi
    sleep 0.05
  done
}

# Starts openbox and waits until it manages the screen. A manager that has
# ended will never answer: that is a failure at once, with its log.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  pids+=("$wm")
  await "the window manager" window_manager_ready || { cat "$work/openbox.log"; exit 1; }
}

window_manager_ready() {
  kill -0 "$wm" 2>/dev/null || {
    echo "openbox ended:"; cat "$work/openbox.log"
    echo "xdpyinfo on $DISPLAY:"; xdpyinfo 2>&1 | head -n 3
    exit 1
  }
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
