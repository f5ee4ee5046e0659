#!/bin/sh
# Renders a fixed corpus through every speech path and the document writers,
# so that two builds can be compared byte for byte (a change meant to keep
# behaviour must leave every file identical):
#   scripts/render-corpus.sh BUILD_DIR OUT_DIR
#   diff -r OUT_BEFORE OUT_AFTER
# Speech: each corpus file of tests/corpus (every catalogue message, a
# hundred sentences, numbers, dates) spoken by pavodin-say into a wave file,
# through no engine with the shipped configuration and with the diphone
# synthesizer chosen (SAPI=N), through espeak-ng (-e 4), and through MBROLA
# with the test stand-ins of the library and of the program (the phoneme
# lines MBROLA was given are kept too). Documents: the .docx (as the list of
# its parts) and the PDF of every sample text, with the moment of saving
# masked. OUT_DIR/SHA256SUMS lists them all.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)

find_built() {  # NAME: the one file of that name the build made
  found=$(find "$build" -name "$1" \( -type f -o -type l \) -not -path '*/CMakeFiles/*' | head -n 1)
  [ -n "$found" ] || { echo "render-corpus: $1 is not in $build" >&2; exit 1; }
  echo "$found"
}
say=$(find_built pavodin-say)
docgen=$(find_built pavodin_docgen)
mbrola_library=$(find_built libmbrola_double.so)
mbrola_program=$(find_built mbrola_double_program)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy PAVODIN_MBROLA_DIR="$tmp/no-voices"
export SOURCE_DATE_EPOCH=1700000000 LSAN_OPTIONS="suppressions=$src/tests/lsan.supp"
mkdir -p "$tmp/no-voices"

config() {  # NAME SED_SCRIPT: a configuration folder from the shipped one
  mkdir -p "$tmp/$1"
  sed "$2" "$build/etc/pavodin/KELDAM.INI" > "$tmp/$1/KELDAM.INI"
}
config shipped ''
config diphone 's/^SAPI=.*/SAPI=N/'
mbrola_config() {  # NAME LIBRARY: MBROLA alone, on an empty stand-in database
  mkdir -p "$tmp/$1/data/morentts"
  : > "$tmp/$1/data/morentts/br4"
  printf '[TRADUTOR]\nSAPI=N\n[SERVFALA]\nVELOCIDADE=0\nTOM=0\n[MORENTTS]\nDIR=%s/tts/br4\nBIBMBROLA=%s\nPGMMBROLA=%s\n' \
    "$build/data" "$2" "$mbrola_program" > "$tmp/$1/KELDAM.INI"
}
mbrola_config mbrola_library "$mbrola_library"
mbrola_config mbrola_program libpavodin-no-such-mbrola.so

mkdir -p "$out/speech" "$out/documents"
for corpus in "$src"/tests/corpus/*.txt; do
  name=$(basename "$corpus" .txt)
  for path in shipped:none diphone:none shipped:4 mbrola_library:3 mbrola_program:3; do
    cfg=${path%%:*} engine=${path#*:}
    wav="$out/speech/$name.$cfg.e$engine.wav"
    data="$build/data"
    [ -d "$tmp/$cfg/data" ] && data="$tmp/$cfg/data"
    PAVODIN_CONFIG_DIR="$tmp/$cfg" PAVODIN_DATA_DIR="$data" "$say" -e "$engine" -o "$wav" < "$corpus"
    if [ -f "$data/morentts/br4.lines" ]; then
      mv "$data/morentts/br4.lines" "$out/speech/$name.$cfg.e$engine.pho"
    fi
  done
done

for sample in "$src"/samples/*.txt; do
  name=$(basename "$sample" .txt)
  cp "$sample" "$tmp/$name.txt"
  PAVODIN_CONFIG_DIR="$tmp/shipped" "$docgen" -o "$out/documents/$name" "$tmp/$name.txt" > /dev/null
  PAVODIN_CONFIG_DIR="$tmp/shipped" "$docgen" --pdf -o "$out/documents/$name" "$tmp/$name.txt" > /dev/null
done

# The moment of saving is the one thing that differs from run to run: the
# documents are compared part by part with it masked.
/usr/bin/python3 - "$out/documents" <<'PY'
import hashlib, os, re, sys, zipfile
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    if name.endswith(".docx"):
        lines = []
        with zipfile.ZipFile(path) as z:
            for info in z.infolist():
                data = re.sub(rb"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", b"<saved>", z.read(info.filename))
                lines.append("%s %s\n" % (hashlib.sha256(data).hexdigest(), info.filename))
        with open(path + ".parts", "w") as f:
            f.writelines(lines)
        os.remove(path)
    elif name.endswith(".pdf"):
        with open(path, "rb") as f:
            data = re.sub(rb"/CreationDate \(D:\d+Z\)", b"/CreationDate (<saved>)", f.read())
        with open(path, "wb") as f:
            f.write(data)
PY
(cd "$out" && find speech documents -type f | LC_ALL=C sort | xargs sha256sum > SHA256SUMS)
echo "render-corpus: $(wc -l < "$out/SHA256SUMS") files in $out"
