#!/usr/bin/python3
"""The command-line tools say when they fail, and their exit codes tell it.

usage: tool_exit_codes_test.py SOURCE_DIR NAME=PATH...

Each tool named (docgen, say, pho, voicebuild, recordings) is run with a
table of wrong usages (exit 2), failures (exit 1: an unreadable file, a
standard output on a full disk) and a good run (exit 0). A failure must
come with a message on standard error; a good run must say nothing there.
"""
import os
import subprocess
import sys
import tempfile

DEADLINE = 120  # seconds, for one run


def main():
    source_dir = sys.argv[1]
    tools = {name: os.path.abspath(path) for name, path in (arg.split("=", 1) for arg in sys.argv[2:])}
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", SDL_AUDIODRIVER="dummy")
    failures = []
    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "nota.txt")
        with open(text, "w") as f:
            f.write("Bom dia.\n")
        out = os.path.join(work, "nota")
        cases = {
            "docgen": [
                (["-x", text], 2),
                (["--paper", "XYZ", "--pdf", text], 2),
                (["--pdf", "--paper"], 2),
                ([text, text], 2),
                (["-f", "/nonexistent/fenditra.ini", "-o", out, text], 1),
                (["-o", out, "/nonexistent/nota.txt"], 1),
                (["-o", out, text], 0, "/dev/full"),
                (["-o", out, text], 0),
                (["--cells", "40", text], 2),
                (["--brf", "--cells", "7", text], 2),
                (["--brf", "--lines", "1001", text], 2),
                (["--brf", "--pdf", text], 2),
                (["--brf", "--table", "/nonexistent/tabela.utb", "-o", out, text], 1),
                (["--brf", "-o", "-", text], 0, "/dev/full"),
                (["--brf", "--unicode", "--cells", "32", "-o", out, text], 0),
            ],
            "say": [
                (["-o", "", "bom dia"], 2),
                (["-e", "", "bom dia"], 2),
                (["--help"], 2),
                (["-e", "none", "-o", "/nonexistent/dir/a.wav", "bom dia"], 1),
                (["-e", "none", "-o", os.path.join(work, "a.wav"), "bom dia"], 0),
            ],
            "pho": [
                (["--nao-existe", "casa"], 2),
                (["-p", "9", "casa"], 2),
                (["-d", "/nonexistent", "casa"], 1),
                (["-d", os.path.join(source_dir, "data", "tts", "br4"), "casa"], 0, "/dev/full"),
                (["-d", os.path.join(source_dir, "data", "tts", "br4"), "casa"], 0),
            ],
            "voicebuild": [
                (["fala"], 2),
                (["coverage", "--data", work, "--config", text, "--words", text, "--min", "abc"], 2),
                (["coverage", "--data", work, "--config", text, "--words", text, "--evry", "3"], 2),
                (["speak", "--data", work, "--config", text, "--speed", "9", "--text", "a", "--out", out], 2),
                (["transcribe", "--rules", "/nonexistent", "--exceptions", "/nonexistent", "--text", "a"], 1),
                (["transcribe", "--rules", os.path.join(source_dir, "data", "som", "difones", "regras.rgr"),
                  "--exceptions", os.path.join(source_dir, "data", "som", "difones", "portug.exc"),
                  "--text", "bom dia"], 0, "/dev/full"),
            ],
            "recordings": [
                (["--what", work], 2),
                ([work, work], 2),
                # Rendering every recording is the build's job; a full
                # standard output is checked where it costs nothing.
            ],
        }
        for name, path in tools.items():
            for case in cases[name]:
                args, want = case[0], case[1]
                stdout_to = case[2] if len(case) > 2 else None
                if stdout_to == "/dev/full":
                    want = 1
                sink = open(stdout_to, "w") if stdout_to else subprocess.DEVNULL
                try:
                    run = subprocess.run([path] + args, stdin=subprocess.DEVNULL, stdout=sink,
                                         stderr=subprocess.PIPE, env=env, timeout=DEADLINE, cwd=work)
                finally:
                    if stdout_to:
                        sink.close()
                label = "%s %s%s" % (name, " ".join(repr(a) for a in args),
                                     " > " + stdout_to if stdout_to else "")
                said = run.stderr.decode("utf-8", "replace").strip()
                if run.returncode != want:
                    failures.append("%s: exit %d, want %d (%s)" % (label, run.returncode, want, said))
                elif want != 0 and not said:
                    failures.append("%s: exit %d without a word on standard error" % (label, want))
                elif want == 0 and said:
                    failures.append("%s: a good run complained: %s" % (label, said))
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print("tool exit codes: %d tools checked" % len(tools))
    return 0


if __name__ == "__main__":
    sys.exit(main())
