#!/usr/bin/python3
"""The program in its window on a real BRLTTY's braille display.

usage: braille_session_test.py PAVODIN SOURCE_DIR   (run through
platform/on_virtual_display.sh: DISPLAY names an X server)

Starts a BRLTTY of its own: its virtual braille driver (vr), which serves a
display program on a socket with a text protocol, the BrlAPI server on a
private host number with no authentication, no screen driver and no speech,
its own writable, updatable and pid files. This script is the display: it
says it has 40 cells, reads what it is sent, and types on its braille
keyboard. The program starts in its window with BRLAPI_HOST naming that
server: the start-up prompt must reach the display with the cursor after
it; the display's top and home keys must move to the banner's row and back;
and B typed on the display (dots 1-2) must write the braille file
beside the text (and so end the program, as B does). Every wait has a limit; BRLTTY is stopped by its pid.
"""
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

CELLS = 40


def stop(pid, grace=5.0):
    """Ends a process we started: SIGTERM, then SIGKILL after `grace` seconds."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    end = time.monotonic() + grace
    while time.monotonic() < end:
        try:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                return
        except ChildProcessError:
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def await_true(what, predicate, limit):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.05)
    print(f"FAIL waited {limit:.0f} s for {what}")
    return False


class VirtualDisplay:
    """The display end of BRLTTY's vr driver: text lines both ways."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX)
        self.sock.settimeout(10)
        self.sock.connect(path)
        self.sock.setblocking(False)
        self.buffer = b""
        self.lines = []
        self.send(f"cells {CELLS}")

    def send(self, line):
        self.sock.sendall(line.encode() + b"\n")

    def read(self, seconds):
        """Takes what comes for at most `seconds`; False once BRLTTY has gone."""
        ready, _, _ = select.select([self.sock], [], [], seconds)
        if not ready:
            return True
        data = self.sock.recv(65536)
        if not data:
            return False
        self.buffer += data
        *complete, self.buffer = self.buffer.split(b"\n")
        self.lines += [line.decode("utf-8", "replace").rstrip("\r") for line in complete]
        return True

    def await_line(self, what, predicate, limit, since=0):
        """The first line from index `since` on that `predicate` accepts."""
        end = time.monotonic() + limit
        seen = since
        while time.monotonic() < end:
            for line in self.lines[seen:]:
                if predicate(line):
                    return line
            seen = len(self.lines)
            if not self.read(min(0.5, max(0.0, end - time.monotonic()))):
                break
        print(f"FAIL the display was not sent {what} within {limit:.0f} s; it was sent:")
        print("\n".join(self.lines[-20:]))
        return None


def quoted(line, word):
    """The string of a `Word "..."` line, or None."""
    m = re.fullmatch(word + r' "(.*)"', line)
    return m.group(1) if m else None


def free_host_number():
    # BrlAPI's local sockets are /var/lib/BrlAPI/<number>.
    for number in range(40000 + os.getpid() % 9000, 50000):
        if not os.path.exists(f"/var/lib/BrlAPI/{number}"):
            return number
    raise RuntimeError("no free BrlAPI host number")


def main(pavodin, source_dir):
    if shutil.which("brltty") is None:
        print("FAIL brltty is not installed (scripts/install-deps.sh installs it)")
        return 1
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    work = tempfile.mkdtemp()
    brltty = program = None
    try:
        for d in ("writable", "updatable", "config"):
            os.mkdir(os.path.join(work, d))
        vr_socket = os.path.join(work, "vr.sock")
        host = f":{free_host_number()}"
        log = open(os.path.join(work, "brltty.log"), "wb")
        brltty = subprocess.Popen(
            ["brltty", "-n", "-e", "-q", "-l", "info", "-b", "vr", "-d", f"server:{vr_socket}",
             "-x", "no", "-s", "no", "-t", "pt", "-A", f"auth=none,host={host}",
             "-W", os.path.join(work, "writable"), "-U", os.path.join(work, "updatable"),
             "-P", os.path.join(work, "brltty.pid"), "-f", "/dev/null", "-F", "/dev/null"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        if not await_true("BRLTTY's display socket", lambda: os.path.exists(vr_socket), 30):
            return 1
        display = VirtualDisplay(vr_socket)
        # BRLTTY's own screen first ("no screen"): the display works.
        if display.await_line("BRLTTY's own text", lambda l: l.startswith("Braille "), 30) is None:
            return 1

        text = os.path.join(work, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text)
        env = dict(os.environ, BRLAPI_HOST=host, PAVODIN_CONFIG_DIR=os.path.join(work, "config"),
                   PAVODIN_DATA_DIR=os.path.join(source_dir, "data"), SDL_AUDIODRIVER="dummy",
                   PAVODIN_VERBOSE="1", PAVODIN_DISPLAY="window")
        for name in ("BRLAPI_AUTH", "WINDOWPATH", "XDG_VTNR"):
            env.pop(name, None)
        # The X libraries keep allocations until the process ends.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        err = open(os.path.join(work, "pavodin.err"), "wb")
        program = subprocess.Popen([os.path.abspath(pavodin), text], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=err)

        prompt = "Qual sua op\u00e7\u00e3o? "
        visual = display.await_line("the start-up prompt",
                                    lambda l: (quoted(l, "Visual") or "").startswith(prompt), 90)
        check(visual is not None, "the prompt's row reaches the display")
        if visual is not None:
            # The cells of that update follow its text.
            at = display.lines.index(visual)
            end = time.monotonic() + 10
            while (not any(quoted(l, "Braille") is not None for l in display.lines[at + 1:])
                   and time.monotonic() < end and display.read(0.5)):
                pass
            cells = next((quoted(l, "Braille") for l in display.lines[at + 1:] if quoted(l, "Braille") is not None),
                         None)
            print("the display was sent:")
            print("  " + visual)
            print("  Braille " + f'"{cells}"')
            check(len(quoted(visual, "Visual")) == CELLS, f"the window is the display's {CELLS} cells")
            dots = cells.split("|") if cells else []
            check(len(dots) >= CELLS, "a cell for every cell of the display")
            # The cursor (dots 7 and 8 in BRLTTY's default style) on the cell after the prompt.
            cursor = dots[len(prompt)] if len(dots) > len(prompt) else ""
            check("7" in cursor and "8" in cursor, f"the cursor is on cell {len(prompt) + 1}: {cursor!r}")
            # The "q" of "Qual" in the Portuguese table: dots 1-2-3-4-5 (7 for a capital).
            check(set("12345") <= set(dots[0]) if dots else False, f"the first cell is Q: {dots[:1]}")

        # The display's own keys move over the screen: to the top row (the
        # banner), then back to the cursor's row.
        # (BRLTTY's virtual driver takes one command at a time: each is sent
        # once the one before it has shown.)
        since = len(display.lines)
        display.send("Top")
        check(display.await_line("the banner's row", lambda l: "Pavodin" in (quoted(l, "Visual") or ""), 30,
                                 since) is not None, "the display's top key shows the banner's row")
        since = len(display.lines)
        display.send("Home")
        check(display.await_line("the prompt's row again",
                                 lambda l: (quoted(l, "Visual") or "").startswith(prompt), 30, since) is not None,
              "the display's home key goes back to the cursor's row")

        # B typed on the display's braille keyboard (dots 1-2).
        display.send("PassDots 0x03")
        brf = os.path.join(work, "carta.brf")
        written = await_true("carta.brf", lambda: os.path.exists(brf) or not display.read(0.1), 120)
        check(written and os.path.exists(brf), "B typed on the display writes carta.brf")
        if not written:
            print("the display was last sent:\n" + "\n".join(display.lines[-8:]))
        # B ends the program once the braille file is written.
        check(await_true("the program to end", lambda: program.poll() is not None, 60)
              and program.returncode == 0, f"the program ends after B with exit code 0 ({program.poll()})")
    finally:
        if program is not None:
            stop(program.pid)
            program.wait(timeout=10)
        if brltty is not None:
            pid_file = os.path.join(work, "brltty.pid")
            pid = brltty.pid
            if os.path.exists(pid_file):
                with open(pid_file) as f:
                    pid = int(f.read().strip() or pid)
            stop(pid)
            brltty.wait(timeout=10)
        if failures:
            for name in ("pavodin.err", "brltty.log"):
                path = os.path.join(work, name)
                if os.path.exists(path):
                    print(f"-- {name}:")
                    with open(path, "rb") as f:
                        sys.stdout.write(f.read().decode("utf-8", "replace")[-8000:])
        shutil.rmtree(work, ignore_errors=True)
    print("braille session ok" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
