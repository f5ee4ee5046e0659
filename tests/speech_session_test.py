#!/usr/bin/python3
"""The real program speaking on SDL's disk audio driver, keys on standard input.

usage: speech_session_test.py PAVODIN SOURCE_DIR

Recorded prompts and words are square waves of different amplitudes, so the
sound written to the disk file tells which one was heard. SDL's disk driver
writes in real time and starts its file again each time the sound device
opens, so the file holds the last sound the program made.
  1. Start-up plays PVINIC; a key pressed while it sounds stops it: the sound
     written after the key is measured and must be short.
  2. F8 plays the hour words.
  3. G ends with PVOK.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

RATE = 11025
LEVELS = {"start": 20, "time": 40, "ok": 60}


def square(path, seconds, level):
    data = bytes((128 + level) if (i // 20) % 2 else (128 - level) for i in range(int(seconds * RATE)))
    header = (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8) + b"data" + struct.pack("<I", len(data)))
    with open(path, "wb") as f:
        f.write(header + data)


def levels_heard(path):
    """Samples per amplitude found in the file (as deviations from 128)."""
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except FileNotFoundError:
        return {}
    heard = {}
    for b in raw:
        d = abs(b - 128)
        if d:
            heard[d] = heard.get(d, 0) + 1
    return heard


def main(pavodin, source_dir):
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
            f.write("[PAVODIN]\nDIRPAVODIN=%s\n[TRADUTOR]\nDIRLETRAS=%s\n" % (prompts, letters))
        square(os.path.join(prompts, "PVINIC.wav"), 3.0, LEVELS["start"])
        square(os.path.join(prompts, "pvok.WAV"), 0.4, LEVELS["ok"])  # any letter case
        for word in ["zero", "um", "uma", "dois", "duas", "tres", "quatro", "cinco", "seis", "sete", "oito",
                     "nove", "dez", "onze", "doze", "treze", "quatorz", "quinze", "dezesse", "dezeset",
                     "dezoito", "dezenov", "vinte", "trinta", "quarent", "cinquen", "e", "hora", "horas",
                     "minuto", "minutos"]:
            square(os.path.join(letters, "_%s.wav" % word), 0.2, LEVELS["time"])
        text_file = os.path.join(work, "carta.txt")
        shutil.copy(os.path.join(source_dir, "samples", "carta.txt"), text_file)
        audio = os.path.join(work, "audio.raw")
        env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                   PAVODIN_DISPLAY="text", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)

        # 1. A key during the start-up announcement.
        p = subprocess.Popen([pavodin, text_file], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env, cwd=work)
        # The driver's file is written through a stdio buffer, so its size lags
        # the sound by up to a buffer: the first size seen marks a known
        # amount of sound at a known time, and the sound runs in real time from there.
        deadline = time.time() + 20
        while time.time() < deadline and (not os.path.exists(audio) or os.path.getsize(audio) == 0):
            time.sleep(0.002)
        first_seen = time.time()
        first_size = os.path.getsize(audio) if os.path.exists(audio) else 0
        time.sleep(0.3)
        p.stdin.write(b"\r")  # Enter: the prompt again, nothing else that sounds
        p.stdin.flush()
        at_key = first_size + int((time.time() - first_seen) * RATE)
        p.stdin.close()
        code = p.wait(timeout=30)
        heard = levels_heard(audio)
        announced = heard.get(LEVELS["start"], 0)
        after_key_ms = 1000.0 * (announced - at_key) / RATE
        print("start-up: %d samples of PVINIC, %.1f ms of it after the key" % (announced, after_key_ms))
        check(code == 0, "the program ends with 0")
        check(at_key > 0 and announced > 0.2 * RATE, "PVINIC was playing when the key came")
        check(announced < 1.5 * RATE, "the key cut PVINIC short (3 s long)")
        check(after_key_ms < 100, "sound stopped within 100 ms of audio after the key")

        # 2. F8.
        os.remove(audio)
        os.remove(os.path.join(prompts, "PVINIC.wav"))
        done = subprocess.run([pavodin, text_file], input=b"\0B", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              env=env, cwd=work,
                              timeout=60)
        heard = levels_heard(audio)
        check(done.returncode == 0 and heard.get(LEVELS["time"], 0) >= 0.15 * RATE,
              "F8 plays the hour words (%d samples)" % heard.get(LEVELS["time"], 0))

        # 3. G.
        os.remove(audio)
        done = subprocess.run([pavodin, text_file], input=b"G", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              env=env, cwd=work,
                              timeout=120)
        heard = levels_heard(audio)
        check(done.returncode == 0 and os.path.exists(os.path.join(work, "carta.docx")), "G writes carta.docx")
        check(heard.get(LEVELS["ok"], 0) >= 0.3 * RATE and set(heard) == {LEVELS["ok"]},
              "PVOK is the last sound (%s)" % sorted(heard.items()))

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
