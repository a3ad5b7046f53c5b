#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition end to end, as a player gets it: its folder served by a plain web server, the
game played in headless Chromium with real key strokes and clicks, read as the page draws it and
as its accessibility tree, which screen readers read, has it. No console error on the way.

    e2e.py SITE_FOLDER [--screenshots FOLDER]
"""
import contextlib
import io
import os
import shutil
import sys
import tempfile

from PIL import Image

from lexivor_testing.browser import Browser, Server, tidily
from game import Game

SITE = sys.argv[1]
SHOTS = sys.argv[sys.argv.index("--screenshots") + 1] if "--screenshots" in sys.argv else None
FACE, SHADOW, HIGHLIGHT = (0xF0, 0xF0, 0xF0), (0xA0, 0xA0, 0xA0), (0xFF, 0xFF, 0xFF)


@contextlib.contextmanager
def served(words):
    """The edition's folder served with this words.lst, or none, from a copy that goes afterwards."""
    with tempfile.TemporaryDirectory(prefix="lexivor-web-e2e-") as folder:
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        os.remove(os.path.join(folder, "words.lst"))
        if words is not None:
            with open(os.path.join(folder, "words.lst"), "wb") as f:
                f.write(words)
        with Server(folder) as server:
            yield server


def play(page, server):
    game = Game(page)
    game.start(server.url)
    assert game.wait_for_window() == "Lexivor - Word No. 1"
    assert game.labels() == ["---", "Turns Left : 8", "Score : 0", "Statistics"], game.labels()
    buttons = game.buttons()
    assert buttons == ["Give Up", "Quit"] + [chr(c) for c in range(ord("A"), ord("Z") + 1)], buttons
    page.wait_until("document.activeElement && document.activeElement.textContent === 'Quit'",
                    "Quit focused, after the window itself")
    print("the window: its caption as the page's title, its texts, and its 28 buttons named in the "
          "accessibility tree; Quit has the focus")
    opened(page, game, "the page's first game")
    # Where the system has neither of the word's desktop faces, the word asks for the one the page
    # brings: the name the game gives it is the one the page's sheet declares.
    faces = page.evaluate("getComputedStyle(document.querySelector('.lexivor-label')).fontFamily.split(', ')")
    declared = page.evaluate("Array.from(document.fonts).map((f) => f.family.replace(/\"/g, ''))")
    assert faces[-1] == "monospace" and faces[-2].strip('"') in declared, (faces, declared)

    game.key("c")
    page.wait_until("document.querySelectorAll('.lexivor-label')[0].textContent === 'C--'", "C revealed by a key")
    assert game.spoken() == "C, blank, blank. Turns left 8. Score 5.", game.spoken()
    assert game.disabled("C") and not game.disabled("X")
    game.click("X")
    page.wait_until("document.querySelectorAll('.lexivor-label')[1].textContent === 'Turns Left : 7'", "X missed")
    assert game.labels()[1:3] == ["Turns Left : 7", "Score : -5"], game.labels()
    assert game.spoken() == "X missed. Turns left 7. Score -5.", game.spoken()
    assert game.disabled("X")
    game.key("a", shift=True)
    game.click("B")
    page.wait_until("document.querySelectorAll('.lexivor-label')[0].textContent === 'CAB'", "the word solved")
    assert game.labels()[2] == "Score : 120", game.labels()
    assert game.spoken() == "CAB solved. Score 120.", game.spoken()
    print("played by keys and by clicks: C hit, X missed, A and B hit; the labels and the live region as the "
          "rules say")

    game.key("Tab")
    assert game.focused() == "Next", game.focused()
    game.key("Enter")
    page.wait_until("document.title === 'Lexivor - Word No. 2'", "the next word")
    assert game.spoken() == "Word No. 2. 3 characters. Turns left 8.", game.spoken()
    game.key("Escape")
    page.wait_until("!document.getElementById('ended').hidden && !document.querySelector('.lexivor-form')",
                    "the game ended")
    assert game.focused() == "New game", game.focused()
    print("Next, then Esc: the window went, and the page offers a new game")

    # New game starts in the same page, which a screen reader goes on reading as it was: the score
    # starts again, the first word is said as Next says a word, and the keys' hint, heard once,
    # is not said again.
    page.evaluate("window.lexivorSamePage = true")
    game.key("Enter")
    assert game.wait_for_window() == "Lexivor - Word No. 1"
    assert page.evaluate("window.lexivorSamePage === true"), "New game loaded the page again"
    assert game.labels() == ["---", "Turns Left : 8", "Score : 0", "Statistics"], game.labels()
    opened(page, game, "New game", hint=False)
    game.key("c")
    page.wait_until("document.querySelectorAll('.lexivor-label')[0].textContent === 'C--'", "C after New game")
    print("New game, by Enter: a new game in the same page, its score 0, its first word said, no hint again")


def opened(page, game, what, hint=True):
    """As a game starts, a screen reader hears the first word as Next says one, and the keys' hint
    with the focused button: every button of the window carries it, until a key first reaches a game."""
    page.wait_until("!!document.querySelector('.lexivor-form .lexivor-spoken:not(:empty)')", f"{what}: its word said")
    assert game.spoken() == "Word No. 1. 3 characters. Turns left 8.", f"{what}: {game.spoken()}"
    described = page.evaluate("Array.from(document.querySelectorAll('[aria-describedby]')).map((e) => e.textContent)")
    assert len(described) == (28 if hint else 0), f"{what}: the hint with {described}"


# Keys as a browser reports them: (what, key, code, virtual key, modifiers, the pattern after it).
# DevTools' modifiers: 1 Alt, 2 Ctrl, 4 Meta (Cmd), 8 Shift.
KEY_CASES = [
    ("Cmd+C is the browser's", "c", "KeyC", 67, 4, "-----"),
    ("Ctrl+C is the browser's", "c", "KeyC", 67, 2, "-----"),
    ("the key that types \u0438 on a Cyrillic layout is B", "\u0438", "KeyB", 66, 0, "-B---"),
    ("the key that types \u00e4 on a German layout stays its own", "\u00e4", "Quote", 222, 0, "-B---"),
    ("Alt with the key that types y on a German layout guesses Y", "y", "KeyZ", 89, 1, "-B--Y"),
]


def keys_by_layout(page, server):
    """A letter key guesses by its character when that is a Latin letter, else by the key's place;
    Ctrl and Cmd with a letter are the browser's shortcuts."""
    with served(b"abcdy\n") as own:
        game = Game(page)
        game.start(own.url)
        game.wait_for_window()
        for what, key, code, virtual, modifiers, pattern in KEY_CASES:
            page.key(key, code, virtual, modifiers, text=None if modifiers & 6 else key)
            shown = game.labels()[0]
            assert shown == pattern, f"{what}: {shown}"
    print("keys: " + "; ".join(case[0] for case in KEY_CASES))


def mnemonic_word(page):
    """A word shows "&&" as one "&" and underlines the letter after a single "&", as a caption."""
    with served(b"r&&d&x\n") as own:
        game = Game(page)
        game.start(own.url)
        game.wait_for_window()
        game.key("q")
        game.click("Give Up")
        word_shown(page, "R&DX", "the word given up")
        underlined = page.evaluate("document.querySelectorAll('.lexivor-label')[0].querySelector('u').textContent")
        assert underlined == "X", underlined
    print("r&&d&x given up shows R&DX, X underlined")


def missing_words(page):
    with served(None) as server:
        game = Game(page)
        game.start(server.url)
        text = page.wait_until("(() => { const d = document.querySelector('dialog.lexivor-box[open]'); "
                               "return d && d.querySelector('p').textContent; })()", "the error box")
        assert text == f"Cannot open file {server.url}words.lst.", text
        caption = page.evaluate("document.querySelector('dialog.lexivor-box h2').textContent")
        assert caption == "Lexivor", caption
        assert page.evaluate("document.querySelector('dialog.lexivor-box').matches(':modal')")
        assert page.evaluate("document.querySelector('.lexivor-form').classList.contains('lexivor-hidden')"), \
            "the box comes before the window"
        game.key("Enter")
        assert game.wait_for_window() == "Lexivor - Word No. ", "the window opens after the box"
        page.wait_until("document.activeElement && document.activeElement.textContent === 'Give Up'",
                        "Give Up focused")
        errors = page.errors(allowed=("words.lst",))
        assert not errors, errors
    print("without words.lst: a modal box with the full address came first, the window after it, Give Up focused")


def choose(page, path):
    """Picks that file in the page's own file picker, as a player would."""
    root = page.send("DOM.getDocument", depth=0)["root"]["nodeId"]
    picker = page.send("DOM.querySelector", nodeId=root, selector="#list-file")["nodeId"]
    page.send("DOM.setFileInputFiles", nodeId=picker, files=[path])


def pick(page, folder, contents, suffix=".lst"):
    """Picks a new file in the folder holding these bytes, and gives its path."""
    with tempfile.NamedTemporaryFile(suffix=suffix, dir=folder, delete=False) as f:
        f.write(contents)
    choose(page, f.name)
    return f.name


def word_shown(page, expected, what):
    page.wait_until(f"document.querySelectorAll('.lexivor-label')[0] && "
                    f"document.querySelectorAll('.lexivor-label')[0].textContent === {expected!r}", what)


def own_list(page, server, folder):
    game = Game(page)
    game.start(server.url)
    game.wait_for_window()
    name = pick(page, folder, b"abcdefghijklmnopqrstu\r\n")
    word_shown(page, "-" * 21, "a new game with the player's own list")
    assert len(page.evaluate("document.querySelectorAll('.lexivor-form')")) == 1
    game.key("a")
    word_shown(page, "A" + "-" * 20, "A played")
    choose(page, name)
    word_shown(page, "-" * 21, "a new game with the same file picked again")
    print("a word list of the player's own, picked from the page: a new game with its word, and another when "
          "the same file is picked again")

    # As a phone writes it: UTF-8, with a byte-order mark or without. It plays as its Windows-1252
    # twin, each character its own byte of that code page: the word shows as it was written.
    for contents, how, shown in (("\u201cq\u201d\n".encode(), "UTF-8 with quotation marks", "\u201cq\u201d"),
                                 ("it\u2019s\u20ac\n".encode(), "UTF-8 with an apostrophe and a euro sign",
                                  "IT\u2019S\u20ac"),
                                 (b"\xef\xbb\xbfcaf\xc3\xa9\n", "UTF-8 with a byte-order mark", "CAF\u00c9"),
                                 (b"caf\xe9\r\n", "Windows-1252", "CAF\u00c9")):
        pick(page, folder, contents)
        word_shown(page, "-" * len(shown), f"a list in {how}: {len(shown)} places")
        game.key("c")
        game.click("Give Up")
        word_shown(page, shown, f"a list in {how}: {shown} given up")
    assert page.evaluate("document.getElementById('list-problem').textContent") == ""

    # A character that Windows-1252 lacks: the list is refused, naming its line whatever ends the
    # lines, and the game goes on.
    for end in ("\r\n", "\n", "\r"):
        name = os.path.basename(pick(page, folder, f"bee{end}wasp{end}\u0436\u0443\u043a{end}".encode(), suffix=".txt"))
        problem = page.wait_until(f"(() => {{ const p = document.getElementById('list-problem').textContent; "
                                  f"return p.startsWith({name!r}) && p; }})()", "the list refused")
        assert "line 3" in problem and "\u0436" in problem, (repr(end), problem)
    assert game.labels()[0] == "CAF\u00c9", "the game in play goes on"
    names = page.send("Accessibility.getFullAXTree")["nodes"]
    assert any(n.get("role", {}).get("value") == "alert" for n in names), "the refusal is read out"
    print("lists in UTF-8 (with a byte-order mark or without, quotation marks and the euro sign among their "
          "characters) and in Windows-1252 play alike; one with a character Windows-1252 lacks is refused, naming "
          "its line whether CR LF, LF or CR end them, and the game goes on")


def draws_differ(page):
    """Each visit draws its own words: three loads of a list of 500 do not all start alike."""
    words = "".join(f"w{chr(97 + i // 26 % 26)}{chr(97 + i % 26)}\n" for i in range(500)).encode()
    firsts = []
    with served(words) as server:
        game = Game(page)
        for _ in range(3):
            game.start(server.url)
            game.wait_for_window()
            page.wait_until("document.activeElement && document.activeElement.textContent === 'Quit'", "Quit")
            game.key("q")
            game.click("Give Up")
            firsts.append(page.wait_until("(() => { const w = document.querySelectorAll('.lexivor-label')[0]"
                                          ".textContent; return !w.includes('-') && w; })()", "the word given up"))
    assert len(set(firsts)) > 1, f"three visits all drew {firsts[0]} first"
    print(f"three visits drew {', '.join(firsts)} first")


def tab_leaves(page, server):
    """The window is one stop in the page's Tab order: Tab goes on past its last button to the
    page's own, and Shift+Tab comes back; inside, the desktop's rules stay."""
    game = Game(page)
    game.start(server.url)
    game.wait_for_window()
    focused = ("(() => { const a = document.activeElement; "
               "return a && (a.closest('.lexivor-form') ? a.textContent : a.id); })()")
    page.wait_until(f"{focused} === 'Quit'", "Quit focused")
    game.key("Tab")
    assert page.evaluate(focused) == "open-list", page.evaluate(focused)
    # A key aimed at the page's own button is the button's: Enter opens the file chooser, a letter
    # guesses nothing, and the game goes on.
    page.send("Page.setInterceptFileChooserDialog", enabled=True)
    game.key("Enter")
    game.key("x")
    assert page.evaluate("!!document.querySelector('.lexivor-form')"), "Enter on the page's own button ended the game"
    assert game.labels()[:2] == ["---", "Turns Left : 8"], game.labels()
    page.wait_for_event("Page.fileChooserOpened")
    page.send("Page.setInterceptFileChooserDialog", enabled=False)
    game.key("Tab", shift=True)
    assert page.evaluate(focused) == "Quit", page.evaluate(focused)
    game.key("x")
    page.wait_until("document.querySelectorAll('.lexivor-label')[1].textContent === 'Turns Left : 7'",
                    "a letter after coming back")
    game.key("Tab", shift=True)
    assert page.evaluate(focused) == "Give Up", page.evaluate(focused)
    game.key("Tab", shift=True)
    assert not page.evaluate("!!document.activeElement.closest('.lexivor-form')"), "Shift+Tab left the window"
    print("Tab from Quit went on to the page's own button, where Enter opened the file chooser and a letter guessed "
          "nothing; Shift+Tab came back to Quit; Shift+Tab from Give Up left the window")


def bevels_whole(page, shadow=SHADOW, highlight=HIGHLIGHT):
    """Every bevel's four lines, each device pixel of them in its colour, the bottom and right lines
    owning the corners."""
    shot = Image.open(io.BytesIO(page.screenshot())).convert("RGB")
    bevels = page.evaluate("(() => { const f = document.querySelector('.lexivor-form').getBoundingClientRect(); "
                           "return Array.from(document.querySelectorAll('.lexivor-bevel')).map((b) => "
                           "[f.left + parseFloat(b.style.left), f.top + parseFloat(b.style.top), "
                           "parseFloat(b.style.width), parseFloat(b.style.height), b.lexivorLines[0][4]]); })()")
    wrong = 0
    for left, top, width, height, lowered in bevels:
        left, top, width, height = round(left), round(top), int(width), int(height)
        top_left, bottom_right = (shadow, highlight) if lowered else (highlight, shadow)
        for x in range(left, left + width - 1):
            wrong += shot.getpixel((x, top)) != top_left
        for y in range(top, top + height - 1):
            wrong += shot.getpixel((left, y)) != top_left
        for x in range(left, left + width):
            wrong += shot.getpixel((x, top + height - 1)) != bottom_right
        for y in range(top, top + height):
            wrong += shot.getpixel((left + width - 1, y)) != bottom_right
    return len(bevels), wrong


# The colour modes a system gives: (name, prefers-color-scheme, forced-colors, the window's face,
# its text, the bevels' shadow and highlight, the page's background). None stands for the system's
# colour, named: forced colours are the system's, whatever the page says.
COLOUR_MODES = [
    ("light", "light", "none", FACE, (0, 0, 0), SHADOW, HIGHLIGHT, (0xD8, 0xDD, 0xE3)),
    ("dark", "dark", "none", (0x2B, 0x2B, 0x2B), (0xFF, 0xFF, 0xFF), (0x0D, 0x0D, 0x0D), (0x6A, 0x6A, 0x6A),
     (0x18, 0x1A, 0x1D)),
    ("forced light", "light", "active", "ButtonFace", "ButtonText", "ButtonText", "GrayText", "Canvas"),
    ("forced dark", "dark", "active", "ButtonFace", "ButtonText", "ButtonText", "GrayText", "Canvas"),
]

SYSTEM_COLOURS = ("(() => { const probe = document.createElement('div'); document.body.append(probe); const found = {}; "
                  "for (const name of ['ButtonFace', 'ButtonText', 'GrayText', 'Highlight', 'Canvas']) { "
                  "probe.style.color = name; found[name] = getComputedStyle(probe).color; } probe.remove(); "
                  "return found; })()")


def rgb(text):
    return tuple(int(v) for v in text[text.index("(") + 1:text.index(")")].split(",")[:3])


def focus_ring(shot, focused, others):
    """How many device pixels in from the focused button's edge, on each side, differ from the same
    place of every unfocused button: the width of the focus indicator, its thinnest side."""
    thinnest = None
    for side in ("top", "left", "bottom", "right"):
        def at(rect, depth):
            left, top, width, height = rect
            x, y = {"top": (left + width // 2, top + depth), "bottom": (left + width // 2, top + height - 1 - depth),
                    "left": (left + depth, top + height // 2), "right": (left + width - 1 - depth, top + height // 2)}[side]
            return shot.getpixel((x, y))
        depth = 0
        while depth < 6 and all(at(focused, depth) != at(other, depth) for other in others):
            depth += 1
        # The border itself may be the same colour focused or not: the ring may start inside it.
        start = 0
        while depth == 0 and start < 2 and all(at(focused, start) == at(other, start) for other in others):
            start += 1
            while depth < 6 and all(at(focused, start + depth) != at(other, start + depth) for other in others):
                depth += 1
        thinnest = depth if thinnest is None else min(thinnest, depth)
    return thinnest


def colour_modes(page, server):
    """The window in each colour mode: its face, texts and bevels in the mode's colours (the system's in
    forced colours), every bevel line whole, a focused button told apart from every other by at least
    2 pixels, and the page dark in a dark scheme."""
    game = Game(page)
    for name, scheme, forced, face, text, shadow, highlight, background in COLOUR_MODES:
        page.send("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": scheme},
                                                          {"name": "forced-colors", "value": forced}])
        game.start(server.url, 640)
        game.wait_for_window()
        page.wait_until("document.fonts.status === 'loaded' && document.activeElement.textContent === 'Quit'",
                        f"{name}: Quit focused")
        page.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")
        system = {key: rgb(value) for key, value in page.evaluate(SYSTEM_COLOURS).items()}
        face, text, shadow, highlight, background = (system[c] if isinstance(c, str) else c
                                                     for c in (face, text, shadow, highlight, background))
        shot = Image.open(io.BytesIO(page.screenshot())).convert("RGB")
        form = page.evaluate("(() => { const r = document.querySelector('.lexivor-form').getBoundingClientRect(); "
                             "return [r.left, r.top]; })()")
        assert shot.getpixel((round(form[0]) + 3, round(form[1]) + 3)) == face, f"{name}: the window's face"
        assert shot.getpixel((2, 2)) == background, f"{name}: the page {shot.getpixel((2, 2))}"
        labels = page.evaluate("Array.from(document.querySelectorAll('.lexivor-label'))"
                               ".map((l) => getComputedStyle(l).color)")
        assert all(rgb(c) == text for c in labels), f"{name}: the texts in {labels}"
        count, wrong = bevels_whole(page, shadow, highlight)
        assert count == 3 and wrong == 0, f"{name}: {wrong} pixels of the bevels' lines wrong"
        buttons = page.evaluate("Array.from(document.querySelectorAll('.lexivor-form button')).map((b) => { "
                                "const r = b.getBoundingClientRect(); return [b === document.activeElement, "
                                "[Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)]]; })")
        focused = next(rect for is_focused, rect in buttons if is_focused)
        others = [rect for is_focused, rect in buttons if not is_focused and rect[2] == focused[2]]
        ring = focus_ring(shot, focused, others)
        assert ring >= 2, f"{name}: the focused button told apart by {ring} pixels"
        if SHOTS:
            page.screenshot(os.path.join(SHOTS, f"web-{name.replace(' ', '-')}.png"),
                            clip={"x": form[0] - 16, "y": form[1] - 16, "width": 305 + 32, "height": 171 + 32})
    page.send("Emulation.setEmulatedMedia", features=[])
    print("light, dark, forced light and forced dark: the window's face, texts and bevels in the mode's colours "
          "(the system's when forced), every bevel line whole, the focused button told apart by 2 pixels or more")


def text_size(page, server):
    """The size the player sets for text (Chromium's font size setting) enlarges the window as it
    enlarges text, until the window takes the viewport's whole width; nothing scrolls sideways."""
    game = Game(page)
    window = "document.querySelector('.lexivor-form').getBoundingClientRect().width"
    found = {}
    for size, width in ((16, 1920), (24, 1920), (24, 320), (16, 320)):
        page.send("Page.setFontSizes", fontSizes={"standard": size})
        game.start(server.url, width)
        game.wait_for_window()
        found[(size, width)] = page.evaluate(window)
        assert page.evaluate("document.documentElement.scrollWidth <= document.documentElement.clientWidth"), \
            f"the page scrolls sideways at {width} with text at {size}"
    print("text at 16 and 24 pixels: the window " + ", ".join(f"{w:.0f} CSS pixels wide at {size} in {width}"
                                                              for (size, width), w in found.items()))
    assert abs(found[(24, 1920)] / found[(16, 1920)] - 1.5) <= 0.05, found
    assert found[(24, 320)] == found[(16, 320)] <= 320, found


def widths(page, server):
    game = Game(page)
    # 540 and 600: tablets, where the window's share would make a letter button narrower than 24.
    for width in (320, 360, 540, 600, 640, 1024, 1920):
        game.start(server.url, width, max(600, width * 3 // 4))
        game.wait_for_window()
        page.wait_until("document.fonts.status === 'loaded'", "the faces")
        narrowest = page.evaluate("Math.min(...Array.from(document.querySelectorAll('.lexivor-form button'))"
                                  ".map((b) => b.getBoundingClientRect().width))")
        window = page.evaluate("document.querySelector('.lexivor-form').getBoundingClientRect().width")
        assert narrowest >= 24, f"a button {narrowest} CSS pixels wide at {width}"
        assert window <= width, f"a window {window} wide in a viewport {width} wide"
        assert page.evaluate("document.documentElement.scrollWidth <= document.documentElement.clientWidth"), \
            f"the page scrolls sideways at {width}"
        count, wrong = bevels_whole(page)
        assert count == 3 and wrong == 0, f"{wrong} pixels of the bevels' lines wrong at {width}"
        if SHOTS:
            page.screenshot(os.path.join(SHOTS, f"web-{width}.png"))
    print("at 320, 360, 540, 600, 640, 1024 and 1920 CSS pixels: every bevel whole, no button under 24 pixels, the "
          "window within the viewport (all of it at 320 to 600), no sideways scrolling")

    # The width the page gives the window changes without the viewport's, as when a scrollbar comes:
    # the window is placed in the middle of it again, on a whole pixel.
    where = ("(() => { const room = document.getElementById('lexivor').getBoundingClientRect(); "
             "const form = document.querySelector('.lexivor-form').getBoundingClientRect(); "
             "return [form.left - room.left, Math.floor((room.width - form.width) / 2)]; })()")
    left, middle = page.evaluate(where)
    assert left == middle, f"the window {left} pixels from the left of its place, not {middle}"
    page.evaluate("document.getElementById('lexivor').style.marginRight = '101px'")
    page.wait_until(f"(([left, middle]) => left === middle && middle !== {middle})({where})",
                    "the window placed again in a narrower place")
    print("the place the page gives the window grew narrower with the viewport as it was: the window went to its "
          "middle again")

    game.start(server.url, 640)
    game.wait_for_window()
    for width, window in ((1024, 488), (800, 381), (640, 305)):
        page.viewport(width, 768)
        page.wait_until(f"document.querySelector('.lexivor-form').getBoundingClientRect().width === {window}",
                        f"the window scaled again for a viewport {width} wide")
    print("the viewport went from 640 to 1024, 800 and back to 640: each time the window took the same share "
          "of it again")


def main():
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    with Browser() as browser, served(b"cab\r\ncab\r\n") as server, tempfile.TemporaryDirectory() as picked:
        page = browser.page()
        page.send("Emulation.setFocusEmulationEnabled", enabled=True)
        page.send("Accessibility.enable")
        try:
            play(page, server)
            own_list(page, server, picked)
            tab_leaves(page, server)
            keys_by_layout(page, server)
            mnemonic_word(page)
            draws_differ(page)
            widths(page, server)
            colour_modes(page, server)
            text_size(page, server)
            errors = page.errors()
            assert not errors, errors
            missing_words(page)
        except Exception:
            # What the page said on its way there tells most of what went wrong.
            for level, text in page.console:
                print(f"console {level}: {text}", file=sys.stderr)
            raise
    print("no console errors")


if __name__ == "__main__":
    tidily(main)
