#!/usr/bin/python3
"""What every saver does with the name it is to write, by the kind of thing there.

usage: save_targets_test.py PAVODIN PAVODIN_SAY PAVODIN_DOCGEN SOURCE_DIR

The savers: G (carta.docx), I into a PDF (carta.pdf), B (carta.brf),
pavodin-say -o, pavodin_docgen -o, pavodin_docgen --pdf -o and
pavodin_docgen --brf -o. The kinds: a new name, a
regular file, a link to one, a folder, a FIFO, a socket, a device (a link to
/dev/null, and a real one when run as root) and a link to nothing. A file or
a link to one is replaced (the link kept, the old permissions and, for root,
the owner kept); a new file follows the umask; everything else is refused
with a message, left exactly as it was, with nothing left beside it. Also:
"-o -" streams to standard output, a FIFO given as the text is refused at
once, and a name with blanks is taken as given.
"""
import os
import socket
import stat
import subprocess
import sys
import tempfile

TIMEOUT = 120


def identity(path):
    try:
        st = os.lstat(path)
    except FileNotFoundError:
        return None
    return (st.st_mode, st.st_ino, st.st_size, st.st_mtime_ns)


def make_kind(kind, path, work):
    """Makes `path` a `kind`; False when this machine cannot."""
    if kind == "new":
        return True
    if kind == "file":
        with open(path, "wb") as f:
            f.write(b"an older file")
        os.chmod(path, 0o640)
        if os.geteuid() == 0:
            os.chown(path, 65534, 65534)
        return True
    if kind == "link":
        real = os.path.join(work, "real-" + os.path.basename(path))
        make_kind("file", real, work)
        os.symlink(real, path)
        return True
    if kind == "folder":
        os.mkdir(path)
        return True
    if kind == "fifo":
        os.mkfifo(path)
        return True
    if kind == "socket":
        s = socket.socket(socket.AF_UNIX)
        s.bind(path)
        s.close()
        return True
    if kind == "device-link":
        os.symlink("/dev/null", path)
        return True
    if kind == "device":
        if os.geteuid() != 0:
            return False
        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        return True
    if kind == "dangling":
        os.symlink(os.path.join(work, "nowhere"), path)
        return True
    raise ValueError(kind)


KINDS = ["new", "file", "link", "folder", "fifo", "socket", "device-link", "device", "dangling"]


def main(pavodin, say, docgen, source_dir):
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    old_umask = os.umask(0o077)  # new files are private; the savers must keep it so
    try:
        with tempfile.TemporaryDirectory() as top:
            config = os.path.join(top, "config")
            os.mkdir(config)
            keldam = os.path.join(config, "KELDAM.INI")
            env = dict(os.environ, PAVODIN_CONFIG_DIR=config, PAVODIN_DATA_DIR=os.path.join(source_dir, "data"),
                       SDL_AUDIODRIVER="dummy", PAVODIN_DISPLAY="text")
            # What fontconfig keeps for the life of the process is not a leak of ours.
            env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(source_dir, "tests", "lsan.supp"))

            def in_program(command, pdf):
                def run(work, target):
                    with open(keldam, "w") as f:
                        f.write("[PAVODIN]\nSALVARPDF=%s\n" % ("S" if pdf else "N"))
                    done = subprocess.run([pavodin, "carta.txt"], input=command + b"S", capture_output=True,
                                          env=env, cwd=work, timeout=TIMEOUT)
                    screen = done.stdout.decode("utf-8", "replace")
                    refused = ("Erro ao imprimir" if pdf else "Erro ao gravar") in screen
                    return not refused and done.returncode == 0, screen
                return run

            def tool(args_for):
                def run(work, target):
                    done = subprocess.run(args_for(target), capture_output=True, env=env, cwd=work,
                                          stdin=subprocess.DEVNULL, timeout=TIMEOUT)
                    return done.returncode == 0, done.stderr.decode("utf-8", "replace")
                return run

            savers = [
                ("G", "carta.docx", b"PK", in_program(b"G", False)),
                ("I to a PDF", "carta.pdf", b"%PDF", in_program(b"I", True)),
                ("B", "carta.brf", b'  "[.N"O.BOM DIA', in_program(b"B", False)),
                ("pavodin-say -o", "fala.wav", b"RIFF",
                 tool(lambda t: [say, "-e", "none", "-o", t, "Bom dia."])),
                ("pavodin_docgen -o", "doc.docx", b"PK",
                 tool(lambda t: [docgen, "-o", t[:-len(".docx")], "carta.txt"])),
                ("pavodin_docgen --pdf -o", "doc.pdf", b"%PDF",
                 tool(lambda t: [docgen, "--pdf", "-o", t[:-len(".pdf")], "carta.txt"])),
                ("pavodin_docgen --brf -o", "doc.brf", b'  "[.N"O.BOM DIA',
                 tool(lambda t: [docgen, "--brf", "-o", t[:-len(".brf")], "carta.txt"])),
            ]
            for saver, name, magic, run in savers:
                for kind in KINDS:
                    work = tempfile.mkdtemp(dir=top)
                    with open(os.path.join(work, "carta.txt"), "w") as f:
                        f.write("<N>Bom dia.\n")
                    target = os.path.join(work, name)
                    if not make_kind(kind, target, work):
                        continue
                    what = f"{saver} on {kind}"
                    before = identity(target)
                    names = sorted(os.listdir(work))
                    saved, said = run(work, target)
                    if kind in ("new", "file", "link"):
                        check(saved, f"{what}: saved" + ("" if saved else f" ({said.strip()[-300:]})"))
                        if not saved:
                            continue
                        real = os.path.realpath(target)
                        with open(real, "rb") as f:
                            start = f.read(len(magic))
                            check(start == magic, f"{what}: the new contents are there ({start!r})")
                        st = os.stat(real)
                        mode = 0o600 if kind == "new" else 0o640
                        check(stat.S_IMODE(st.st_mode) == mode,
                              f"{what}: mode {oct(stat.S_IMODE(st.st_mode))}, wanted {oct(mode)}")
                        if kind != "new" and os.geteuid() == 0:
                            check((st.st_uid, st.st_gid) == (65534, 65534), f"{what}: owner and group kept")
                        if kind == "link":
                            check(os.path.islink(target), f"{what}: still a link")
                        expected = sorted(set(names) | {name})
                        check(sorted(os.listdir(work)) == expected,
                              f"{what}: nothing else in the folder: {sorted(os.listdir(work))}")
                    else:
                        check(not saved, f"{what}: refused")
                        check(said.strip() != "", f"{what}: the reason is given")
                        check(identity(target) == before, f"{what}: left as it was")
                        check(sorted(os.listdir(work)) == names,
                              f"{what}: nothing left beside it: {sorted(os.listdir(work))}")

            # Streaming: "-o -" is standard output, and no file named "-".
            work = tempfile.mkdtemp(dir=top)
            with open(os.path.join(work, "carta.txt"), "w") as f:
                f.write("Bom dia.\n")
            for args, magic in (([say, "-e", "none", "-o", "-", "Bom dia."], b"RIFF"),
                                ([docgen, "-o", "-", "carta.txt"], b"PK"),
                                ([docgen, "--pdf", "-o", "-", "carta.txt"], b"%PDF"),
                                ([docgen, "--brf", "-o", "-", "carta.txt"], b"  .BOM DIA'")):
                done = subprocess.run(args, capture_output=True, env=env, cwd=work, stdin=subprocess.DEVNULL,
                                      timeout=TIMEOUT)
                check(done.returncode == 0 and done.stdout.startswith(magic),
                      f"{os.path.basename(args[0])} {args[1:4]}: streamed to standard output")
            check(sorted(os.listdir(work)) == ["carta.txt"], "streaming leaves no file")

            # A FIFO as the text: refused at once, not waited on.
            os.mkfifo(os.path.join(work, "fifo.txt"))
            try:
                done = subprocess.run([pavodin, "fifo.txt"], input=b"G", capture_output=True, env=env, cwd=work,
                                      timeout=30)
                check("Erro ao carregar o arquivo" in done.stdout.decode("utf-8", "replace"),
                      "a FIFO as the text: PVERRCAR")
            except subprocess.TimeoutExpired:
                check(False, "a FIFO as the text: PVERRCAR (the program waited on it)")

            # Blanks belong to the name when such a file exists.
            with open(os.path.join(work, " lead.txt"), "w") as f:
                f.write("Com espa\u00e7o.\n")
            done = subprocess.run([pavodin, " lead.txt"], input=b"G", capture_output=True, env=env, cwd=work,
                                  timeout=TIMEOUT)
            check(done.returncode == 0 and os.path.exists(os.path.join(work, " lead.docx"))
                  and not os.path.exists(os.path.join(work, "lead.docx")),
                  "' lead.txt' is converted under its own name")
    finally:
        os.umask(old_umask)

    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*[os.path.abspath(a) for a in sys.argv[1:5]]))
