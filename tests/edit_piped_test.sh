#!/usr/bin/env bash
# N in a scripted run (keys on a pipe): the editor named by [KELDAM] EDITOR
# edits the user's own copy of the shipped initial-formatting file, made on
# this first N; the program waits for the editor to end, shows "Ok" and
# takes the next keys. The installed file stays as shipped.
set -euo pipefail
program="$1"
source_dir="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export PAVODIN_CONFIG_DIR="$work/config"
export PAVODIN_DATA_DIR="$work/data"
export PAVODIN_DISPLAY=text SDL_AUDIODRIVER=dummy
mkdir -p "$PAVODIN_CONFIG_DIR" "$PAVODIN_DATA_DIR"
cp "$source_dir/data/fenditra.ini" "$PAVODIN_DATA_DIR/"
# The editor reads a line from its standard input: that must not be the
# program's keys, or it would take the ESC and S typed after the N.
cat >"$work/editor" <<'SCRIPT'
#!/bin/sh
read -r line || line=""
printf '<NE>%s\r\n' "$line" >> "$1"
SCRIPT
chmod +x "$work/editor"
printf '[KELDAM]\r\nEDITOR=%s\r\nTEMPOESPERAPROGVOLTAR=0\r\n' "$work/editor" >"$PAVODIN_CONFIG_DIR/KELDAM.INI"

code=0
printf 'n\033S' | "$program" "$source_dir/samples/carta.txt" >"$work/out" 2>"$work/err" || code=$?
fail() { echo "$1"; echo "--- output:"; cat "$work/out"; echo "--- errors:"; cat "$work/err"; exit 1; }
[ "$code" = 0 ] || fail "exit code $code, expected 0"
grep -q "Ok" "$work/out" || fail "no Ok after the editor"
grep -q "Fim do programa" "$work/out" || fail "the keys after N did not reach the program"
{ cat "$source_dir/data/fenditra.ini"; printf '<NE>\r\n'; } | cmp -s - "$PAVODIN_CONFIG_DIR/fenditra.ini" \
  || fail "the user's copy is not the shipped file with the editor's line: $(cat -A "$PAVODIN_CONFIG_DIR/fenditra.ini")"
cmp -s "$source_dir/data/fenditra.ini" "$PAVODIN_DATA_DIR/fenditra.ini" || fail "the installed file changed"
echo "edit piped ok"
