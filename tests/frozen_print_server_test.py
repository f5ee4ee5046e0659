#!/usr/bin/python3
"""The program with a print server that accepts connections and never answers.

usage: frozen_print_server_test.py PAVODIN SOURCE_DIR

The stand-in server (testing/silent_server.py) is what CUPS_SERVER names; the
program runs with its keys on a pipe (PAVODIN_DISPLAY=text).
  1. It reaches its prompt, answers a key, and ends on SIGTERM at once,
     with 255.
  2. I: the hand-over is given up within its limit (30 s; the test allows a
     margin), PVERRIMP is shown and is the last sound, the program ends
     with 0 and leaves nothing beside the text.
  3. I, then ESC while it prints: PVERRIMP at once, long before the limit.
  4. I, then SIGTERM while it prints: the program ends at once, with 255.
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from speech_session_test import levels_heard, square  # noqa: E402

LEVELS = {"ok": 60, "print_error": 90}
HAND_OVER_LIMIT = 30.0  # seconds: the program's own limit for the whole hand-over
MARGIN = 10.0           # for a loaded machine
AT_ONCE = 3.0           # "at once": the program's own bound is a second


class Run:
    def __init__(self, pavodin, text_file, env):
        self.proc = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=env, cwd=os.path.dirname(text_file))
        self.out = b""

    def wait_for(self, text, seconds=60):
        """Seconds until `text` was shown; None when it never was."""
        start = time.monotonic()
        wanted = text.encode("utf-8")
        while wanted not in self.out:
            left = seconds - (time.monotonic() - start)
            if left <= 0:
                return None
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                data = os.read(self.proc.stdout.fileno(), 65536)
                if not data:
                    return None
                self.out += data
        return time.monotonic() - start

    def type(self, keys):
        self.proc.stdin.write(keys)
        self.proc.stdin.flush()

    def end(self, seconds=60):
        """The exit code and the seconds it took to come; None, None when it did not."""
        start = time.monotonic()
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            code = self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None, None
        return code, time.monotonic() - start


def main(pavodin, source_dir):
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            failures.append(what)

    work = tempfile.mkdtemp(prefix="pavodin-frozen-print-")
    server = None
    try:
        docs, prompts, config = (os.path.join(work, d) for d in ("docs", "prompts", "config"))
        for d in (docs, prompts, config):
            os.mkdir(d)
        square(os.path.join(prompts, "PVOK.wav"), 0.3, LEVELS["ok"])
        square(os.path.join(prompts, "PVERRIMP.wav"), 0.3, LEVELS["print_error"])
        with open(os.path.join(config, "KELDAM.INI"), "w") as f:
            f.write("[PAVODIN]\nDIRPAVODIN=%s\nIMPRESSORA=pavodin_teste\n" % prompts)
        text_file = os.path.join(docs, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text_file)
        socket_path = os.path.join(work, "cups.sock")
        server = subprocess.Popen([sys.executable, os.path.join(source_dir, "testing", "silent_server.py"),
                                   socket_path], stdout=subprocess.PIPE)
        check(server.stdout.readline().strip() == b"ready", "the stand-in server listens")
        audio = os.path.join(work, "audio.raw")
        env = dict(os.environ, CUPS_SERVER=socket_path, PAVODIN_CONFIG_DIR=config,
                   PAVODIN_DATA_DIR=os.path.join(source_dir, "data"), PAVODIN_DISPLAY="text",
                   SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)
        # Memory system libraries keep until the end is not the program's leak.
        env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(source_dir, "tests", "lsan.supp"))

        def start():
            if os.path.exists(audio):
                os.remove(audio)
            return Run(pavodin, text_file, env)

        # 1. The prompt, a key, SIGTERM.
        run = start()
        check(run.wait_for("Qual sua op") is not None, "1: the prompt is shown")
        run.type(b"x")
        check(run.wait_for("Op\u00e7\u00e3o inv\u00e1lida") is not None, "1: a key is answered")
        run.proc.send_signal(signal.SIGTERM)
        code, took = run.end()
        check(code == 255 and took is not None and took < AT_ONCE, "1: SIGTERM ends it with 255 (%s, %s s)"
              % (code, took))

        # 2. I, left alone.
        run = start()
        run.wait_for("Qual sua op")
        run.type(b"I")
        check(run.wait_for("Imprimindo arquivo...") is not None, "2: PVIMPARQ shown")
        waited = run.wait_for("Erro ao imprimir o arquivo...", HAND_OVER_LIMIT + MARGIN)
        check(waited is not None, "2: PVERRIMP shown within the limit (after %s s)" % waited)
        code, took = run.end()
        heard = levels_heard(audio)
        check(code == 0, "2: the program ends with 0 (%s)" % code)
        check(set(heard) == {LEVELS["print_error"]}, "2: PVERRIMP is the last sound (%s)" % sorted(heard.items()))
        check(os.listdir(docs) == ["carta.txt"], "2: nothing left beside the text (%s)" % os.listdir(docs))

        # 3. I, then ESC.
        run = start()
        run.wait_for("Qual sua op")
        run.type(b"I")
        run.wait_for("Imprimindo arquivo...")
        time.sleep(0.5)
        run.type(b"\x1b")
        waited = run.wait_for("Erro ao imprimir o arquivo...", HAND_OVER_LIMIT + MARGIN)
        check(waited is not None and waited < AT_ONCE, "3: ESC gives the hand-over up (PVERRIMP after %s s)" % waited)
        code, took = run.end()
        heard = levels_heard(audio)
        check(code == 0 and set(heard) == {LEVELS["print_error"]},
              "3: ends with 0, PVERRIMP the last sound (%s, %s)" % (code, sorted(heard.items())))

        # 4. I, then SIGTERM.
        run = start()
        run.wait_for("Qual sua op")
        run.type(b"I")
        run.wait_for("Imprimindo arquivo...")
        time.sleep(0.5)
        signalled = time.monotonic()
        run.proc.send_signal(signal.SIGTERM)
        try:
            code = run.proc.wait(timeout=30)
            took = time.monotonic() - signalled
        except subprocess.TimeoutExpired:
            code, took = None, None
        run.end()
        check(code == 255 and took is not None and took < AT_ONCE,
              "4: SIGTERM while printing ends it with 255 at once (%s, %s s)" % (code, took))
        check(os.listdir(docs) == ["carta.txt"], "4: nothing left beside the text (%s)" % os.listdir(docs))
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
