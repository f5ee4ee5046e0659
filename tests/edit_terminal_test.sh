#!/usr/bin/env bash
# N in a terminal (tmux): the editor named by [KELDAM] EDITOR gets the
# terminal in line mode on the normal screen, and reads what the user types
# there; when it ends, the program's screen comes back as it was, with "Ok"
# at the end of row 25, and the program answers keys again. The terminal is
# restored at the end.
#
# Every step waits for what the screen shows; the deadline only turns a hang
# into a failure with a message.
set -euo pipefail
program="$1"
sample="$2"
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
sock="pavodin-edit-$$"
tm() { tmux -L "$sock" "$@"; }
work=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export PAVODIN_CONFIG_DIR="$work/config"
export PAVODIN_DISPLAY=terminal
mkdir -p "$PAVODIN_CONFIG_DIR"
cat >"$work/editor" <<'SCRIPT'
#!/bin/sh
# A terminal editor in miniature: says what it edits and how it found the
# terminal, then appends the line typed.
printf 'EDITANDO %s\n' "$1"
if stty -a | grep -q -- ' icanon' && stty -a | grep -q -- ' echo '; then echo "MODO LINHA"; fi
IFS= read -r line
printf '%s\r\n' "$line" >> "$1"
SCRIPT
chmod +x "$work/editor"
printf '[KELDAM]\r\nEDITOR=%s\r\nTEMPOESPERAPROGVOLTAR=0\r\n' "$work/editor" >"$PAVODIN_CONFIG_DIR/KELDAM.INI"
tm new-session -d -x 100 -y 30 "bash --norc --noprofile"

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
cursor_at() { [ "$(tm display-message -p '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 $1 $2" ]; }
wait_cursor() { await "the cursor at column $1, row $2 ($3)" cursor_at "$1" "$2" || exit 1; }
row() { tm capture-pane -p | sed -n "$1p"; }  # 1-based
ok_on_status_row() { [ "$(row 25 | cut -c78-79)" = "Ok" ]; }

tm send-keys "stty -g > $work/stty.before" Enter
tm send-keys "'$program' '$sample'; code=\$?; stty -g > $work/stty.after; echo EXIT=\$code > $work/exit; tmux -L $sock wait-for -S ended" Enter
wait_for "Qual sua opção?"
wait_cursor 16 3 "the first prompt"
banner=$(row 1)

tm send-keys n
wait_for "EDITANDO $PAVODIN_CONFIG_DIR/fenditra.ini"
wait_for "MODO LINHA"
tm send-keys "<NE>" Enter
await "Ok at column 78 of row 25" ok_on_status_row || exit 1
wait_cursor 16 4 "the prompt after the edit"
! on_screen "EDITANDO" || { echo "the editor's text is left on the program's screen"; tm capture-pane -p; exit 1; }
[ "$(row 1)" = "$banner" ] || { echo "banner not redrawn: $(row 1)"; exit 1; }
[ "$(row 4)" = "Qual sua opção? n" ] || { echo "row 4: $(row 4)"; exit 1; }
tail -n 1 "$PAVODIN_CONFIG_DIR/fenditra.ini" | grep -q "^<NE>" || { echo "the editor's line is not in the file"; exit 1; }

# Keys reach the program again.
tm send-keys Escape
wait_for "Deseja sair deste programa?"
wait_cursor 27 4 "the question whether to end"
tm send-keys S
timeout 120 tmux -L "$sock" wait-for ended || { echo "the program did not end"; tm capture-pane -p; exit 1; }
grep -qx "EXIT=0" "$work/exit" || { echo "exit: $(cat "$work/exit" 2>/dev/null), expected 0"; exit 1; }
cmp -s "$work/stty.before" "$work/stty.after" || { echo "terminal not restored"; exit 1; }
echo "edit terminal ok"
