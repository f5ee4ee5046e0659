#!/usr/bin/python3
"""A stand-in speech-dispatcher service on a private socket, for tests.

usage: speechd_standin.py SOCKET MODE LOG
Listens on the Unix socket SOCKET (SPEECHD_ADDRESS=unix_socket:SOCKET) and
appends every request it reads to LOG, one a line. MODE is what it does:
  mute    accepts connections and never answers nor reads (a hung service);
  freeze  answers like a service until the first text, reports it begun,
          then reads and answers nothing more (a service stopped with
          SIGSTOP mid-sentence);
  refuse  answers like a service but refuses every text.
Runs until it is killed.
"""
import os
import socket
import sys
import threading
import time


def reply_for(request, mode, state):
    # Commands are not case-sensitive (libspeechd sends "speak").
    if not request.startswith("data:"):
        request = request.upper()
    if request.startswith("data:"):
        if mode == "refuse":
            return "301 ERR TEXT REFUSED\r\n"
        state["id"] += 1
        n = state["id"]
        out = "225-%d\r\n225 OK MESSAGE QUEUED\r\n" % n
        if mode == "freeze":
            state["frozen"] = True
            out += "701-%d\r\n701-1\r\n701 BEGIN\r\n" % n
        return out
    if request == "SPEAK":
        return "230 OK RECEIVING DATA\r\n"
    if request.startswith("LIST SYNTHESIS_VOICES"):
        return "249-Portuguese (Brazil)\tpt-BR\tnone\r\n249 OK VOICE LIST SENT\r\n"
    if request == "GET LANGUAGE":
        return "251-pt-BR\r\n251 OK GET RETURNED\r\n"
    if request == "GET OUTPUT_MODULE":
        return "251-stand-in\r\n251 OK GET RETURNED\r\n"
    if request == "HISTORY GET CLIENT_ID":
        return "245-1\r\n245 OK CLIENT ID SENT\r\n"
    if request == "QUIT":
        return "231 HAPPY HACKING\r\n"
    if request.startswith("CANCEL"):
        return "210 OK CANCELED\r\n"
    return "200 OK\r\n"


def serve(conn, mode, log):
    if mode == "mute":
        while True:
            time.sleep(3600)
    state = {"id": 0, "frozen": False}
    pending = b""
    in_data = False
    while not state["frozen"]:
        try:
            chunk = conn.recv(65536)
        except OSError:
            return
        if not chunk:
            return
        pending += chunk
        while not state["frozen"]:
            end = pending.find(b"\r\n.\r\n" if in_data else b"\r\n")
            if end < 0:
                break
            request = pending[:end].decode("utf-8", "replace")
            pending = pending[end + (5 if in_data else 2):]
            if in_data:
                request = "data:" + request
            with open(log, "a") as f:
                f.write(request.replace("\r\n", "\\n") + "\n")
            reply = reply_for(request, mode, state)
            in_data = request.upper() == "SPEAK"
            try:
                conn.sendall(reply.encode())
            except OSError:
                return
    while True:
        time.sleep(3600)


def main(path, mode, log):
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(16)
    open(log, "a").close()
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, mode, log), daemon=True).start()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
