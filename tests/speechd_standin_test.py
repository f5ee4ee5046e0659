#!/usr/bin/python3
"""The program on a speech-dispatcher service that misbehaves (TIPOSAPI 5).

usage: speechd_standin_test.py PAVODIN SOURCE_DIR

For each way a stand-in service (testing/speechd_standin.py) misbehaves:
  mute    it accepts the connection and never answers;
  freeze  it takes the start-up announcement, reports it begun, then
          answers nothing more (a service stopped mid-sentence);
  refuse  it refuses every text;
the program must reach its prompt, answer a key (ESC asks whether to leave),
and end on SIGTERM with 255; a refused text must give a beep, which is the
only sound the program makes here (no recorded prompts, no diphone voice):
SDL's disk audio driver keeps it in a file. Every wait is for text the
program writes; the deadline only turns a hang into a failure.
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = 60
PROMPT = "Qual sua op\u00e7\u00e3o?"
QUESTION = "Deseja sair deste programa?"
ANNOUNCEMENT = "Gerador de arquivo DOC"


class Run:
    def __init__(self, args, env, cwd):
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=env, cwd=cwd)
        self.out = b""
        self.err = b""
        self.start = time.monotonic()

    def _read_some(self, timeout):
        streams = [s for s in (self.proc.stdout, self.proc.stderr) if not s.closed]
        if not streams:
            return False
        ready, _, _ = select.select(streams, [], [], timeout)
        for s in ready:
            data = os.read(s.fileno(), 65536)
            if not data:
                s.close()
            elif s is self.proc.stdout:
                self.out += data
            else:
                self.err += data
        return bool(ready)

    def wait_for(self, text):
        wanted = text.encode("utf-8")
        while wanted not in self.out:
            left = DEADLINE - (time.monotonic() - self.start)
            if left <= 0 or not self._read_some(left):
                return False
        return True

    def end(self):
        """SIGTERM; the exit code and the seconds it took to end."""
        sent = time.monotonic()
        self.proc.send_signal(signal.SIGTERM)
        # The input stays open: its end would end the program too, with 0.
        try:
            code = self.proc.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            code = "hung"
        took = time.monotonic() - sent
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        while self._read_some(0.1):
            pass
        return code, took


def wait_for_sound(path, start):
    """Whether the file comes to hold 8-bit samples away from silence."""
    while time.monotonic() - start < DEADLINE:
        if os.path.exists(path):
            with open(path, "rb") as f:
                if any(abs(s - 128) > 8 for s in f.read()):
                    return True
        time.sleep(0.05)
    return False


def main(pavodin, source_dir):
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    standin = os.path.join(source_dir, "testing", "speechd_standin.py")
    with tempfile.TemporaryDirectory() as work:
        prompts = os.path.join(work, "prompts")
        config = os.path.join(work, "config")
        for d in (prompts, config):
            os.mkdir(d)
        with open(os.path.join(config, "KELDAM.INI"), "w") as f:
            f.write("[PAVODIN]\nDIRPAVODIN=%s\n[TRADUTOR]\nSAPI=S\nDIRLETRAS=%s\n"
                    "[SERVFALA]\nTIPOSAPI=5\nVOZ=1\n" % (prompts, prompts))
        text_file = os.path.join(work, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text_file)
        for mode in ("mute", "freeze", "refuse"):
            socket_path = os.path.join(work, mode + ".sock")
            log = os.path.join(work, mode + ".log")
            service = subprocess.Popen([sys.executable, standin, socket_path, mode, log])
            try:
                while not os.path.exists(socket_path):
                    if service.poll() is not None:
                        print("the stand-in service did not start")
                        return 1
                    time.sleep(0.01)
                sound = os.path.join(work, mode + ".raw")
                env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                           PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=sound,
                           SPEECHD_ADDRESS="unix_socket:" + socket_path)
                run = Run([pavodin, text_file], env, work)
                try:
                    check(run.wait_for(PROMPT), mode + ": the program reaches its prompt")
                    if mode == "refuse":
                        # The prompt's own text was refused too. The file holds
                        # what the last opening of the sound device played.
                        check(wait_for_sound(sound, run.start), "refuse: a refused text gives a beep")
                    run.proc.stdin.write(b"\x1b")
                    run.proc.stdin.flush()
                    check(run.wait_for(QUESTION), mode + ": ESC is answered")
                    code, took = run.end()
                    check(code == 255, "%s: SIGTERM ends it with 255 (%s, after %.2f s)" % (mode, code, took))
                    if code != 255:
                        print(run.err.decode("utf-8", "replace"))
                finally:
                    if run.proc.poll() is None:
                        run.proc.kill()
                        run.proc.wait()
                with open(log) as f:
                    requests = f.read()
                # The misbehaviour was met, not stepped around.
                if mode == "freeze":
                    check(("data:" + ANNOUNCEMENT) in requests, "freeze: the service took the announcement first")
                if mode == "refuse":
                    check(requests.count("data:") >= 1, "refuse: texts were offered and refused")
            finally:
                service.kill()
                service.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
