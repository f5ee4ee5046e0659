#!/usr/bin/python3
"""A stand-in for a frozen server: it accepts every connection on a Unix
socket, reads whatever comes and never answers.

usage: silent_server.py SOCKET_PATH

Prints "ready" on standard output once it listens; runs until it is killed.
Point a client at it (CUPS_SERVER=SOCKET_PATH) to see how it copes with a
server that never answers.
"""
import os
import selectors
import socket
import sys


def main(path):
    if os.path.exists(path):
        os.remove(path)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(64)
    chosen = selectors.DefaultSelector()
    chosen.register(listener, selectors.EVENT_READ)
    print("ready", flush=True)
    while True:
        for key, _ in chosen.select():
            if key.fileobj is listener:
                conn, _ = listener.accept()
                chosen.register(conn, selectors.EVENT_READ)
                continue
            try:
                data = key.fileobj.recv(65536)
            except OSError:
                data = b""
            if not data:  # the client gave up: let its connection go
                chosen.unregister(key.fileobj)
                key.fileobj.close()


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except KeyboardInterrupt:
        pass
