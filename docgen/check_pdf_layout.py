#!/usr/bin/python3
"""The printed layout, read back from the PDF that pavodin_docgen --pdf writes.

usage: check_pdf_layout.py PAVODIN_DOCGEN SOURCE_DIR

Word positions come from `pdftotext -bbox` (points from the page's top left).
samples/carta.txt with the shipped initial formatting: the centred title is
centred between the margins, the right-aligned line ends at the right margin,
the justified paragraph's lines but its last end there too, a paragraph
indented by a tab and one with a 36 pt left indent start 36 pt in. A long
paragraph runs over several pages, every word kept in order inside the
margins. Bold and italic faces are embedded; --paper CARTA gives US Letter.
"""
import html
import os
import re
import subprocess
import sys
import tempfile

A4_WIDTH = 595.3
LEFT = 85.05
RIGHT = A4_WIDTH - 85.05
TOP = 70.85
BOTTOM = 841.9 - 70.85
TOLERANCE = 0.6

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')


def words_of(pdf):
    """Pages as (width, height, [(text, xmin, ymin, xmax, ymax)])."""
    out = subprocess.run(["pdftotext", "-bbox", "-enc", "UTF-8", pdf, "-"], capture_output=True,
                         check=True).stdout.decode()
    pages = []
    for w, h, body in PAGE.findall(out):
        pages.append((float(w), float(h), [(html.unescape(m[4]), float(m[0]), float(m[1]), float(m[2]), float(m[3]))
                                           for m in WORD.findall(body)]))
    return pages


def lines_of(words):
    """Words grouped by line (same baseline region), top to bottom."""
    lines = []
    for word in sorted(words, key=lambda w: (round(w[4], 1), w[1])):
        if lines and abs(lines[-1][0][4] - word[4]) < 1:
            lines[-1].append(word)
        else:
            lines.append([word])
    return lines


def line_with(lines, first_words):
    for line in lines:
        if " ".join(w[0] for w in line).startswith(first_words):
            return line
    return None


def render(docgen, source_dir, text_file, name, *extra):
    subprocess.run([docgen, "-f", os.path.join(source_dir, "data", "fenditra.ini"), "-o", name, "--pdf", *extra,
                    text_file], check=True, capture_output=True)
    return name + ".pdf"


def main(docgen, source_dir):
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    def near(a, b):
        return abs(a - b) <= TOLERANCE

    with tempfile.TemporaryDirectory() as work:
        pdf = render(docgen, source_dir, os.path.join(source_dir, "samples", "carta.txt"), os.path.join(work, "carta"))
        pages = words_of(pdf)
        check(len(pages) == 1 and near(pages[0][0], A4_WIDTH), "carta: one A4 page")
        lines = lines_of(pages[0][2])

        title = line_with(lines, "Carta de apresenta\u00e7\u00e3o")
        check(title is not None and near((title[0][1] + title[-1][3]) / 2, (LEFT + RIGHT) / 2),
              "carta: the title is centred (%s)" % str(title and (title[0][1], title[-1][3])))

        place = line_with(lines, "S\u00e3o Paulo,")
        check(place is not None and near(place[-1][3], RIGHT),
              "carta: the right-aligned line ends at the right margin (%s)" % str(place and place[-1][3]))

        tabbed = line_with(lines, "Este par\u00e1grafo come\u00e7a")
        check(tabbed is not None and near(tabbed[0][1], LEFT + 36),
              "carta: the tab-indented paragraph starts at the first tab stop (%s)" % str(tabbed and tabbed[0][1]))

        indented_at = next((i for i, line in enumerate(lines)
                            if " ".join(w[0] for w in line).startswith("Este par\u00e1grafo tem recuo")), None)
        starts = []
        if indented_at is not None:
            # Its lines up to the next paragraph, which starts with a full stop.
            for line in lines[indented_at:]:
                if line[0][0].startswith(".Uma"):
                    break
                starts.append(line[0][1])
        # The first line starts with a blank, the others at the indent itself.
        check(len(starts) >= 2 and all(s >= LEFT + 36 - TOLERANCE for s in starts) and near(starts[1], LEFT + 36),
              "carta: the 36 pt indented paragraph keeps its indent (%s)" % starts)

        justified = []
        for line in lines:
            if line[0][0] == "Prezada":
                justified = [line]
            elif justified and not line[0][0].startswith("Este"):
                justified.append(line)
            elif justified:
                break
        check(len(justified) >= 2 and all(near(line[-1][3], RIGHT) for line in justified[:-1])
              and justified[-1][-1][3] < RIGHT - 10,
              "carta: justified lines end at the right margin, the last one short (%s)"
              % [round(line[-1][3], 2) for line in justified])

        fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
        check("Bold" in fonts and "Italic" in fonts, "carta: bold and italic faces embedded")

        letter = render(docgen, source_dir, os.path.join(source_dir, "samples", "carta.txt"),
                        os.path.join(work, "carta_letter"), "--paper", "CARTA")
        check(near(words_of(letter)[0][0], 612), "carta: --paper CARTA gives a Letter page")

        # A long paragraph.
        longo = os.path.join(work, "longo.txt")
        words = ["palavra%d" % i for i in range(3000)]
        with open(longo, "w") as f:
            f.write("<AF>" + " ".join(words) + "\n")
        pages = words_of(render(docgen, source_dir, longo, os.path.join(work, "longo")))
        # In reading order by position (pdftotext's own order takes the
        # justified lines' aligned words for columns).
        seen = [w for _, _, page in pages for line in lines_of(page) for w in line]
        check(len(pages) >= 3, "long paragraph: runs over %d pages" % len(pages))
        got = [w[0] for w in seen]
        first_wrong = next((i for i, (a, b) in enumerate(zip(got, words)) if a != b), min(len(got), len(words)))
        check(got == words, "long paragraph: every word once, in order (%d words, first difference at %d)"
              % (len(got), first_wrong))
        outside = [w for w in seen
                   if w[1] < LEFT - TOLERANCE or w[3] > RIGHT + TOLERANCE or w[2] < TOP - 2 or w[4] > BOTTOM + 2]
        check(not outside, "long paragraph: inside the margins (%s)" % outside[:3])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
