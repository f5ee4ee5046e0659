#!/usr/bin/env bash
# The program for real in a terminal (tmux): banner and prompt with their
# colours, F1's help lines, ESC then S ending with exit code 0, a kill
# ending with 255, and the terminal restored each time.
#
# Keys are typed only once the program shows its cursor where it waits: the
# cursor shows exactly while the program waits for a key, so no key is
# dropped by the help list's clearing of keys typed during it.
set -euo pipefail
program="$1"
sample="$2"
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
sock="pavodin-test-$$"
tm() { tmux -L "$sock" "$@"; }
work=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export PAVODIN_CONFIG_DIR="$work"   # defaults only
export PAVODIN_DISPLAY=terminal     # even when a window system is there
tm new-session -d -x 100 -y 30 "bash --norc --noprofile"

# Polls until a command succeeds. The deadline is far beyond any run: it only
# turns a hang into a failure with a message.
await() {  # what, command...
  local what="$1"; shift
  local deadline=$((SECONDS + 90))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then echo "gave up waiting for $what"; tm capture-pane -p; return 1; fi
    sleep 0.05
  done
}

on_screen() { tm capture-pane -p | grep -qF -- "$1"; }
wait_for() { await "\"$1\" on screen" on_screen "$1" || exit 1; }

cursor_at() {  # column row (0-based), shown
  [ "$(tm display-message -p '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 $1 $2" ]
}
wait_cursor() {  # column row what
  await "the cursor at column $1, row $2 ($3)" cursor_at "$1" "$2" || exit 1
}

# Runs the program in the pane; its exit code lands in $work/exit and the
# channel "ended" is signalled (tmux remembers a signal nobody waited for yet).
run() {  # shell words that start the program
  rm -f "$work/exit"
  tm send-keys "$1; code=\$?; stty -g > $work/stty.after; echo EXIT=\$code > $work/exit; tmux -L $sock wait-for -S ended" Enter
}
wait_exit() {  # expected exit code
  timeout 120 tmux -L "$sock" wait-for ended || { echo "the program did not end"; tm capture-pane -p; exit 1; }
  grep -qx "EXIT=$1" "$work/exit" || { echo "exit: $(cat "$work/exit" 2>/dev/null), expected $1"; exit 1; }
  cmp -s "$work/stty.before" "$work/stty.after" || { echo "terminal not restored"; exit 1; }
}

tm send-keys "stty -g > $work/stty.before" Enter
run "'$program' '$sample'"
wait_for "Qual sua opção?"
wait_cursor 16 3 "the first prompt"
tm capture-pane -p -e > "$work/colours"
grep -qF $'\e[38;2;255;255;255m\e[48;2;0;0;255mPavodin - Gerador e impressor - QUIRA - v. 1.0' "$work/colours" \
  || { echo "banner not white on blue"; cat -v "$work/colours" | head -3; exit 1; }

tm send-keys F1
wait_for "B    Gerar arquivo braille"
wait_for "N    Editar formatação inicial"
wait_for "ESC  Terminar programa"
wait_cursor 16 10 "the prompt after the help"
tm send-keys Escape
wait_for "Deseja sair deste programa?"
wait_cursor 27 4 "the question whether to end"
tm send-keys S
wait_exit 0

# Ended from outside: exit code 255, terminal restored.
run "bash -c 'echo \$\$ > $work/pid; exec \"$program\" \"$sample\"'"
wait_for "Qual sua opção?"
wait_cursor 16 3 "the first prompt"
kill -TERM "$(cat "$work/pid")"
wait_exit 255
echo "terminal session ok"
