#!/usr/bin/python3
"""Scripted runs end cleanly: the program with its keys on a pipe, many times.

usage: piped_end_test.py PAVODIN SOURCE_DIR [RUNS]

Runs the program (PAVODIN_DISPLAY=text) RUNS times (50 by default), taking
these ways in turn, and each run must end with the exit code asked and
nothing on standard error:
  - ESC, then S once the question is shown, the input ending right after: 0
  - ESC, then Enter, the input ending right after "Fim do programa" is shown: 0
  - ESC and S typed ahead, the input ending at once: 0
  - G once the prompt is shown, the input ending with it: 0, the document written
  - a kill (SIGTERM) while it waits for a key: 255
The input ends while the program is ending, which is when a reading thread
that outlives its queue would show. Recorded prompts are played (on SDL's
dummy audio output) and cut short by the keys, so the sound threads are
ending too. Every wait is for text the program writes; the deadline only
turns a hang into a failure.
"""
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

DEADLINE = 120  # seconds, for one run


def wave(seconds, rate=11025):
    samples = bytes(128 + (40 if (i // 12) % 2 else -40) for i in range(int(seconds * rate)))
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


class Run:
    def __init__(self, pavodin, text_file, env):
        self.proc = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=env, cwd=os.path.dirname(text_file))
        self.out = b""
        self.err = b""
        self.pos = 0
        self.start = time.monotonic()

    def _read_some(self, timeout):
        streams = [s for s in (self.proc.stdout, self.proc.stderr) if s is not None and not s.closed]
        if not streams:
            return False
        ready, _, _ = select.select(streams, [], [], timeout)
        got = False
        for s in ready:
            data = os.read(s.fileno(), 65536)
            if not data:
                s.close()
                continue
            got = True
            if s is self.proc.stdout:
                self.out += data
            else:
                self.err += data
        return got or bool(ready)

    def wait_for(self, text):
        """Waits for `text` written after what the previous wait found."""
        wanted = text.encode("utf-8")
        while (at := self.out.find(wanted, self.pos)) < 0:
            left = DEADLINE - (time.monotonic() - self.start)
            if left <= 0 or not self._read_some(left):
                raise AssertionError(f"never shown: {text!r}; output: {self.out.decode('utf-8', 'replace')!r}")
        self.pos = at + len(wanted)

    def type(self, keys, end=False):
        self.proc.stdin.write(keys)
        self.proc.stdin.flush()
        if end:
            self.proc.stdin.close()

    def finish(self):
        while self._read_some(max(0.0, DEADLINE - (time.monotonic() - self.start))):
            pass
        try:
            return self.proc.wait(timeout=max(1.0, DEADLINE - (time.monotonic() - self.start)))
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return "hung"


def main(pavodin, source_dir, runs):
    failures = []
    with tempfile.TemporaryDirectory() as work:
        prompts = os.path.join(work, "prompts")
        config = os.path.join(work, "config")
        os.makedirs(prompts)
        os.makedirs(config)
        # Long enough that keys cut them.
        # No farewell prompt: the program ends as soon as it can after the last key.
        for name, seconds in (("PVQUAOPC", 2.0), ("PVDESTER", 2.0), ("PVEXPDOC", 0.3)):
            with open(os.path.join(prompts, name + ".wav"), "wb") as f:
                f.write(wave(seconds))
        with open(os.path.join(config, "KELDAM.INI"), "w", encoding="ascii") as f:
            f.write(f"[PAVODIN]\nDIRPAVODIN={prompts}/\n")
        text_file = os.path.join(work, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text_file)
        docx = os.path.join(work, "carta.docx")
        env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                   SDL_AUDIODRIVER="dummy", PAVODIN_DISPLAY="text")

        # The input ends this long after the last key (seconds), a different
        # time each turn, so it comes at every stage of the program's ending.
        delays = [0, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1]

        def esc_then(key, end_after=None):
            def run(r, turn):
                r.wait_for("Qual sua op\u00e7\u00e3o?")
                r.type(b"\x1b")
                r.wait_for("Deseja sair deste programa?")
                r.type(key)
                if end_after is not None:
                    r.wait_for(end_after)
                time.sleep(delays[turn % len(delays)])
                r.type(b"", end=True)
            return run

        def typed_ahead(r, turn):
            r.type(b"\x1bS", end=True)

        def generate(r, turn):
            if os.path.exists(docx):
                os.remove(docx)
            r.wait_for("Qual sua op\u00e7\u00e3o?")
            r.type(b"G", end=True)

        def kill(r, turn):
            r.wait_for("Qual sua op\u00e7\u00e3o?")
            r.proc.send_signal(signal.SIGTERM)

        cases = [("ESC then S", esc_then(b"S"), 0), ("ESC then Enter", esc_then(b"\r", "Fim do programa"), 0),
                 ("ESC S typed ahead", typed_ahead, 0), ("G", generate, 0), ("SIGTERM", kill, 255)]
        for n in range(runs):
            name, drive, expected = cases[n % len(cases)]
            r = Run(pavodin, text_file, env)
            try:
                drive(r, n // len(cases))
            except (AssertionError, BrokenPipeError) as e:
                r.proc.kill()
                failures.append(f"run {n + 1}, {name}: {e}")
                r.finish()
                continue
            code = r.finish()
            what = f"run {n + 1}, {name}"
            if code != expected:
                failures.append(f"{what}: exit code {code}, expected {expected}; stderr: {r.err!r}")
            elif r.err:
                failures.append(f"{what}: standard error: {r.err!r}")
            elif name == "G" and not os.path.exists(docx):
                failures.append(f"{what}: no document written")
    for f in failures:
        print("FAIL " + f)
    print(f"{runs} runs, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3]) if len(sys.argv) > 3 else 50))
