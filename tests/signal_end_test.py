#!/usr/bin/python3
"""SIGTERM, SIGINT and SIGHUP end the program in every state it can be in.

usage: signal_end_test.py PAVODIN MBROLA_DOUBLE_PROGRAM SOURCE_DIR BUILD_DIR [STATE...]

The real program, with the build's data and configuration, runs in a terminal of its own (a pseudo-terminal this test
holds), for each state below and each of the three signals:
  prompt          waiting for a key
  recording       playing a recorded prompt (a 20 s PVINIC)
  diphone         speaking through its diphone voice
  espeak          speaking through espeak-ng
  mbrola          speaking through the MBROLA program (a stand-in)
  printing        handing a document to a print server that accepts the
                  connection and never answers (testing/silent_server.py)
  editor          waiting for the editor of N (a script with a child of its own)
  saving          writing the document of G (a large one)
Each run must end with exit code 255 soon after the signal (the program ends
within a second; the test allows a margin for a loaded machine), leave the
terminal in the modes it was found in and off the alternate screen, leave
no process behind (this test is their subreaper: whatever the program
started and left would become its child) and no file but the finished
document beside the text or in TMPDIR.
"""
import ctypes
import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time
import zipfile

STATES = ["prompt", "recording", "diphone", "espeak", "mbrola", "printing", "editor", "saving"]
SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]
END_MARGIN = 3.0   # seconds allowed from the signal to the exit (the program's own limit is 1 s)
READY_LIMIT = 60   # seconds a state may take to be reached
PROMPT = "Qual sua op"
PR_SET_CHILD_SUBREAPER = 36
PVINIC = "Gerador de arquivo DOC e Impressor com qualidade"


def square_wave(path, seconds, rate=11025):
    samples = bytes(128 + (40 if (i // 12) % 2 else -40) for i in range(int(seconds * rate)))
    fmt = (1).to_bytes(2, "little") + (1).to_bytes(2, "little") + rate.to_bytes(4, "little") + \
        rate.to_bytes(4, "little") + (1).to_bytes(2, "little") + (8).to_bytes(2, "little")
    body = b"WAVE" + b"fmt " + len(fmt).to_bytes(4, "little") + fmt + b"data" + \
        len(samples).to_bytes(4, "little") + samples
    with open(path, "wb") as f:
        f.write(b"RIFF" + len(body).to_bytes(4, "little") + body)


def children_of(pid):
    """(pid, state, name) of the live processes whose parent is `pid`. Dead ones
    handed to this subreaper (zombies) are reaped: they are gone."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rfind(")") + 2:].split()
        if int(fields[1]) != pid:
            continue
        if fields[0] == "Z":
            try:
                os.waitpid(int(entry), 0)
            except ChildProcessError:
                pass
        else:
            found.append((int(entry), fields[0], stat[stat.find("(") + 1:stat.rfind(")")]))
    return found


class Terminal:
    """A pseudo-terminal whose output is read all the time."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.modes = termios.tcgetattr(self.slave)
        self.out = bytearray()
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.out += data

    def text(self):
        with self.lock:
            return self.out.decode("utf-8", "replace")

    def type(self, keys):
        os.write(self.master, keys)

    def close(self):
        os.close(self.slave)
        os.close(self.master)


class Setup:
    """The files, configuration and environment of one state."""

    def __init__(self, state, work, mbrola_program, source_dir, build_dir):
        build_data = os.path.join(build_dir, "data")
        self.state = state
        self.docs = os.path.join(work, "docs")
        self.tmp = os.path.join(work, "tmp")
        self.config = os.path.join(work, "config")
        self.prompts = os.path.join(work, "prompts")
        self.data = os.path.join(work, "data")
        for d in (self.docs, self.tmp, self.config, self.prompts, self.data):
            os.mkdir(d)
        self.audio = os.path.join(work, "audio.raw")
        self.pids = os.path.join(work, "editor.pids")
        self.text = os.path.join(self.docs, "carta.txt")
        self.server = None
        # The build's data, as the program's own folder, with room for a stand-in database.
        for name in os.listdir(build_data):
            os.symlink(os.path.join(build_data, name), os.path.join(self.data, name))
        with open(self.text, "w") as f:
            if state == "saving":
                line = "<N>Uma linha de texto em negrito<N> e outra parte normal, bem comprida. " * 4 + "\n"
                f.write(line * 60000)
            else:
                with open(os.path.join(source_dir, "samples", "carta.txt")) as sample:
                    f.write(sample.read())
        ini = read_ini(os.path.join(build_dir, "etc", "pavodin", "KELDAM.INI"))
        ini.setdefault("PAVODIN", {})["DIRPAVODIN"] = self.prompts  # no recordings: every prompt is synthesized
        ini.setdefault("TRADUTOR", {})["SAPI"] = "N"
        ini.setdefault("KELDAM", {})["TEMPOESPERAPROGVOLTAR"] = "0"
        if state == "recording":
            square_wave(os.path.join(self.prompts, "PVINIC.wav"), 20.0)
        elif state == "espeak":
            ini["TRADUTOR"]["SAPI"] = "S"
            ini["SERVFALA"] = {"TIPOSAPI": "4", "VOZ": "1"}
        elif state == "mbrola":
            # The stand-in's database, where the program looks for the voice.
            if os.path.islink(os.path.join(self.data, "morentts")):
                os.remove(os.path.join(self.data, "morentts"))
            os.makedirs(os.path.join(self.data, "morentts"), exist_ok=True)
            open(os.path.join(self.data, "morentts", "br4"), "w").close()
            ini["TRADUTOR"]["SAPI"] = "S"
            ini["SERVFALA"] = {"TIPOSAPI": "3"}
            # No library to load: the stand-in program, a child process, speaks.
            ini["MORENTTS"] = {"DIR": os.path.join(source_dir, "data", "tts", "br4"),
                               "BIBMBROLA": "libpavodin-no-such-mbrola.so", "PGMMBROLA": mbrola_program}
        elif state == "editor":
            editor = os.path.join(work, "editor")
            with open(editor, "w") as f:
                f.write("#!/bin/sh\nsleep 600 &\necho $$ $! > '%s'\nwait\n" % self.pids)
            os.chmod(editor, 0o755)
            ini["KELDAM"]["EDITOR"] = editor
        elif state == "printing":
            socket_path = os.path.join(work, "cups.sock")
            self.server = subprocess.Popen([sys.executable, os.path.join(source_dir, "testing", "silent_server.py"),
                                            socket_path], stdout=subprocess.PIPE)
            if self.server.stdout.readline().strip() != b"ready":
                raise RuntimeError("the stand-in print server did not start")
            self.cups_server = socket_path
            ini["PAVODIN"]["IMPRESSORA"] = "pavodin_teste"
            # A short "Imprimindo arquivo...": the hand-over starts right after it is shown.
            square_wave(os.path.join(self.prompts, "PVIMPARQ.wav"), 0.1)
        with open(os.path.join(self.config, "KELDAM.INI"), "w") as f:
            for section, keys in ini.items():
                f.write("[%s]\n" % section)
                for key, value in keys.items():
                    f.write("%s=%s\n" % (key, value))
        self.env = dict(os.environ, PAVODIN_CONFIG_DIR=self.config, PAVODIN_DATA_DIR=self.data,
                        PAVODIN_DISPLAY="terminal", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio,
                        TMPDIR=self.tmp, TERM="xterm-256color")
        # Memory system libraries keep until the end is not the program's leak.
        self.env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(source_dir, "tests", "lsan.supp"))
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        if state == "printing":
            self.env["CUPS_SERVER"] = self.cups_server

    def stop_server(self):
        if self.server:
            self.server.kill()
            self.server.wait()

    def heard(self):
        return os.path.exists(self.audio) and os.path.getsize(self.audio) > 4096


def read_ini(path):
    """{section: {key: value}} in the file's order, comments left out."""
    ini, section = {}, None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                section = ini.setdefault(line[1:-1], {})
            elif "=" in line and section is not None:
                key, value = line.split("=", 1)
                section[key.strip()] = value.strip()
    return ini


def wait_until(what, test, seconds=READY_LIMIT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if test():
            return
        time.sleep(0.005)
    raise AssertionError("never reached: " + what)


def reach(state, setup, terminal, proc):
    """Brings the program to `state`."""
    alive = lambda: proc.poll() is None  # noqa: E731
    if state in ("recording", "diphone", "espeak", "mbrola"):
        wait_until("sound from the start-up announcement", lambda: setup.heard() or not alive())
        return
    wait_until("the prompt", lambda: PROMPT in terminal.text() or not alive())
    if state == "prompt":
        return
    if state == "printing":
        terminal.type(b"I")
        wait_until("Imprimindo arquivo", lambda: "Imprimindo arquivo" in terminal.text() or not alive())
        time.sleep(1.0)  # into the hand-over, long before its first request gives up
    elif state == "editor":
        terminal.type(b"N")
        wait_until("the editor running", lambda: os.path.exists(setup.pids) and os.path.getsize(setup.pids) > 0
                   or not alive())
    elif state == "saving":
        terminal.type(b"G")
        # The first file beside the text is the document being written.
        wait_until("the document being written", lambda: len(os.listdir(setup.docs)) > 1 or not alive(), 300)


def run_case(pavodin, mbrola_program, source_dir, build_dir, state, sig):
    problems = []
    took = None
    with tempfile.TemporaryDirectory(prefix="pavodin-signal-") as work:
        setup = Setup(state, work, mbrola_program, source_dir, build_dir)
        terminal = Terminal()
        slave = terminal.slave

        def take_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        proc = subprocess.Popen([pavodin, setup.text], stdin=slave, stdout=slave, stderr=slave, env=setup.env,
                                cwd=setup.docs, preexec_fn=take_terminal)
        try:
            reach(state, setup, terminal, proc)
            if proc.poll() is not None:
                problems.append("ended (%d) before the signal" % proc.returncode)
            signalled = time.monotonic()
            os.kill(proc.pid, sig)
            try:
                code = proc.wait(timeout=30)
                took = time.monotonic() - signalled
            except subprocess.TimeoutExpired:
                proc.kill()
                code = proc.wait()
            if took is None:
                problems.append("still running 30 s after the signal")
            elif took > END_MARGIN:
                problems.append("ended %.1f s after the signal" % took)
            if code != 255:
                problems.append("exit code %d; the terminal's last lines: %r" % (code, terminal.text()[-600:]))
            time.sleep(0.3)  # for the output reader
            if termios.tcgetattr(slave) != terminal.modes:
                problems.append("the terminal's modes were not restored")
            shown = terminal.text()
            if shown.rfind("\x1b[?1049h") > shown.rfind("\x1b[?1049l"):
                problems.append("the terminal was left on the alternate screen")
            setup.stop_server()
            left = children_of(os.getpid())
            if left:
                problems.append("processes left: %s" % left)
                for pid, _, _ in left:
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except OSError:
                        pass
            if os.listdir(setup.tmp):
                problems.append("left in TMPDIR: %s" % os.listdir(setup.tmp))
            beside = sorted(set(os.listdir(setup.docs)) - {"carta.txt"})
            if state == "saving" and beside == ["carta.docx"]:
                try:
                    with zipfile.ZipFile(os.path.join(setup.docs, "carta.docx")) as z:
                        if z.testzip() is not None:
                            problems.append("the document is damaged")
                except zipfile.BadZipFile:
                    problems.append("the document is not whole")
                beside = []
            if beside:
                problems.append("left beside the text: %s" % beside)
            if state == "mbrola" and not os.path.exists(os.path.join(setup.data, "morentts", "br4.lines")):
                problems.append("the MBROLA stand-in was not what spoke")
        except AssertionError as e:
            problems.append(str(e))
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            setup.stop_server()
            terminal.close()
            while True:  # reap whatever was handed to us
                try:
                    if os.waitpid(-1, os.WNOHANG)[0] == 0:
                        break
                except ChildProcessError:
                    break
        return problems, took


def main(pavodin, mbrola_program, source_dir, build_dir, states):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("cannot become a subreaper")
        return 1
    failures = []
    for state in states:
        for sig in SIGNALS:
            problems, took = run_case(pavodin, mbrola_program, source_dir, build_dir, state, sig)
            name = "%s %s" % (state, sig.name)
            timing = "" if took is None else " (%.2f s)" % took
            if problems:
                failures.append(name)
                print("FAIL %s%s: %s" % (name, timing, "; ".join(problems)), flush=True)
            else:
                print("ok   %s%s" % (name, timing), flush=True)
    print("%d of %d cases failed" % (len(failures), len(states) * len(SIGNALS)))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 5:
        print(__doc__)
        sys.exit(2)
    chosen = sys.argv[5:] or STATES
    for s in chosen:
        if s not in STATES:
            print("unknown state: " + s)
            sys.exit(2)
    sys.exit(main(*[os.path.abspath(a) for a in sys.argv[1:5]], chosen))
