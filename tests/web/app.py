#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition as an app that a phone or Chromebook keeps, in headless Chromium, its folder
served by scripts/serve.py as `scripts/web.sh --serve` serves it:

- installable: Chromium's own installability report lists nothing, and the manifest parses clean;
- served: scripts/serve.py compresses only for a client that asks for it, and has no dot file;
- small: what a first visit costs on the wire, the worker's fetches included, and each face,
  which carries no name of the face it was cut from;
- steady: the page's layout shift as the game appears, at 360 CSS px (a phone) and at 1024;
- never blank: on a cold first visit over slow networks (Chromium's network emulation), the page
  shows and says that the game is loading from its first paint until the window is there; after
  one visit, a host that takes the connection and does not answer leaves the game to start with
  the kept list, and its answer, when it comes, is kept for the next start;
- offline: with the server stopped, a reload, New game after Quit and other tabs (one at a shared
  link) all start the game with the list of the last visit; back online, a changed list is taken
  at the next start (also from a host that gives it an older date), the kept one when the host
  holds it back, none when the host withdrew it, a new release (or the same version built again)
  when its page starts a new game, and a release whose files are not all its own (a host caught
  halfway through an upload) not at all; a first visit waits for a slow host.

    app.py SITE_FOLDER
"""
import gzip
import http.client
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from fontTools.ttLib import TTFont

from lexivor_testing.browser import Browser, Server, free_port, tidily
from game import Game

SITE = os.path.abspath(sys.argv[1])
TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FIRST_VISIT_LIMIT = 200_000
FACE_LIMIT = 40_000
SHIFT_LIMIT = 0.01
COPIES = []  # of the edition's folder, removed when the test ends
# The word face is cut from Liberation Mono Bold, as cmake/web/Site.cmake finds it; a changed copy
# of a face whose makers reserved its name carries none of the names it is known by.
MONO_FONTS = ("/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf",
              "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf")
FACE_NAMES = (1, 3, 4, 6, 16, 17, 18, 21, 22)

# The caches that hold a release, apart from the page's copy of the word list.
RELEASES = "caches.keys().then((k) => k.filter((name) => name !== 'lexivor-list'))"

SHIFTS = """
window.lexivorShifts = [];
new PerformanceObserver((entries) => {
    for (const shift of entries.getEntries()) if (!shift.hadRecentInput) window.lexivorShifts.push(shift.value);
}).observe({ type: "layout-shift", buffered: true });
"""


class Host:
    """scripts/serve.py on a port of its own, stopped and started again on the same one (the same
    origin to the browser), noting every response's bytes."""

    def __init__(self):
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}/"
        self.process = None
        self.lines = []

    def start(self, folder):
        self.stop()
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(TOP, "scripts", "serve.py"), folder, "--port", str(self.port), "--log"],
            stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline().startswith("Serving"), "the server did not start"
        threading.Thread(target=lambda: self.lines.extend(self.process.stdout), daemon=True).start()

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None

    def bytes(self):
        return sum(int(line.split()[-1]) for line in list(self.lines))


# What scripts/serve.py gives each client: (who asks, for what, its Accept-Encoding or None for
# none at all, the status, whether compressed).
SERVED = [
    ("curl, which names no encoding", "page.js", None, 200, False),
    ("wget, which names only identity", "page.js", "identity", 200, False),
    ("a client that refuses gzip", "page.js", "gzip;q=0, identity", 200, False),
    ("a browser", "page.js", "gzip, deflate, br", 200, True),
    ("a dot file", ".env", "gzip", 404, False),
    ("a file in a dot folder", ".git/config", None, 404, False),
]


def copy(words=None, change=None, version="9.9.9.9"):
    """A copy of the edition's folder: with this words.lst, and with a file changed as a new release
    of that version would change it, its worker made again for it (change="new") or left as it was
    (change="mixed" keeps the old file under the new release's worker)."""
    folder = tempfile.mkdtemp(prefix="lexivor-web-app-")
    COPIES.append(folder)
    shutil.copytree(SITE, folder, dirs_exist_ok=True)
    if words is not None:
        with open(os.path.join(folder, "words.lst"), "wb") as f:
            f.write(words)
    if change:
        style = os.path.join(folder, "Lexivor.css")
        with open(style, "rb") as f:
            old = f.read()
        with open(style, "ab") as f:
            f.write(f"/* the next release, {version} */\n".encode())
        subprocess.run(["/usr/bin/python3", os.path.join(TOP, "cmake", "web", "make-worker.py"),
                        os.path.join(TOP, "resources", "web", "service-worker.js"), folder, version], check=True)
        if change == "mixed":
            with open(style, "wb") as f:
                f.write(old)
    return folder


def word(page):
    return page.wait_until("(() => { const l = document.querySelectorAll('.lexivor-label')[0]; "
                           "return l && l.textContent; })()", "the word on screen")


def started(page, url=None):
    """The game's window on screen, from a navigation or a reload; its word."""
    if url:
        page.navigate(url)
    Game(page).wait_for_window()
    return word(page)


def kept(page):
    """The releases the worker keeps, once it is in charge."""
    page.evaluate("navigator.serviceWorker.ready.then(() => true)")
    return page.evaluate(RELEASES)


def reload(page):
    page.events.clear()
    page.send("Page.reload", ignoreCache=False)
    page.wait_for_event("Page.loadEventFired")


def serving():
    """scripts/serve.py as a host: compressed bytes only for a client that asks for them, and no
    dot file, however it is asked for."""
    folder = copy()
    os.mkdir(os.path.join(folder, ".git"))
    for name in (".env", ".git/config"):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write("secret = 1\n")
    with open(os.path.join(folder, "page.js"), "rb") as f:
        plain = f.read()
    host = Host()
    try:
        host.start(folder)
        for who, path, accepted, status, compressed in SERVED:
            connection = http.client.HTTPConnection("127.0.0.1", host.port, timeout=60)
            connection.putrequest("GET", "/" + path, skip_accept_encoding=True)
            if accepted is not None:
                connection.putheader("Accept-Encoding", accepted)
            connection.endheaders()
            response = connection.getresponse()
            body = response.read()
            connection.close()
            assert response.status == status, (who, response.status)
            if status == 200:
                assert (response.getheader("Content-Encoding") == "gzip") == compressed, who
                assert (gzip.decompress(body) if compressed else body) == plain, who
    finally:
        host.stop()
    print("serve.py: " + "; ".join(f"{who}: {status}{', compressed' if compressed else ''}"
                                   for who, _, _, status, compressed in SERVED))


def installable(page, host):
    started(page, host.url)
    page.evaluate("navigator.serviceWorker.ready.then(() => true)")
    errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
    assert errors == [], errors
    manifest = page.send("Page.getAppManifest")
    assert manifest.get("errors") == [], manifest.get("errors")
    print("installable: Chromium lists no installability error")


def first_visit(page, host):
    """The bytes on the wire from the first navigation until the worker has kept everything."""
    before = host.bytes()
    started(page, host.url)
    page.evaluate("navigator.serviceWorker.ready.then(() => true)")
    with open(os.path.join(SITE, "service-worker.js"), encoding="utf-8") as f:
        files = len(re.findall(r'^ +"[^"]+": "', f.read(), re.M))
    page.wait_until(f"{RELEASES}.then(async (k) => k.length === 1 && "
                    f"(await (await caches.open(k[0])).keys()).length === {files})", "every file kept")
    spent = host.bytes() - before
    print(f"a first visit through serve.py: {spent} bytes, at most {FIRST_VISIT_LIMIT} asked")
    assert spent <= FIRST_VISIT_LIMIT, spent


def faces():
    """Each face small, and holding every character a word can show."""
    shown = {ord(c) for c in bytes(range(0x20, 0x7F)).decode() + bytes(range(0x80, 0x100)).decode("cp1252", "ignore")}
    for name in ("comic-relief.woff2", "lexivor-word.woff2"):
        path = os.path.join(SITE, name)
        size = os.path.getsize(path)
        missing = shown - set(TTFont(path).getBestCmap())
        print(f"{name}: {size} bytes, at most {FACE_LIMIT} asked")
        assert size <= FACE_LIMIT, (name, size)
        assert name == "comic-relief.woff2" or not missing, (name, sorted(missing))
    assert not names_of(TTFont(os.path.join(SITE, "lexivor-word.woff2")), "Liberation"), "the word face's names"

    # Cut from a release of its face that carries the typographic names too, it carries none of them.
    source = next(path for path in MONO_FONTS if os.path.exists(path))
    with tempfile.TemporaryDirectory() as folder:
        font = TTFont(source)
        font["name"].setName("Liberation Mono", 16, 3, 1, 0x409)
        font["name"].setName("Bold", 17, 3, 1, 0x409)
        font.save(os.path.join(folder, "source.ttf"))
        subprocess.run(["/usr/bin/python3", os.path.join(TOP, "resources", "fonts", "web-face.py"), "--family",
                        "Lexivor Word", os.path.join(folder, "source.ttf"), os.path.join(folder, "face.woff2")],
                       check=True)
        face = TTFont(os.path.join(folder, "face.woff2"))
        assert not names_of(face, "Liberation"), "a face cut from one with typographic names"
        assert "Liberation" in face["name"].getDebugName(7), "the trademark notice kept"
    print("the word face carries no name of the face it was cut from, its trademark notice kept")


def names_of(font, family):
    """The name IDs by which the font is known (family, unique, full, PostScript, typographic and
    WWS names) that hold the family's name."""
    return sorted({r.nameID for r in font["name"].names if r.nameID in FACE_NAMES and family in r.toUnicode()})


def steady(browser, host):
    """The sum of the layout shifts as the game appears and settles, fresh, at a phone's width and at
    a desktop's."""
    for width, height, ratio, mobile in ((360, 740, 3, True), (1024, 768, 1, False)):
        page = browser.new_page()
        page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=mobile)
        page.send("Page.addScriptToEvaluateOnNewDocument", source=SHIFTS)
        started(page, host.url)
        page.wait_until("!document.getElementById('own-list').hidden", "the rest of the page")
        page.evaluate("new Promise((done) => setTimeout(done, 1000))")
        shift = page.evaluate("window.lexivorShifts.reduce((a, b) => a + b, 0)")
        print(f"layout shift at {width} CSS px: {shift:.4f}, under {SHIFT_LIMIT} asked")
        assert shift < SHIFT_LIMIT, (width, shift)
        page.send("Page.close")


# Networks a first visit meets: (name, latency in ms, bytes per second down and up).
NETWORKS = [
    ("300 ms, 400 kbit/s", 300, 400_000 // 8),
    ("150 ms, 1.6 Mbit/s", 150, 1_600_000 // 8),
]

# What the page shows and says at its first paint, noted as it paints.
FIRST_PAINT = """
new PerformanceObserver((entries, observer) => {
    if (!entries.getEntries().some((e) => e.name === "first-paint")) return;
    observer.disconnect();
    const loading = document.getElementById("loading");
    window.lexivorFirstPaint = {
        loading: loading && !loading.hidden && loading.getBoundingClientRect().height > 0 ? loading.textContent : "",
        role: loading && loading.getAttribute("role"),
        window: !!document.querySelector(".lexivor-form:not(.lexivor-hidden)"),
    };
}).observe({ type: "paint", buffered: true });
"""


def loading(host):
    """A cold first visit on each network: from the first paint until the window is there, the page
    shows and says (a status, which screen readers speak) that the game is loading."""
    heard = []
    for name, latency, rate in NETWORKS:
        with Browser() as browser:
            page = browser.page()
            page.viewport(1024, 768)
            page.send("Network.enable")
            page.send("Network.emulateNetworkConditions", offline=False, latency=latency, downloadThroughput=rate,
                      uploadThroughput=rate)
            page.send("Page.addScriptToEvaluateOnNewDocument", source=FIRST_PAINT)
            page.send("Page.navigate", url=host.url)
            painted = page.wait_until("window.lexivorFirstPaint", f"{name}: the first paint")
            assert painted == {"loading": "Loading the game\u2026", "role": "status", "window": False}, (name, painted)
            # As a screen reader finds it, while the game is still on its way.
            nodes = page.send("Accessibility.getFullAXTree")["nodes"]
            if not page.evaluate("!!document.querySelector('.lexivor-form:not(.lexivor-hidden)')"):
                statuses = [n for n in nodes if n.get("role", {}).get("value") == "status" and not n.get("ignored")]
                texts = {n["nodeId"]: n.get("name", {}).get("value", "") for n in nodes}
                said = " ".join(texts.get(child, "") for s in statuses for child in s.get("childIds", []))
                assert "Loading the game" in said, (name, said)
                heard.append(name)
            Game(page).wait_for_window()
            assert page.evaluate("document.getElementById('loading').hidden"), f"{name}: still loading"
            print(f"{name}: at the first paint, a status saying {painted['loading']!r}, until the window came")
    assert heard, "the loading status never seen in the accessibility tree while loading"
    print(f"the status in the accessibility tree while loading, on {' and '.join(heard)}")


class StallingHost:
    """A plain host for a folder whose word list is answered only once let go: a host that takes the
    connection and does not answer, for as long as it is held."""

    def __init__(self, folder, words):
        self.words = words
        self.free = threading.Event()
        self.free.set()
        self.answered = threading.Event()
        host = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                if self.path.split("?", 1)[0] != "/words.lst":
                    super().do_GET()
                    return
                host.free.wait()
                try:
                    self.send_response(200)
                    self.send_header("Content-Type", "text/plain")
                    self.send_header("Content-Length", str(len(host.words)))
                    self.end_headers()
                    self.wfile.write(host.words)
                except OSError:
                    return  # the page gave up waiting, or went
                host.answered.set()

            def log_message(self, *_):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def hold(self, words, for_seconds=None):
        """From now on the list is answered only when let go, or after that many seconds."""
        self.words = words
        self.answered.clear()
        self.free.clear()
        if for_seconds:
            threading.Timer(for_seconds, self.free.set).start()

    def stop(self):
        self.free.set()
        self.httpd.shutdown()
        self.httpd.server_close()


KEPT_LIST = ("caches.open('lexivor-list').then((c) => c.match(new URL('words.lst', location.href)))"
             ".then((r) => r ? r.text() : '')")


def stalled(browser):
    """After one visit, a host that does not answer within a second: the game starts with the kept
    list, and the answer that comes later is kept for the next start."""
    host = StallingHost(copy(), b"cab\r\n")
    try:
        page = browser.new_page()
        assert started(page, host.url) == "---"
        kept(page)
        page.wait_until("caches.open('lexivor-list').then((c) => c.keys()).then((k) => k.length === 1)",
                        "the list kept for offline play")
        # Answered at last after 3 s: a page waiting longer than about a second would play it.
        host.hold(b"horse\r\n", for_seconds=3)
        reload(page)
        assert started(page) == "---", "the kept list, with no answer from the host"
        host.answered.wait(30)
        page.wait_until(f"{KEPT_LIST}.then((text) => text === 'horse\\r\\n')", "the late answer kept")
        host.hold(b"zebra\r\n")
        reload(page)
        assert started(page) == "-----", "the late answer played at the next start"
        page.send("Page.close")
        print("a host that takes the connection and does not answer: the game started with the kept list, and "
              "the answer that came 3 s later was played at the next start")
    finally:
        host.stop()


def offline(browser, page, host):
    """The game from the worker's caches alone."""
    assert started(page, host.url) == "---"
    kept(page)
    # The page keeps its copy of the list once it is idle after the start.
    page.wait_until("caches.open('lexivor-list').then((c) => c.keys()).then((k) => k.length === 1)",
                    "the list kept for offline play")
    host.stop()
    reload(page)
    assert started(page) == "---", "a reload offline"
    assert page.evaluate("document.fonts.load('bold 16px \"Lexivor Word\"', 'CAF\u00c9').then((f) => f.length)") == 1, \
        "the word's face offline, for systems without one of their own"
    game = Game(page)
    game.key("Escape")
    page.wait_until("!document.getElementById('ended').hidden", "the game ended")
    page.evaluate("document.getElementById('again').click()")
    assert started(page) == "---", "New game offline"
    # A tab of its own at each address of the game's, one of them a shared link's, with a query.
    for address in (host.url, host.url + "?from=share"):
        second = browser.new_page(address)
        assert started(second) == "---", f"a second tab offline at {address}"
        second.send("Page.close")
    print("offline: a reload, New game and other tabs (one at a shared link, with a query) start the game with the "
          "last list")


def updates(page, host):
    """Back online: a changed list at once, a new release at the next new game, a mixed one never."""
    host.start(copy(b"horse\r\n"))
    reload(page)
    assert started(page) == "-----", "a changed list is taken at the next start"
    first = kept(page)

    # Once a copy is kept, a host that holds the list back is not waited for long.
    page.wait_until(f"caches.match({host.url + 'words.lst'!r}).then((r) => r && r.text()).then((t) => t === "
                    "'horse\\r\\n')", "the changed list kept")
    page.send("Fetch.enable", patterns=[{"urlPattern": "*/words.lst"}])
    reload(page)
    page.wait_for_event("Fetch.requestPaused")
    assert started(page) == "-----", "the kept copy, while the host holds the list back"
    page.send("Fetch.disable")

    # A host that withdrew the list has the last word: the missing file's box, not the copy.
    withdrawn = copy()
    os.remove(os.path.join(withdrawn, "words.lst"))
    host.start(withdrawn)
    reload(page)
    page.wait_until("document.querySelector('dialog.lexivor-box[open]')?.textContent.includes('Cannot open file')",
                    "the missing file's box")

    host.start(copy(b"horse\r\n", change="mixed"))
    reload(page)
    started(page)
    page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => null)")
    page.wait_until("navigator.serviceWorker.getRegistration().then((r) => !r.installing)", "the mixed release refused")
    assert page.evaluate("navigator.serviceWorker.getRegistration().then((r) => !r.waiting)"), "a mixed release waits"
    assert kept(page) == first, "a mixed release was kept"

    # The same version built again with other bytes is as new a release as the next version.
    with open(os.path.join(SITE, "service-worker.js"), encoding="utf-8") as f:
        own = re.search(r'const RELEASE = "(.*?)(-[0-9a-f]{12})?";', f.read()).group(1)
    for version in (own, "9.9.9.9"):
        before = kept(page)
        host.start(copy(b"horse\r\n", change="new", version=version))
        reload(page)
        started(page)
        page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => null)")
        page.wait_until("navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)",
                        f"the new release {version} waiting")
        style = "fetch('Lexivor.css').then((r) => r.text())"
        marker = f"the next release, {version}"
        assert marker not in page.evaluate(style), f"a page got a file of the next release {version}"
        Game(page).key("Escape")
        page.wait_until("!document.getElementById('ended').hidden", "the game ended")
        page.evaluate("document.getElementById('again').click()")
        page.wait_until(f"{RELEASES}.then((k) => k.length === 1 && k[0] !== {before[0]!r})",
                        f"the new release {version} in charge")
        assert started(page) == "-----"
        assert marker in page.evaluate(style), f"the new release {version}'s files"
    print("updates: a changed list at the next start; the kept one while the host holds it back; none once the "
          "host withdrew it; a new release, and one built again with the same version, at the next new game; a mixed "
          "one never")


def hosts(browser):
    """Hosts a page meets once: one slow to send the list on a first visit, which is waited for
    longer than a kept copy waits; and one that sends only the files' dates, whose changed list,
    older than the last, is played at the next start."""
    slow = Host()
    try:
        slow.start(copy(b"cab\r\n"))
        page = browser.new_page()
        page.send("Fetch.enable", patterns=[{"urlPattern": "*/words.lst"}])
        page.send("Page.navigate", url=slow.url)
        held = page.wait_for_event("Fetch.requestPaused")
        time.sleep(6)
        try:
            page.send("Fetch.continueRequest", requestId=held["params"]["requestId"])
        except RuntimeError as error:
            raise AssertionError("a first visit gave up the list its host was slow to send") from error
        assert started(page) == "---", "a first visit's slow list"
        page.send("Page.close")
    finally:
        slow.stop()

    folder = copy(b"cab\r\n")
    listed = os.path.join(folder, "words.lst")
    with Server(folder) as plain:
        page = browser.new_page()
        assert started(page, plain.url) == "---"
        date = os.stat(listed).st_mtime - 86400
        with open(listed, "wb") as f:
            f.write(b"horse\r\n")
        os.utime(listed, (date, date))
        reload(page)
        assert started(page) == "-----", "a changed list with an older date"
        page.send("Page.close")
    print("a slow host's list waited for on a first visit; a changed list with an older date taken from a host "
          "that sends only dates")


def main():
    faces()
    host, small = Host(), Host()
    try:
        serving()
        with Browser() as browser:
            host.start(SITE)
            small.start(copy(b"cab\r\n"))
            page = browser.page()
            page.viewport(1024, 768)
            page.send("Emulation.setFocusEmulationEnabled", enabled=True)
            try:
                first_visit(page, host)
                installable(page, host)
                steady(browser, host)
                loading(host)
                stalled(browser)
                offline(browser, page, small)
                updates(page, small)
                hosts(browser)
                errors = page.errors(allowed=("ERR_CONNECTION_REFUSED", "is not this release's",
                                              f"404 (Not Found) {small.url}words.lst"))
                assert not errors, errors
            except Exception:
                for level, text in page.console:
                    print(f"console {level}: {text}", file=sys.stderr)
                raise
    finally:
        host.stop()
        small.stop()
        for folder in COPIES:
            shutil.rmtree(folder)


if __name__ == "__main__":
    tidily(main)
