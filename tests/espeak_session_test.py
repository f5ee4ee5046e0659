#!/usr/bin/python3
"""The real program speaking through espeak-ng (engine type 4), on SDL's disk
audio driver, keys on standard input.

usage: espeak_session_test.py PAVODIN PAVODIN_SAY SOURCE_DIR

There are no recorded prompts and no diphone database in this configuration,
so every sound the program makes is the engine's: 16-bit mono at 22,050
samples per second, which SDL's disk driver writes in real time.
  1. Left alone, the start-up announcement (PVINIC) is spoken whole: as long
     as pavodin-say -e 4 makes the same text.
  2. F2 (an extended key the program ignores without a sound) during the
     announcement cuts it: the sound after the key is measured.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

RATE = 22050
PVINIC = "Gerador de arquivo DOC e Impressor com qualidade"


def samples(path):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except FileNotFoundError:
        return []
    return struct.unpack("<%dh" % (len(raw) // 2), raw[:len(raw) // 2 * 2])


def loud_span(values, threshold=300):
    """First and last index of a sample louder than the threshold, or None."""
    loud = [i for i, v in enumerate(values) if abs(v) > threshold]
    return (loud[0], loud[-1]) if loud else None


def wave_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    at = data.find(b"data")
    return struct.unpack("<%dh" % ((len(data) - at - 8) // 2), data[at + 8:at + 8 + (len(data) - at - 8) // 2 * 2])


def wait_for_sound(audio, deadline):
    while time.time() < deadline and (not os.path.exists(audio) or os.path.getsize(audio) == 0):
        time.sleep(0.002)
    return time.time(), (os.path.getsize(audio) // 2 if os.path.exists(audio) else 0)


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
        audio = os.path.join(work, "audio.raw")
        env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                   PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)

        # The announcement as the engine makes it on its own.
        reference = os.path.join(work, "pvinic.wav")
        said = subprocess.run([pavodin_say, "-o", reference, PVINIC], env=env, timeout=60)
        check(said.returncode == 0, "pavodin-say renders the announcement")
        expected = loud_span(wave_samples(reference)) if said.returncode == 0 else None
        check(expected is not None, "the rendered announcement is not silent")
        expected_len = expected[1] - expected[0] if expected else 0
        print("announcement alone: %.2f s" % (expected_len / RATE))

        # 1. Left alone: spoken whole, then the program waits for a key.
        p = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env, cwd=work)
        wait_for_sound(audio, time.time() + 20)
        # The device closes once the sound has ended: the file then stops growing.
        last, still_since = -1, time.time()
        deadline = time.time() + 30
        while time.time() < deadline and time.time() - still_since < 1.0:
            size = os.path.getsize(audio) if os.path.exists(audio) else 0
            if size != last:
                last, still_since = size, time.time()
            time.sleep(0.05)
        p.stdin.close()
        code = p.wait(timeout=30)
        span = loud_span(samples(audio))
        heard_len = span[1] - span[0] if span else 0
        print("announcement at start-up: %.2f s" % (heard_len / RATE))
        check(code == 0, "the program ends with 0")
        check(expected_len > RATE and abs(heard_len - expected_len) < 0.05 * expected_len,
              "the start-up announcement is espeak-ng's, whole")

        # 2. A key during the announcement.
        os.remove(audio)
        p = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env, cwd=work)
        # The driver's file is written through a stdio buffer, so its size lags
        # the sound by up to a buffer: the first size seen marks a known
        # amount of sound at a known time, and the sound runs in real time from there.
        first_seen, first_size = wait_for_sound(audio, time.time() + 20)
        time.sleep(0.4)
        p.stdin.write(b"\0<")  # F2
        p.stdin.flush()
        at_key = first_size + int((time.time() - first_seen) * RATE)
        time.sleep(1.0)
        p.stdin.close()
        code = p.wait(timeout=30)
        span = loud_span(samples(audio))
        after_key_ms = 1000.0 * (span[1] - at_key) / RATE if span else 0
        heard_len = span[1] - span[0] if span else 0
        print("with a key: %.2f s heard, %.1f ms of it after the key" % (heard_len / RATE, after_key_ms))
        check(code == 0, "the program ends with 0")
        check(span is not None and span[0] < at_key, "the announcement was sounding when the key came")
        check(heard_len < 0.6 * expected_len, "the key cut the announcement short")
        check(after_key_ms < 100, "sound stopped within 100 ms of audio after the key")

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
