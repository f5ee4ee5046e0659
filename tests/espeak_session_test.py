#!/usr/bin/python3
"""The real program speaking through espeak-ng (engine type 4), on SDL's disk
audio driver, keys on standard input.

usage: espeak_session_test.py PAVODIN PAVODIN_SAY SOURCE_DIR

There are no recorded prompts and no diphone database in this configuration,
so every sound the program makes is the engine's. SDL's disk driver writes
the sound in real time into a named pipe that this test holds open, so the
sound of every opening of the device arrives in one stream.
  1. Left alone, the program begins with the start-up announcement (PVINIC),
     sample for sample as pavodin-say -e 4 makes the same text, and spoken
     whole.
  2. F2 (an extended key the program ignores without a sound of its own)
     during the announcement cuts it: the announcement's sound after the key
     is measured.
"""
import os
import select
import struct
import subprocess
import sys
import tempfile
import threading
import time

RATE = 22050
PVINIC = "Gerador de arquivo DOC e Impressor com qualidade"
LOUD = 300


class PipeCapture:
    """Everything written into the pipe, with the time the first bytes came."""

    def __init__(self, path):
        os.mkfifo(path)
        # Read and write: the pipe stays open between the openings of the device.
        self.fd = os.open(path, os.O_RDWR)
        self.data = bytearray()
        self.first_seen = None
        self.first_size = 0
        self.lock = threading.Lock()
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _run(self):
        while not self.stop.is_set():
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            if ready:
                chunk = os.read(self.fd, 65536)
                with self.lock:
                    self.data += chunk
                    if self.first_seen is None:
                        self.first_seen, self.first_size = time.time(), len(self.data) // 2

    def wait_first(self, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline and self.first_seen is None:
            time.sleep(0.002)
        return self.first_seen is not None

    def close(self):
        self.stop.set()
        self.thread.join()
        os.close(self.fd)
        with self.lock:
            return struct.unpack("<%dh" % (len(self.data) // 2), bytes(self.data[:len(self.data) // 2 * 2]))


def wave_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    at = data.find(b"data") + 8
    n = (len(data) - at) // 2
    return struct.unpack("<%dh" % n, data[at:at + 2 * n])


def first_loud(values):
    return next((i for i, v in enumerate(values) if abs(v) > LOUD), None)


def last_loud(values):
    return next((i for i in range(len(values) - 1, -1, -1) if abs(values[i]) > LOUD), None)


def matching(stream, start, reference, ref_start):
    """How many samples from `start` on are the reference's from `ref_start` on."""
    n = 0
    while start + n < len(stream) and ref_start + n < len(reference) and stream[start + n] == reference[ref_start + n]:
        n += 1
    return n


def main(pavodin, pavodin_say, source_dir):
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as work:
        prompts = os.path.join(work, "prompts")
        letters = os.path.join(work, "letras")
        config = os.path.join(work, "config")
        for d in (prompts, letters, config):
            os.mkdir(d)
        with open(os.path.join(config, "KELDAM.INI"), "w") as f:
            f.write("[PAVODIN]\nDIRPAVODIN=%s\n[TRADUTOR]\nDIRLETRAS=%s\nSAPI=S\n"
                    "[SERVFALA]\nTIPOSAPI=4\nVOZ=1\nVELOCIDADE=180\nTOM=0\n" % (prompts, letters))
        text_file = os.path.join(work, "carta.txt")
        with open(text_file, "w") as f:
            f.write("Bom dia.\n")
        env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                   PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="disk")

        # The announcement as the engine makes it on its own.
        reference_file = os.path.join(work, "pvinic.wav")
        said = subprocess.run([pavodin_say, "-o", reference_file, PVINIC], env=env, timeout=60)
        check(said.returncode == 0, "pavodin-say renders the announcement")
        reference = wave_samples(reference_file) if said.returncode == 0 else ()
        ref_start, ref_end = first_loud(reference), last_loud(reference)
        check(ref_start is not None and ref_end - ref_start > RATE, "the rendered announcement is speech")
        if failures:
            return 1
        ref_len = ref_end - ref_start
        print("announcement alone: %.2f s" % (ref_len / RATE))

        # 1. Left alone.
        pipe = os.path.join(work, "audio1")
        capture = PipeCapture(pipe)
        env["SDL_DISKAUDIOFILE"] = pipe
        p = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env, cwd=work)
        capture.wait_first(20)
        time.sleep(ref_len / RATE + 2.0)  # the announcement, then the prompt
        p.stdin.close()
        code = p.wait(timeout=30)
        stream = capture.close()
        start = first_loud(stream)
        same = matching(stream, start, reference, ref_start) if start is not None else 0
        print("start-up: %.2f s of sound, the first %.2f s of it the announcement as rendered"
              % (len(stream) / RATE, same / RATE))
        check(code == 0, "the program ends with 0")
        check(same >= ref_len, "the start-up announcement is espeak-ng's, spoken whole")

        # 2. A key during the announcement.
        pipe = os.path.join(work, "audio2")
        capture = PipeCapture(pipe)
        env["SDL_DISKAUDIOFILE"] = pipe
        p = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env, cwd=work)
        capture.wait_first(20)
        time.sleep(0.5)
        p.stdin.write(b"\0<")  # F2
        p.stdin.flush()
        # The driver writes through a stdio buffer, so the bytes lag the sound
        # by up to a buffer: the first bytes seen mark a known amount of sound
        # at a known time, and the sound runs in real time from there.
        at_key = capture.first_size + int((time.time() - capture.first_seen) * RATE)
        time.sleep(1.5)
        p.stdin.close()
        code = p.wait(timeout=30)
        stream = capture.close()
        start = first_loud(stream)
        heard = matching(stream, start, reference, ref_start) if start is not None else 0
        after_key_ms = 1000.0 * (start + heard - at_key) / RATE if start is not None else 0
        print("with a key: %.2f s of the announcement heard, %.1f ms of it after the key" % (heard / RATE, after_key_ms))
        check(code == 0, "the program ends with 0")
        check(start is not None and start < at_key and heard > 0.2 * RATE,
              "the announcement was sounding when the key came")
        check(heard < 0.6 * ref_len, "the key cut the announcement short")
        check(after_key_ms < 100, "sound stopped within 100 ms of audio after the key")

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
