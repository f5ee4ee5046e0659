#!/usr/bin/python3
"""The braille of samples/carta.txt, read back with liblouis.

usage: check_braille_round_trip.py PAVODIN_DOCGEN SOURCE_DIR

pavodin_docgen --brf writes the letter as the B command does (pt-pt-g1.utb,
40 cells, 25 lines). The file is checked as an embosser takes it (braille
ASCII only, CR LF line ends, a form feed between pages of 25 lines of at
most 40 cells, each page's number at the right of its last line), then its
text lines are translated back by liblouis's own lou_translate --backward
with the same table: the words are the document's words, in order. The
Unicode form holds the same cells. A long text gives several pages,
numbered in order, and reads back whole.
"""
import html
import os
import re
import subprocess
import sys
import tempfile
import zipfile

TABLE = "pt-pt-g1.utb"
# Cell (dots as bits) to braille ASCII, filled from liblouis's en-us-brf.dis.
BRF_CELLS = {}


def words(text):
    return re.findall(r"\w+", text.lower())


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, check=True, **kw)


def docx_words(docgen, text_path, out):
    run([docgen, "-o", out, text_path])
    xml = zipfile.ZipFile(out + ".docx").read("word/document.xml").decode()
    paragraphs = re.findall(r"<w:p[ >].*?</w:p>", xml, re.S)
    return words(" ".join(html.unescape("".join(re.findall(r"<w:t[^>]*>([^<]*)</w:t>", p))) for p in paragraphs))


def pages_of(brf):
    assert re.fullmatch(r"[\x20-\x5f\r\n\f]*", brf), "only braille ASCII in capitals, line ends and form feeds"
    assert "\n" not in brf.replace("\r\n", ""), "lines end with CR LF"
    pages = brf.split("\f")
    for number, page in enumerate(pages, 1):
        assert page.endswith("\r\n"), "page %d ends its last line" % number
        lines = page[:-2].split("\r\n")
        assert len(lines) == 25, "page %d has %d lines" % (number, len(lines))
        assert all(len(line) <= 40 and not line.endswith(" ") for line in lines), "page %d: a line too long" % number
        numeral = back([lines[-1].strip()])
        assert numeral.strip() == str(number), "page %d is numbered %r" % (number, numeral)
        assert len(lines[-1]) == 40, "the page number is at the right"
    return [page[:-2].split("\r\n")[:-1] for page in pages]


def back(lines):
    return run(["lou_translate", "--backward", "en-us-brf.dis," + TABLE], input="\n".join(lines).encode()).stdout.decode()


def text_lines(pages):
    return [line for page in pages for line in page]


def main():
    docgen, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        letter = os.path.join(source, "samples", "carta.txt")
        expected = docx_words(docgen, letter, os.path.join(tmp, "carta"))
        run([docgen, "--brf", "-o", os.path.join(tmp, "carta"), letter])
        with open(os.path.join(tmp, "carta.brf"), "rb") as f:
            brf = f.read().decode("ascii")
        pages = pages_of(brf)
        got = words(back(text_lines(pages)))
        assert got == expected, "read back:\n%s\nexpected:\n%s" % (got, expected)
        assert "negrito" in got and "ação" in got and "2026" in got

        # Unicode braille: the same cells, U+2800 + dots, LF line ends.
        unicode_text = run([docgen, "--brf", "--unicode", "-o", "-", letter]).stdout.decode()
        assert "\r" not in unicode_text
        as_brf = back_to_brf(unicode_text)
        assert as_brf == brf.replace("\r\n", "\n"), "the Unicode form holds other cells"

        # A long text: pages fill, are numbered in order and read back whole.
        long_text = os.path.join(tmp, "longo.txt")
        paragraph = "Uma frase de teste com palavras comuns para encher a página. " * 8
        with open(long_text, "w") as f:
            f.write("\n\n".join(paragraph for _ in range(12)))
        run([docgen, "--brf", "-o", os.path.join(tmp, "longo"), long_text])
        with open(os.path.join(tmp, "longo.brf"), "rb") as f:
            long_pages = pages_of(f.read().decode("ascii"))
        assert len(long_pages) > 3, len(long_pages)
        assert words(back(text_lines(long_pages))) == docx_words(docgen, long_text, os.path.join(tmp, "longo"))
    print("ok")


def back_to_brf(unicode_text):
    """Unicode braille as braille ASCII, through liblouis's own display tables."""
    chars = []
    for ch in unicode_text:
        code = ord(ch)
        if 0x2800 <= code <= 0x28FF:
            chars.append(BRF_CELLS[code & 0x3F])
        else:
            chars.append(ch)
    return "".join(chars)


def brf_cells():
    """Cell (dots as bits) to braille ASCII, read from liblouis's en-us-brf.dis."""
    path = run(["pkg-config", "--variable=tablesdir", "liblouis"]).stdout.decode().strip() or \
        "/usr/share/liblouis/tables"
    cells = {}
    with open(os.path.join(path, "en-us-brf.dis")) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "display":
                ch = " " if parts[1] == "\\s" else parts[1].replace("\\\\", "\\")
                dots = 0 if parts[2] == "0" else sum(1 << (int(d) - 1) for d in parts[2])
                cells[dots] = ch
    return cells


if __name__ == "__main__":
    BRF_CELLS.update(brf_cells())
    main()
