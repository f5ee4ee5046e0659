#!/bin/sh
# pavodin-say -e 3 speaks through MBROLA: the stand-in library named in
# KELDAM.INI, then (with no library to load) the stand-in program. The wave
# file must hold the stand-in's samples, which count from -10000 by 37.
#   say_mbrola_test.sh PAVODIN_SAY LIBRARY PROGRAM SOURCE_DATA_DIR
set -eu
say=$1 library=$2 program=$3 data=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/cfg" "$tmp/data/morentts"
: > "$tmp/data/morentts/br4"

for lib in "$library" libpavodin-no-such-mbrola.so; do
  printf '[TRADUTOR]\nSAPI=N\n[SERVFALA]\nVELOCIDADE=0\nTOM=0\n[MORENTTS]\nDIR=%s/tts/br4\nBIBMBROLA=%s\nPGMMBROLA=%s\n' \
    "$data" "$lib" "$program" > "$tmp/cfg/KELDAM.INI"
  rm -f "$tmp/out.wav"
  PAVODIN_CONFIG_DIR="$tmp/cfg" PAVODIN_DATA_DIR="$tmp/data" SDL_AUDIODRIVER=dummy \
    "$say" -e 3 -o "$tmp/out.wav" "Bom dia, Maria." </dev/null
  size=$(wc -c < "$tmp/out.wav")
  if [ "$size" -lt 16044 ]; then
    echo "FAIL ($lib): $size bytes of wave file, expected at least half a second" >&2
    exit 1
  fi
  # The first samples: -10000, -9963, -9926 (little-endian).
  first=$(od -An -tx1 -j44 -N6 "$tmp/out.wav" | tr -d ' \n')
  if [ "$first" != "f0d815d93ad9" ]; then
    echo "FAIL ($lib): the sound does not start with the stand-in's samples: $first" >&2
    exit 1
  fi
  if ! grep -q '^_' "$tmp/data/morentts/br4.lines"; then
    echo "FAIL ($lib): MBROLA was given no phoneme lines" >&2
    exit 1
  fi
done
echo "pavodin-say -e 3 spoke through the MBROLA library and program stand-ins"
