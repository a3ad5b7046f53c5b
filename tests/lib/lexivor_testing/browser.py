# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A browser of the test's own (BrowserProcess: Debian's Chromium here, Firefox ESR in firefox.py),
Chromium driven over its DevTools protocol, and a web server on this machine for the folder it
shows: what the web edition's tests share. Real input comes through the protocol
(Input.dispatchKeyEvent and Input.dispatchMouseEvent, as a keyboard and a mouse give it), and every
message the page writes to its console is kept, its errors among them.
"""
import base64
import ctypes
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

from .wait import wait_for

PATIENCE = 60  # seconds; only reached when something is wrong


def tidily(main):
    """Runs a test's main function, and fails it if it left anything behind: a file or folder in
    the temporary folder (one of its own, for the test and whatever it starts), or a process it
    started, or one that a process it started left (it is given this one as its parent). What was
    left is removed, and the process ended, either way."""
    folder = tempfile.mkdtemp(prefix="lexivor-web-test-")
    tempfile.tempdir = os.environ["TMPDIR"] = folder
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    try:
        main()
    except SystemExit as ended:
        if ended.code:
            raise
    finally:
        left = [f"{name} in the temporary folder" for name in sorted(os.listdir(folder))]
        shutil.rmtree(folder, ignore_errors=True)
        left += [f"process {pid} ({command})" for pid, command in _end_children()]
        if left:
            print("left behind: " + "; ".join(left), file=sys.stderr, flush=True)
    if left:
        sys.exit(1)


def _children():
    """The live processes whose parent this one is, with their command lines; the ended ones waited for."""
    try:
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass
    except ChildProcessError:
        pass
    found = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as f:
                state, parent = f.read().rsplit(")", 1)[1].split()[:2]
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        if int(parent) == os.getpid() and state != "Z":
            found[int(entry)] = command
    return found


def _end_children(seconds=30):
    """Those still running once processes ending of themselves had time to, then ended."""
    wait_for(lambda: not _children(), "end of the processes left", seconds, every=0.2, required=False)
    found = _children()
    for pid in found:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    _children()
    return sorted(found.items())


def remove(folder, seconds=30):
    """Removes a folder that a program which has just ended wrote in, once the processes it leaves
    to end of themselves have stopped writing there too."""
    def removed():
        shutil.rmtree(folder, ignore_errors=True)
        return not os.path.exists(folder)
    wait_for(removed, f"{folder} removed", seconds, every=0.2, required=False)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """Serves on 127.0.0.1, as any static host would, quietly: a folder, or folders under prefixes
    of the address ({"/program/": folder}), and pages held in memory ({"/": text})."""

    def __init__(self, folders, pages=None):
        folders = {"/": folders} if isinstance(folders, str) else folders
        handler = functools.partial(_QuietHandler, folders=folders, pages=pages or {})
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *_):
        """Stops it; once stopped, it stays so."""
        if self.thread.is_alive():
            self.httpd.shutdown()
            self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def __init__(self, *args, folders, pages, **kwargs):
        self.folders = folders
        self.pages = pages
        super().__init__(*args, directory=folders.get("/", os.getcwd()), **kwargs)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path in self.pages:
            body = self.pages[path].encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def translate_path(self, path):
        for prefix, folder in self.folders.items():
            if prefix != "/" and path.startswith(prefix):
                return os.path.join(folder, path[len(prefix):].split("?", 1)[0])
        return super().translate_path(path)

    def log_message(self, *_):
        pass


def end(process, seconds=10):
    """Ends a browser, asking first."""
    process.terminate()
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class BrowserProcess:
    """A browser of its own, with a profile of its own that goes when it ends, and a port on this
    machine to drive it by: headless, or given an X server's environment, in a window there. Ended
    on exit, asked first (close) where it can be, then by a signal."""

    def __init__(self, name, prefix):
        self.name = name
        self.profile = tempfile.mkdtemp(prefix=prefix)
        self.port = free_port()

    def start(self, command, env):
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def answer(self, connect, every):
        """What connect gives once the browser answers on its port."""
        return wait_for(connect, f"answer from {self.name}", PATIENCE, every, ignoring=(OSError, StopIteration),
                        process=self.process)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
        remove(self.profile)

    def close(self):
        end(self.process)


class Remote:
    """A page spoken to over a web socket, as both browsers' protocols speak: each command with an
    id of its own, its answer awaited (result gives what it says) while whatever else comes is kept
    (receive); and JavaScript run in the page (evaluate), waited on until an expression is true."""

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = self.receive()
            if message.get("id") == self.next_id:
                return self.result(method, message)

    def wait_until(self, expression, what, seconds=PATIENCE):
        """Waits until a JavaScript expression is true in the page, and gives its value."""
        value = None

        def true():
            nonlocal value
            value = self.evaluate(expression)
            return value
        return wait_for(true, what, seconds, every=0.05, last=lambda: f"{expression} stayed {value!r}")


class Browser(BrowserProcess):
    """A Chromium of its own: headless, or given an X server's environment, in a window there (at
    its top left corner) with its accessibility on for screen readers."""

    def __init__(self, width=1024, height=768, display=None):
        super().__init__("Chromium", "lexivor-chromium-")
        flags = ["--disable-gpu", "--no-first-run", "--no-default-browser-check",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic", "--disable-extensions", "--mute-audio", f"--window-size={width},{height}",
                 f"--remote-debugging-port={self.port}", f"--user-data-dir={self.profile}", "about:blank"]
        if display is None:
            flags += ["--headless=new", "--hide-scrollbars"]
        else:
            flags += ["--force-renderer-accessibility", "--ozone-platform=x11", "--password-store=basic",
                      "--window-position=0,0"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.start(["chromium", *flags], display)

    def close(self):
        """Ends it as closing its last window does, so that it takes its files in the temporary
        folder with it; one that does not answer, by a signal."""
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version", timeout=10) as answer:
                address = json.load(answer)["webSocketDebuggerUrl"]
            connection = websocket.create_connection(address, timeout=10, suppress_origin=True)
            connection.send(json.dumps({"id": 1, "method": "Browser.close"}))
            self.process.wait(PATIENCE)
        except (OSError, websocket.WebSocketException, subprocess.TimeoutExpired):
            pass
        super().close()

    def page(self):
        """The browser's one tab, once it answers."""
        def tab():
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json") as answer:
                return Page(next(t for t in json.load(answer) if t["type"] == "page")["webSocketDebuggerUrl"])
        return self.answer(tab, every=0.2)

    def new_page(self, url="about:blank"):
        """A tab of its own, opened at an address."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?{url}", method="PUT")
        with urllib.request.urlopen(request) as answer:
            return Page(json.load(answer)["webSocketDebuggerUrl"])


class Page(Remote):
    """One tab, spoken to over the DevTools protocol."""

    def __init__(self, address):
        self.socket = websocket.create_connection(address, timeout=PATIENCE, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        self.send("Runtime.enable")
        self.send("Log.enable")
        self.send("Page.enable")

    @staticmethod
    def result(method, message):
        if "error" in message:
            raise RuntimeError(f"{method}: {message['error']}")
        return message.get("result", {})

    def receive(self):
        message = json.loads(self.socket.recv())
        if "method" in message:
            self.events.append(message)
            self._note_console(message)
        return message

    def _note_console(self, message):
        params = message["params"]
        if message["method"] == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
        elif message["method"] == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append(("exception", details.get("exception", {}).get("description", details["text"])))
        elif message["method"] == "Log.entryAdded":
            entry = params["entry"]
            self.console.append((entry["level"], entry["text"] + " " + entry.get("url", "")))

    def wait_for_event(self, method, seconds=PATIENCE):
        """The next event of that kind, waiting for it."""
        end = time.monotonic() + seconds

        def arrived():
            for i, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(i)
            self.socket.settimeout(max(0.1, end - time.monotonic()))
            self.receive()
        return wait_for(arrived, method, seconds, every=0, ignoring=websocket.WebSocketTimeoutException)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, its promise awaited."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.events.clear()
        self.send("Page.navigate", url=url)
        self.wait_for_event("Page.loadEventFired")

    def viewport(self, width, height, ratio=1):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=False)

    def key(self, key, code, virtual, modifiers=0, text=None):
        """A key pressed and released, as a keyboard sends it; Enter with the character it types, which
        is what presses a focused button of the page's own."""
        if key == "Enter" and text is None:
            text = "\r"
        common = {"key": key, "code": code, "windowsVirtualKeyCode": virtual, "modifiers": modifiers}
        self.send("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text or "", **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        """The left mouse button pressed and released at a point of the viewport."""
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def screenshot(self, path=None, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = base64.b64decode(self.send("Page.captureScreenshot", **params)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def errors(self, allowed=()):
        """The console's errors and warnings, but for those that name one of the allowed texts."""
        return [(level, text) for level, text in self.console
                if level in ("error", "warning", "exception", "assert")
                and not any(allow in text for allow in allowed)]
