#!/usr/bin/python3
"""The program speaking through speech-dispatcher (TIPOSAPI 5).

usage: speechd_session_test.py PAVODIN SOURCE_DIR
Run by testing/with_speechd.sh, which starts a private service and names its
log folder in SPEECHD_LOG_DIR (the service logs every text and request).

With [TRADUTOR] SAPI=S and [SERVFALA] TIPOSAPI=5 and no recorded prompts:
  1. the start-up announcement (PVINIC's text) reaches the service and starts
     sounding;
  2. a key typed while it sounds cancels it: the program's connection asks
     the service to cancel, and the service reports the message cancelled;
  3. the input ending, the program ends with 0.
Every wait is for a line in the service's log; the deadline only turns a hang
into a failure.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

DEADLINE = 60
ANNOUNCEMENT = "Gerador de arquivo DOC e Impressor com qualidade"


def log_text():
    try:
        with open(os.path.join(os.environ["SPEECHD_LOG_DIR"], "speech-dispatcher.log"), "rb") as f:
            return f.read().decode("utf-8", "replace")
    except FileNotFoundError:
        return ""


def wait_for(pattern, start=0):
    """The position just after the first match of pattern in the log after start; -1 at the deadline."""
    deadline = time.monotonic() + DEADLINE
    expression = re.compile(pattern, re.IGNORECASE)
    while time.monotonic() < deadline:
        m = expression.search(log_text(), start)
        if m:
            return m.end()
        time.sleep(0.01)
    return -1


def main(pavodin, source_dir):
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    if "SPEECHD_LOG_DIR" not in os.environ:
        print("run under testing/with_speechd.sh")
        return 1
    with tempfile.TemporaryDirectory() as work:
        prompts = os.path.join(work, "prompts")
        config = os.path.join(work, "config")
        for d in (prompts, config):
            os.mkdir(d)
        with open(os.path.join(config, "KELDAM.INI"), "w") as f:
            f.write("[PAVODIN]\nDIRPAVODIN=%s\n[TRADUTOR]\nSAPI=S\nDIRLETRAS=%s\n"
                    "[SERVFALA]\nTIPOSAPI=5\n" % (prompts, prompts))
        text_file = os.path.join(work, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text_file)
        env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                   PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="dummy")
        before = len(log_text())
        p = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, env=env, cwd=work)
        try:
            # The text as the service hands it to its synthesizer, then the
            # synthesizer's report that it began.
            sent = wait_for(r"Command sent to output module: \|<speak>" + re.escape(ANNOUNCEMENT), before)
            check(sent >= 0, "the start-up announcement reaches the service")
            begun = wait_for(r"REPLY:\|701-(\d+)", sent) if sent >= 0 else -1
            check(begun >= 0, "the service reports it began")
            p.stdin.write(b"\r")
            p.stdin.flush()
            asked = wait_for(r"DATA:\|CANCEL self", max(begun, before))
            check(asked >= 0, "the key asks the service to cancel")
            cancelled = wait_for(r"REPLY:\|703", asked) if asked >= 0 else -1
            check(cancelled >= 0, "the service reports the announcement cancelled")
            if cancelled >= 0:
                check("REPLY:|702" not in log_text()[begun:cancelled], "the announcement was not spoken to its end")
            p.stdin.close()
            code = p.wait(timeout=DEADLINE)
            err = p.stderr.read().decode("utf-8", "replace")
            check(code == 0, "the program ends with 0 (%s) %s" % (code, err.strip()))
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
