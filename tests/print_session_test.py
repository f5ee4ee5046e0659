#!/usr/bin/python3
"""The real program printing, I typed on standard input, on a CUPS of its own.

usage: print_session_test.py PAVODIN SOURCE_DIR

A private cupsd (its own configuration, spool, temporary and state folders,
listening on its own socket only; CUPS_SERVER points the program at it) with
one queue on the Generic PDF printer writing to a file.
  1. I prints samples/carta.txt: the job arrives whole, its text is the
     letter's in order, its fonts include bold and italic faces, PVOK is the
     last sound, nothing is written beside the text.
  2. A queue that does not exist, one that refuses jobs, then cupsd stopped:
     PVERRIMP is shown and is the last sound, the program ends with 0,
     nothing is left behind.
  3. [PAVODIN] SALVARPDF: I saves carta.pdf beside the text; an existing one
     is replaced only after the question is answered S.
  4. [PAVODIN] IMPRESSORABRAILLE, a raw queue on an AppSocket device (as
     network embossers are) that the test listens on: B writes carta.brf
     and the device receives exactly its bytes; a queue that does not exist
     is PVERRIMP, the file being kept.
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from speech_session_test import levels_heard, square  # noqa: E402

QUEUE = "pavodin_teste"
EMBOSSER = "pavodin_braille"
PPD = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"
LEVELS = {"ok": 60, "print_error": 90}
LETTER_ORDER = ["Carta de apresenta\u00e7\u00e3o", "Prezada senhora", "negrito", "it\u00e1lico",
                "sublinhado", "recuo de tabula\u00e7\u00e3o", "recuo esquerdo de 36 pontos",
                "vermelho", "azul", "verde", "Uma linha que come\u00e7a com ponto",
                "S\u00e3o Paulo, 11 de dezembro de 2026.", "Atenciosamente", "Ana & <cia>"]


class Cups:
    """A cupsd of the test's own, stopped by its pid."""

    def __init__(self, root):
        self.root = root
        for d in ("etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"):
            os.makedirs(os.path.join(root, d), exist_ok=True)
        # Filters run as the lp user: they must reach the spool.
        for dirpath, _, _ in os.walk(root):
            os.chmod(dirpath, 0o755)
        os.chmod(os.path.join(root, "spool", "tmp"), 0o1777)
        self.socket = os.path.join(root, "cups.sock")
        self.out = os.path.join(root, "printed.out")
        with open(os.path.join(root, "etc", "cupsd.conf"), "w") as f:
            f.write("Listen %s\nLogLevel warn\nWebInterface No\nBrowsing Off\nMaxJobs 0\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
                    % self.socket)
        with open(os.path.join(root, "etc", "cups-files.conf"), "w") as f:
            f.write("FileDevice Yes\nServerRoot {r}/etc\nRequestRoot {r}/spool\nTempDir {r}/spool/tmp\n"
                    "CacheDir {r}/cache\nStateDir {r}/state\nErrorLog {r}/log/error_log\n"
                    "AccessLog {r}/log/access_log\nPageLog {r}/log/page_log\n".format(r=root))
        self.env = dict(os.environ, CUPS_SERVER=self.socket)
        self.process = None

    def start(self):
        os.makedirs("/run/cups", exist_ok=True)
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", os.path.join(self.root, "etc", "cupsd.conf"),
             "-s", os.path.join(self.root, "etc", "cups-files.conf")], env=self.env)
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("cupsd ended at once: %s" % self.log())
            done = subprocess.run(["lpstat", "-r"], env=self.env, capture_output=True, text=True)
            if "is running" in done.stdout and "not" not in done.stdout:
                return
            time.sleep(0.01)
        raise RuntimeError("cupsd did not answer: %s" % self.log())

    def add_queue(self):
        subprocess.run(["lpadmin", "-p", QUEUE, "-E", "-v", "file://" + self.out, "-P", PPD],
                       env=self.env, check=True)

    def add_raw_queue(self, name, uri):
        """A queue without a driver: the device gets the job's bytes as they are."""
        subprocess.run(["lpadmin", "-p", name, "-E", "-v", uri], env=self.env, check=True, capture_output=True)

    def wait_for_jobs(self, seconds=120):
        """Waits until the queue has no job left; True when it emptied."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            done = subprocess.run(["lpstat", "-o", QUEUE], env=self.env, capture_output=True, text=True)
            if done.returncode == 0 and not done.stdout.strip():
                return True
            time.sleep(0.05)
        return False

    def completed_jobs(self):
        done = subprocess.run(["lpstat", "-W", "completed", "-o", QUEUE], env=self.env,
                              capture_output=True, text=True)
        return [line for line in done.stdout.splitlines() if line.strip()]

    def stop(self):
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=30)
        self.process = None

    def log(self):
        try:
            with open(os.path.join(self.root, "log", "error_log"), errors="replace") as f:
                return f.read()[-2000:]
        except FileNotFoundError:
            return ""


class AppSocketDevice:
    """A printer on AppSocket (port 9100 style) on a port of its own: keeps
    the bytes of each connection."""

    def __init__(self):
        self.server = socket.socket()
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(4)
        self.server.settimeout(120)
        self.port = self.server.getsockname()[1]
        self.jobs = []
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        try:
            while True:
                conn, _ = self.server.accept()
                data = b""
                while True:
                    chunk = conn.recv(65536)
                    if not chunk:
                        break
                    data += chunk
                conn.close()
                self.jobs.append(data)
        except OSError:
            pass

    def wait_for_job(self, seconds=60):
        deadline = time.time() + seconds
        while not self.jobs and time.time() < deadline:
            time.sleep(0.05)
        return self.jobs[0] if self.jobs else None

    def close(self):
        self.server.close()


def pdf_text(path):
    return subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True, check=True).stdout.decode()


def pdf_fonts(path):
    return subprocess.run(["pdffonts", path], capture_output=True, check=True, text=True).stdout


def in_order(text, pieces):
    flat = " ".join(text.split())
    at = 0
    for piece in pieces:
        found = flat.find(piece, at)
        if found < 0:
            return piece
        at = found + len(piece)
    return None


def main(pavodin, source_dir):
    pavodin = os.path.abspath(pavodin)
    source_dir = os.path.abspath(source_dir)
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    work = tempfile.mkdtemp(prefix="pavodin-print-")
    os.chmod(work, 0o755)
    cups = Cups(os.path.join(work, "cups"))
    try:
        docs = os.path.join(work, "docs")
        prompts = os.path.join(work, "prompts")
        config = os.path.join(work, "config")
        for d in (docs, prompts, config):
            os.mkdir(d)
        square(os.path.join(prompts, "PVOK.wav"), 0.3, LEVELS["ok"])
        square(os.path.join(prompts, "PVERRIMP.wav"), 0.3, LEVELS["print_error"])
        text_file = os.path.join(docs, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text_file)
        audio = os.path.join(work, "audio.raw")
        env = dict(cups.env, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                   PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)

        def configure(extra):
            with open(os.path.join(config, "KELDAM.INI"), "w") as f:
                f.write("[PAVODIN]\nDIRPAVODIN=%s\n%s" % (prompts, extra))

        def run(keys):
            if os.path.exists(audio):
                os.remove(audio)
            done = subprocess.run([pavodin, text_file], input=keys, capture_output=True, env=env, cwd=docs,
                                  timeout=180)
            return done.returncode, done.stdout.decode("utf-8"), levels_heard(audio)

        # 1. Printing on the queue.
        cups.start()
        cups.add_queue()
        configure("IMPRESSORA=%s\n" % QUEUE)
        started = time.time()
        code, screen, heard = run(b"I")
        print("I took %.2f s" % (time.time() - started))
        check(code == 0, "printed: exit code %d" % code)
        check("Imprimindo arquivo..." in screen and "Erro ao imprimir" not in screen,
              "printed: PVIMPARQ shown, no error")
        check(set(heard) == {LEVELS["ok"]}, "printed: PVOK is the last sound (%s)" % sorted(heard.items()))
        check(os.listdir(docs) == ["carta.txt"], "printed: nothing written beside the text (%s)" % os.listdir(docs))
        check(cups.wait_for_jobs(), "printed: the queue emptied")
        check(len(cups.completed_jobs()) == 1, "printed: one job completed (%s)" % cups.completed_jobs())
        if os.path.exists(cups.out):
            text = pdf_text(cups.out)
            missing = in_order(text, LETTER_ORDER)
            check(missing is None, "printed: the letter's text in order (from %r)" % missing)
            fonts = pdf_fonts(cups.out)
            print(fonts)
            check("Bold" in fonts and "Italic" in fonts, "printed: bold and italic faces used")
        else:
            check(False, "printed: the job arrived in %s (%s)" % (cups.out, cups.log()))

        # 2. Failures.
        configure("IMPRESSORA=nao_existe\n")
        code, screen, heard = run(b"I")
        check(code == 0 and "Erro ao imprimir o arquivo..." in screen, "unknown queue: PVERRIMP shown")
        check(set(heard) == {LEVELS["print_error"]},
              "unknown queue: PVERRIMP is the last sound (%s)" % sorted(heard.items()))
        configure("IMPRESSORA=%s\n" % QUEUE)
        subprocess.run(["cupsreject", QUEUE], env=cups.env, check=True)
        code, screen, heard = run(b"I")
        check(code == 0 and "Erro ao imprimir o arquivo..." in screen and set(heard) == {LEVELS["print_error"]},
              "a queue refusing jobs: PVERRIMP shown and the last sound (%s)" % sorted(heard.items()))
        check(len(cups.completed_jobs()) == 1, "a queue refusing jobs: no job was added")
        cups.stop()
        code, screen, heard = run(b"I")
        check(code == 0, "no server: exit code %d" % code)
        check("Erro ao imprimir o arquivo..." in screen, "no server: PVERRIMP shown")
        check(set(heard) == {LEVELS["print_error"]},
              "no server: PVERRIMP is the last sound (%s)" % sorted(heard.items()))
        check(os.listdir(docs) == ["carta.txt"], "no server: nothing left behind (%s)" % os.listdir(docs))

        # 3. A PDF beside the text.
        configure("SALVARPDF=S\n")
        pdf = os.path.join(docs, "carta.pdf")
        code, screen, heard = run(b"I")
        check(code == 0 and os.path.exists(pdf), "PDF: I saves carta.pdf")
        check(set(heard) == {LEVELS["ok"]}, "PDF: PVOK is the last sound")
        if os.path.exists(pdf):
            check(in_order(pdf_text(pdf), LETTER_ORDER) is None, "PDF: the letter's text in order")
        check(sorted(os.listdir(docs)) == ["carta.pdf", "carta.txt"], "PDF: no temporary file left")
        with open(pdf, "wb") as f:
            f.write(b"an older file")
        code, screen, heard = run(b"In")
        check("Arquivo j\u00e1 existe, sobrescreve (s/n) ?" in screen and "Desistiu ..." in screen,
              "PDF: an existing file brings the question, N gives up")
        with open(pdf, "rb") as f:
            check(f.read() == b"an older file", "PDF: N keeps the old file")
        code, screen, heard = run(b"IS")
        with open(pdf, "rb") as f:
            check(f.read(5) == b"%PDF-", "PDF: S replaces it")

        # 4. An embosser.
        if os.path.exists(pdf):
            os.remove(pdf)
        cups.start()
        embosser = AppSocketDevice()
        cups.add_raw_queue(EMBOSSER, "socket://127.0.0.1:%d" % embosser.port)
        configure("IMPRESSORABRAILLE=%s\n" % EMBOSSER)
        brf = os.path.join(docs, "carta.brf")
        code, screen, heard = run(b"B")
        check(code == 0 and "Gerando arquivo braille..." in screen and "Imprimindo arquivo..." in screen
              and "Erro" not in screen, "embosser: B writes the file and prints it (%r)" % screen[-300:])
        check(set(heard) == {LEVELS["ok"]}, "embosser: PVOK is the last sound (%s)" % sorted(heard.items()))
        received = embosser.wait_for_job()
        embosser.close()
        if os.path.exists(brf) and received is not None:
            with open(brf, "rb") as f:
                written = f.read()
            check(written.startswith(b"        9.CARTA DE APRESENTA&>O9\r\n"), "embosser: the BRF is the letter's")
            check(received == written, "embosser: the queue received the BRF as it is (%d of %d bytes)"
                  % (len(received), len(written)))
        else:
            check(False, "embosser: carta.brf and the job exist (%s)" % cups.log())
        configure("IMPRESSORABRAILLE=nao_existe\n")
        code, screen, heard = run(b"BS")
        check(code == 0 and "Erro ao imprimir o arquivo..." in screen and set(heard) == {LEVELS["print_error"]},
              "unknown embosser: PVERRIMP shown and the last sound (%s)" % sorted(heard.items()))
        check(os.path.exists(brf), "unknown embosser: the file is kept")
    finally:
        cups.stop()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
