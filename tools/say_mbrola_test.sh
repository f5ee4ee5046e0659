#!/bin/sh
# pavodin-say -e 3 speaks through MBROLA: the stand-in library named in
# KELDAM.INI, then (with no library to load) the stand-in program. The wave
# file must hold the stand-in's samples, which count from -10000 by 37.
# MBROLA voices are looked for only in folders of the test's own, so a voice
# installed on the machine (/usr/share/mbrola/br4/br4) is never reached:
# first an empty one (the suite's own stand-in database is used), then one
# laid out as /usr/share/mbrola is, whose stand-in voice must be the one used.
#   say_mbrola_test.sh PAVODIN_SAY LIBRARY PROGRAM SOURCE_DATA_DIR
set -eu
say=$1 library=$2 program=$3 data=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/cfg" "$tmp/data/morentts" "$tmp/no-voices" "$tmp/voices/br4"
: > "$tmp/data/morentts/br4"
: > "$tmp/voices/br4/br4"

speak() {  # LIBRARY VOICE_DIRS DATABASE_USED
  lib=$1 voices=$2 used=$3
  printf '[TRADUTOR]\nSAPI=N\n[SERVFALA]\nVELOCIDADE=0\nTOM=0\n[MORENTTS]\nDIR=%s/tts/br4\nBIBMBROLA=%s\nPGMMBROLA=%s\n' \
    "$data" "$lib" "$program" > "$tmp/cfg/KELDAM.INI"
  rm -f "$tmp/out.wav" "$tmp/data/morentts/br4.lines" "$tmp/voices/br4/br4.lines"
  PAVODIN_CONFIG_DIR="$tmp/cfg" PAVODIN_DATA_DIR="$tmp/data" PAVODIN_MBROLA_DIR="$voices" SDL_AUDIODRIVER=dummy \
    "$say" -e 3 -o "$tmp/out.wav" "Bom dia, Maria." </dev/null
  size=$(wc -c < "$tmp/out.wav")
  if [ "$size" -lt 16044 ]; then
    echo "FAIL ($lib, $voices): $size bytes of wave file, expected at least half a second" >&2
    exit 1
  fi
  # The first samples: -10000, -9963, -9926 (little-endian).
  first=$(od -An -tx1 -j44 -N6 "$tmp/out.wav" | tr -d ' \n')
  if [ "$first" != "f0d815d93ad9" ]; then
    echo "FAIL ($lib, $voices): the sound does not start with the stand-in's samples: $first" >&2
    exit 1
  fi
  if ! grep -q '^_' "$used.lines" 2>/dev/null; then
    echo "FAIL ($lib, $voices): MBROLA was given no phoneme lines for $used" >&2
    exit 1
  fi
}

for lib in "$library" libpavodin-no-such-mbrola.so; do
  speak "$lib" "$tmp/no-voices" "$tmp/data/morentts/br4"
  speak "$lib" "$tmp/voices" "$tmp/voices/br4/br4"
done
echo "pavodin-say -e 3 spoke through the MBROLA library and program stand-ins"
