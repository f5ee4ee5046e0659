#!/usr/bin/env bash
# The Debian package end to end, for a throwaway machine (CI): builds it,
# checks it with lintian, desktop-file-validate and man, installs it with
# apt-get, has the installed program generate a document from piped keys
# while speaking through the installed voice, then removes it (the
# system's KELDAM.INI stays as a conffile, a user's configuration is
# untouched) and finally purges it.
#
#   scripts/package-test.sh [PACKAGE.deb]   (default: build one with build-deb.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
src="$PWD"
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive

fail() { echo "FAIL $*" >&2; exit 1; }
ok() { echo "ok   $*"; }

if [ $# -ge 1 ]; then
  deb="$(realpath "$1")"
else
  deb="$(scripts/build-deb.sh | tail -n 1)"
fi
[ -f "$deb" ] || fail "no package at $deb"
work="$(mktemp -d)"
installed=0
# A failed run leaves neither the package nor its configuration behind.
cleanup() {
  if [ "$installed" = 1 ]; then $SUDO apt-get purge -y pavodin >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Debian's python3, whose python3-docx reads the documents back.
py=/usr/bin/python3

echo "== lintian"
# Errors fail the stage; warnings are listed for the record.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
ok "lintian: no errors"

echo "== contents"
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/pavodin usr/bin/pavodin-say usr/bin/pavodin-pho usr/bin/pavodin_docgen \
         etc/pavodin/KELDAM.INI usr/share/pavodin/fenditra.ini \
         usr/share/pavodin/som/difones/regras.rgr usr/share/pavodin/som/difones/DIFONES3.IND \
         usr/share/pavodin/som/pavodin/PVINIC.wav usr/share/pavodin/som/letras/_65.wav \
         usr/share/pavodin/tts/br4/portug.nrl usr/share/applications/pavodin.desktop \
         usr/share/doc/pavodin/copyright usr/share/doc/pavodin/changelog.Debian.gz \
         usr/lib/x86_64-linux-gnu/pavodin/pavodin-print.so \
         usr/lib/x86_64-linux-gnu/pavodin/pavodin-speechd.so; do
  [ -f "$work/root/$f" ] || fail "the package lacks /$f"
done
ok "programs, data, configuration, desktop entry and documents are in the package"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "Depends lacks the SDL2 library"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || fail "Depends lacks fonts-dejavu-core"
dpkg-deb -f "$deb" Depends | grep -q 'liblouis-data' || fail "Depends lacks the braille tables (liblouis-data)"
dpkg-deb -f "$deb" Suggests | grep -q 'mbrola-br4' || fail "Suggests lacks the MBROLA voices"
dpkg-deb -f "$deb" Depends | grep -q 'libbrlapi' || fail "Depends lacks the BrlAPI library"
dpkg-deb -f "$deb" Suggests | grep -q 'brltty' || fail "Suggests lacks brltty"
dpkg-deb -f "$deb" Depends | grep -q 'mbrola' && fail "Depends names MBROLA, which is only suggested"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx /etc/pavodin/KELDAM.INI \
  || fail "KELDAM.INI is not a conffile"
ok "dependencies and conffiles declared"

echo "== desktop entry and manual pages"
pages=("$work"/root/usr/share/man/man1/*.1.gz "$work"/root/usr/share/man/pt_BR/man1/*.1.gz)
[ "${#pages[@]}" = 8 ] || fail "expected 8 manual pages, found ${#pages[@]}"
packaging/check_docs.sh "$work/root/usr/share/applications/pavodin.desktop" "${pages[@]}" \
  || fail "desktop entry or manual pages"

echo "== install"
if dpkg-query -W -f='${Status}' pavodin 2>/dev/null | grep -q installed; then
  fail "pavodin is installed already; this test installs and removes it"
fi
installed=1
$SUDO apt-get install -y --no-install-recommends "$deb" >"$work/apt-install.log" \
  || { cat "$work/apt-install.log"; fail "apt-get install"; }
[ "$(command -v pavodin)" = /usr/bin/pavodin ] || fail "pavodin is not /usr/bin/pavodin on PATH"
for program in /usr/bin/pavodin /usr/bin/pavodin-say /usr/bin/pavodin-pho /usr/bin/pavodin_docgen \
               /usr/lib/x86_64-linux-gnu/pavodin/*.so; do
  missing="$(ldd "$program" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$program needs libraries the package does not depend on: $missing"
done
ok "installed with apt-get"

# A user with no configuration of their own: the installed one is read.
home="$work/home"
mkdir -p "$home" "$work/run"
cp "$src/samples/carta.txt" "$work/run/"
run_env=(env -u PAVODIN_CONFIG_DIR -u PAVODIN_DATA_DIR -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY
         HOME="$home" PAVODIN_DISPLAY=text SDL_AUDIODRIVER=disk)
set +e
(cd "$work/run" && printf 'G' | "${run_env[@]}" SDL_DISKAUDIOFILE="$work/program.raw" \
  timeout 120 pavodin carta.txt >"$work/screen.txt" 2>"$work/stderr.txt")
code=$?
set -e
[ "$code" = 0 ] || { cat "$work/screen.txt" "$work/stderr.txt"; fail "pavodin ended with $code"; }
grep -q "Exportando arquivo para DOC, aguarde..." "$work/screen.txt" || fail "no export message"
grep -q "Erro de inicializa" "$work/screen.txt" && fail "speech did not start: $(cat "$work/screen.txt")"
"$py" "$src/tests/docx_paragraphs.py" "$work/run/carta.docx" >"$work/carta.jsonl"
cmp -s "$work/carta.jsonl" "$src/samples/expected/carta.jsonl" || fail "carta.docx is not the expected document"
ok "the installed pavodin generated carta.docx from a piped G"

# Printing comes from the installed print module: into a PDF beside the text.
mkdir -p "$work/pdfconfig"
sed 's/^SALVARPDF=.*/SALVARPDF=S/' /etc/pavodin/KELDAM.INI >"$work/pdfconfig/KELDAM.INI"
set +e
(cd "$work/run" && printf 'I' | "${run_env[@]}" PAVODIN_CONFIG_DIR="$work/pdfconfig" SDL_AUDIODRIVER=dummy \
  timeout 120 pavodin carta.txt >"$work/print-screen.txt" 2>"$work/print-stderr.txt")
code=$?
set -e
[ "$code" = 0 ] && [ -s "$work/run/carta.pdf" ] \
  || { cat "$work/print-screen.txt" "$work/print-stderr.txt"; fail "the installed pavodin did not print carta.pdf"; }
ok "the installed pavodin printed carta.pdf through its print module"

# Braille from the installed tables: B writes carta.brf, which liblouis reads back.
set +e
(cd "$work/run" && printf 'B' | "${run_env[@]}" SDL_AUDIODRIVER=dummy \
  timeout 120 pavodin carta.txt >"$work/braille-screen.txt" 2>"$work/braille-stderr.txt")
code=$?
set -e
[ "$code" = 0 ] && grep -q "Gerando arquivo braille..." "$work/braille-screen.txt" && [ -s "$work/run/carta.brf" ] \
  || { cat "$work/braille-screen.txt" "$work/braille-stderr.txt"; fail "the installed pavodin did not write carta.brf"; }
tr -d '\r\f' <"$work/run/carta.brf" | lou_translate --backward en-us-brf.dis,pt-pt-g1.utb \
  | grep -q "Carta de apresentação" || fail "carta.brf does not read back as the letter"
ok "the installed pavodin wrote carta.brf, which liblouis reads back"

# Sound that is not one value throughout: something was said. A wave
# file's samples are looked at, not its header.
spoken() {
  "$py" - "$1" <<'PY'
import sys, wave
path = sys.argv[1]
with open(path, "rb") as f:
    riff = f.read(4) == b"RIFF"
if riff:
    with wave.open(path, "rb") as w:
        samples = w.readframes(w.getnframes())
else:
    samples = open(path, "rb").read()
sys.exit(0 if len(set(samples)) > 8 else 1)
PY
}
[ -s "$work/program.raw" ] && spoken "$work/program.raw" || fail "pavodin said nothing"
ok "pavodin spoke ($(stat -c %s "$work/program.raw") bytes of sound)"
# A word that has no recording goes to the installed diphone voice.
"${run_env[@]}" pavodin-say -o "$work/say.wav" "Paralelepipedo" || fail "pavodin-say"
spoken "$work/say.wav" || fail "the diphone voice said nothing"
ok "pavodin-say spoke through the installed voice"
pavodin-pho "Bom dia." | grep -q '^b' || fail "pavodin-pho printed no phonemes"
(cd "$work/run" && "${run_env[@]}" pavodin_docgen -o docgen carta.txt >/dev/null) || fail "pavodin_docgen"
"$py" "$src/tests/docx_paragraphs.py" "$work/run/docgen.docx" | cmp -s - "$src/samples/expected/carta.jsonl" \
  || fail "pavodin_docgen's document differs"
ok "pavodin-pho and pavodin_docgen work installed"

echo "== remove"
mkdir -p "$home/.config/pavodin"
printf '[TRADUTOR]\nVELOCIDADE=5\n' >"$home/.config/pavodin/KELDAM.INI"
user_sum="$(sha256sum <"$home/.config/pavodin/KELDAM.INI")"
$SUDO apt-get remove -y pavodin >"$work/apt-remove.log" || { cat "$work/apt-remove.log"; fail "apt-get remove"; }
for f in /usr/bin/pavodin /usr/bin/pavodin-say /usr/bin/pavodin-pho /usr/bin/pavodin_docgen \
         /usr/share/pavodin /usr/share/applications/pavodin.desktop; do
  [ ! -e "$f" ] || fail "$f is left after remove"
done
[ -f /etc/pavodin/KELDAM.INI ] || fail "remove took /etc/pavodin/KELDAM.INI"
dpkg-query -W -f='${Status}' pavodin | grep -q config-files || fail "dpkg does not keep pavodin's conffiles"
[ "$(sha256sum <"$home/.config/pavodin/KELDAM.INI")" = "$user_sum" ] || fail "the user's configuration changed"
ok "apt-get remove: programs and data gone, /etc/pavodin/KELDAM.INI and ~/.config/pavodin kept"

$SUDO apt-get purge -y pavodin >/dev/null
installed=0
[ ! -e /etc/pavodin/KELDAM.INI ] || fail "purge left /etc/pavodin/KELDAM.INI"
ok "apt-get purge takes the configuration too"
echo "Package test passed."
