#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the web edition's folder on this machine, as a good static host would: responses
compressed with gzip where the browser takes it and compression helps, and every file revalidated
at each use (Cache-Control: no-cache, with an ETag and its modification time), so that a browser
keeps what it fetched and fetches it again only when it changed. scripts/web.sh --serve runs it.

    python3 scripts/serve.py FOLDER [--port N] [--log]

--log writes a line for each response to the standard output: its method, path, status and the
bytes it took on the wire (headers and body), which the tests add up.
"""
import argparse
import email.utils
import functools
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".lst": "text/plain; charset=windows-1252",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed: gzip would only add to them.
STORED = {".woff2", ".png"}
LOG_LOCK = threading.Lock()


class Counting:
    """The connection's writer, counting what goes through it."""

    def __init__(self, stream):
        self.stream = stream
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.stream.write(data)

    def __getattr__(self, name):
        return getattr(self.stream, name)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "Lexivor"
    sys_version = ""

    def __init__(self, *args, folder, log, compressed, **kwargs):
        self.folder = folder
        self.log = log
        self.compressed = compressed  # (path, mtime) -> gzip bytes, shared by the threads
        super().__init__(*args, **kwargs)

    def setup(self):
        super().setup()
        self.wfile = Counting(self.wfile)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def file(self):
        """The file the address names inside the folder, or None: nothing outside it, no folder
        listing, no hidden file."""
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        names = [n for n in path.split("/") if n]
        if any(n.startswith(".") or "\\" in n or "\0" in n for n in names):
            return None
        if not names or path.endswith("/"):
            names.append("index.html")
        full = os.path.join(self.folder, *names)
        return full if os.path.isfile(full) else None

    def answer(self, body):
        start = self.wfile.count
        path = self.file()
        if path is None:
            self.send_error(404)
        else:
            self.send_file(path, body)
        self.wfile.flush()
        if self.log:
            with LOG_LOCK:
                sys.stdout.write(f"{self.command} {self.path} {self.status} {self.wfile.count - start}\n")
                sys.stdout.flush()

    def send_file(self, path, body):
        stat = os.stat(path)
        extension = os.path.splitext(path)[1]
        etag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}"'
        gzipped = extension not in STORED and takes_gzip(self.headers.get("Accept-Encoding", ""))
        tag = etag[:-1] + '-gz"' if gzipped else etag
        headers = {
            "Content-Type": TYPES.get(extension, "application/octet-stream"),
            "Cache-Control": "no-cache",
            "ETag": tag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.status = 304
            self.send_response(304)
            for name in ("Cache-Control", "ETag", "Vary"):
                self.send_header(name, headers[name])
            self.end_headers()
            return
        if gzipped:
            key = (path, stat.st_mtime_ns, stat.st_size)
            data = self.compressed.get(key)
            if data is None:
                with open(path, "rb") as f:
                    data = gzip.compress(f.read(), compresslevel=9, mtime=0)
                self.compressed[key] = data
            headers["Content-Encoding"] = "gzip"
        else:
            with open(path, "rb") as f:
                data = f.read()
        self.status = 200
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def send_error(self, code, message=None, explain=None):
        self.status = code
        super().send_error(code, message, explain)

    def log_message(self, *_):
        pass


def takes_gzip(accepted):
    """Whether a client's Accept-Encoding takes gzip: by name, or as "*", at a weight above 0. A
    client that names no encoding (curl, wget) gets the bytes as they are."""
    weights = {}
    for coding in accepted.split(","):
        name, *parameters = [part.strip() for part in coding.split(";")]
        weight = 1.0
        for parameter in parameters:
            key, _, value = parameter.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[name.lower()] = weight
    return weights.get("gzip", weights.get("*", 0.0)) > 0


def server(folder, port=0, log=False):
    handler = functools.partial(Handler, folder=os.path.abspath(folder), log=log, compressed={})
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--log", action="store_true")
    options = parser.parse_args()
    httpd = server(options.folder, options.port, options.log)
    print(f"Serving {options.folder} at http://127.0.0.1:{httpd.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    httpd.shutdown()
    sys.exit(0)


if __name__ == "__main__":
    main()
