#!/usr/bin/python3
"""The program on a speech-dispatcher service that misbehaves (TIPOSAPI 5).

usage: speechd_standin_test.py PAVODIN SOURCE_DIR

For each way a stand-in service (testing/speechd_standin.py) misbehaves:
  mute    it accepts the connection and never answers;
  freeze  it takes the start-up announcement, reports it begun, then
          answers nothing more (a service stopped mid-sentence);
  refuse  it refuses every text;
the program must reach its prompt, answer a key (ESC asks whether to leave),
and end on SIGTERM with 255. Every wait is for text the program writes; the
deadline only turns a hang into a failure.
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
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            code = self.proc.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            code = "hung"
        took = time.monotonic() - sent
        while self._read_some(0.1):
            pass
        return code, took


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
                env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                           PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="dummy",
                           SPEECHD_ADDRESS="unix_socket:" + socket_path)
                run = Run([pavodin, text_file], env, work)
                try:
                    check(run.wait_for(PROMPT), mode + ": the program reaches its prompt")
                    run.proc.stdin.write(b"\x1b")
                    run.proc.stdin.flush()
                    check(run.wait_for(QUESTION), mode + ": ESC is answered")
                    code, took = run.end()
                    check(code == 255, "%s: SIGTERM ends it with 255 (%s, after %.2f s) %s" %
                          (mode, code, took, run.err.decode("utf-8", "replace").strip()))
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
