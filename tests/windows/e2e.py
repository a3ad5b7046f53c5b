#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows edition end to end, as a player gets it: the game out of the zip and out of the
installer, under wine, driven by real X key strokes (xdotool), its windows read as any Windows
tool reads them (Inspect.exe). Runs inside wine-run.sh --host, which gives it an X server of its
own and a wine prefix.

    e2e.py ZIP INSTALLER INSPECT.exe [--planted DLL LOADER.exe] [--screenshot PNG [--screenshot-only]]

With --planted, a DLL named as one the game loads while it runs lies in the game's folder, and wine
searches for it as Windows does: the game must never run it (LOADER.exe, which loads it by its bare
name, shows that it would be found).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

from lexivor_testing.wait import wait_for

ZIP, INSTALLER, INSPECT = sys.argv[1:4]
for made in (ZIP, INSTALLER):
    if not os.path.exists(made):
        sys.exit(f"{made} is not there: make the packages first (cpack in the Windows build, as scripts/windows.sh does)")
SHOT = sys.argv[sys.argv.index("--screenshot") + 1] if "--screenshot" in sys.argv else None
PLANTED = sys.argv[sys.argv.index("--planted") + 1:][:2] if "--planted" in sys.argv else None
ENV = dict(os.environ)


def windows_path(path):
    """What wine's programs call a Linux path: its Z: drive is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def inspect():
    """The game's windows and their controls, as Inspect.exe lists them."""
    out = subprocess.run(["wine", INSPECT], env=ENV, check=True, capture_output=True).stdout
    windows = []
    for line in out.decode("utf-8").splitlines():
        entry = json.loads(line)
        if entry["top"]:
            entry["children"] = []
            windows.append(entry)
        else:
            windows[-1]["children"].append(entry)
    return windows


def shown(kind, text=None):
    """The visible top-level window of that class (and caption), or None."""
    for window in inspect():
        if window["class"] == kind and window["visible"] and (text is None or window["text"] == text):
            return window
    return None


def texts(window, kind):
    return [child["text"] for child in window["children"] if child["class"].lower() == kind.lower()]


class Game:
    """The game started from its folder, with a working folder elsewhere."""

    def __init__(self, folder, name="Lexivor.exe", env=None, stderr=subprocess.DEVNULL):
        self.folder = folder
        self.process = subprocess.Popen(["wine", os.path.join(folder, name)], cwd=tempfile.gettempdir(),
                                        env=env or ENV,
                                        stdout=subprocess.DEVNULL, stderr=stderr)

    def window(self, caption="^Lexivor - Word No"):
        """Waits for a window with that caption to be on screen, and gives its X window. The
        application's window, which only holds the task-bar button, has no size to speak of."""
        def find():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", caption], env=ENV,
                                   capture_output=True, text=True).stdout.split()
            return next((w for w in found if size(w) > (1, 1)), None)

        def instead():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=ENV,
                                   capture_output=True, text=True).stdout.split()
            names = [subprocess.run(["xdotool", "getwindowname", w], env=ENV, capture_output=True,
                                    text=True).stdout.strip() for w in found]
            code = self.process.poll()
            return f"the game {'runs' if code is None else f'ended with {code}'}; windows on screen: {names}"

        return wait_for(find, f"a window named {caption!r}", seconds=60, last=instead)

    def keys(self, window, *keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=ENV, check=True)
        subprocess.run(["xdotool", "key", "--delay", "100", *keys], env=ENV, check=True)

    def exit_code(self):
        return self.process.wait(60)


def size(window):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=ENV, capture_output=True,
                              text=True).stdout
    fields = dict(line.split("=", 1) for line in geometry.split())
    return int(fields.get("WIDTH", 0)), int(fields.get("HEIGHT", 0))


def unpacked(where):
    """The zip's one folder, unpacked."""
    with zipfile.ZipFile(ZIP) as archive:
        names = archive.namelist()
        archive.extractall(where)
    top = names[0].split("/")[0]
    assert all(name.startswith(top + "/") for name in names), names
    return os.path.join(where, top)


def play_from_the_zip(work):
    folder = unpacked(work)
    files = sorted(os.listdir(folder))
    assert files == ["LICENSE.txt", "Lexivor.exe", "Lexivor.txt", "OFL-1.1.txt", "SCOWL.txt", "words.lst"], files
    with open(os.path.join(folder, "Lexivor.txt"), newline="") as f:
        title, rule = f.read().split("\r\n")[:2]
    assert title.startswith("Lexivor ") and rule == "=" * len(title), (title, rule)
    with open(os.path.join(folder, "words.lst"), "wb") as f:
        f.write(b"cab\r\n")
    game = Game(folder)
    window = game.window()
    form = shown("TForm")
    assert form["text"] == "Lexivor - Word No. 1", form["text"]
    assert form["owner"] == "TApplication", form["owner"]
    application = shown("TApplication")
    assert application["text"] == "Lexivor", "the task-bar text is the title: " + application["text"]
    assert application["owner"] is None
    assert "---" in texts(form, "Static"), texts(form, "Static")
    focused = [child["text"] for child in form["children"] if child["focused"]]
    assert focused == ["Quit"], focused
    if SHOT:
        screenshot(window, SHOT)

    game.keys(window, "c", "x")
    form = wait_for(lambda: (lambda f: f if "C--" in texts(f, "Static") else None)(shown("TForm")),
                    "the C revealed", last=lambda: texts(shown("TForm"), "Static"))
    labels = texts(form, "Static")
    assert "Turns Left : 7" in labels and "Score : -5" in labels, labels
    letters = {child["text"]: child for child in form["children"] if child["text"].startswith("&")}
    assert not letters["&C"]["visible"] and letters["&X"]["visible"] and not letters["&X"]["enabled"]
    game.keys(window, "Escape")
    assert game.exit_code() == 0
    print("from the zip: the window mapped with its caption and the title on the task bar; C hit, X missed; "
          "Esc ended it with exit code 0")
    return folder


def start_without_words(folder, name, title):
    if os.path.exists(os.path.join(folder, "words.lst")):
        os.remove(os.path.join(folder, "words.lst"))
    game = Game(folder, name)
    box_window = game.window("^" + title + "$")
    box = shown("#32770", title)
    expected = "Cannot open file " + windows_path(os.path.join(folder, "words.lst")) + "."
    assert expected in texts(box, "Static"), (expected, texts(box, "Static"))
    assert shown("TForm") is None, "the box comes before the window"
    assert not shown("TApplication")["enabled"], "nothing else takes input while the box is up"
    game.keys(box_window, "Return")
    window = game.window("^Lexivor - Word No\\. $")
    buttons = {c["text"]: c for c in shown("TForm")["children"] if c["class"].lower() == "button"}
    assert buttons["Give Up"]["enabled"] and buttons["Give Up"]["focused"], "no word: Give Up takes the first focus"
    game.keys(window, "Escape")
    assert game.exit_code() == 0


def missing_words(folder):
    start_without_words(folder, "Lexivor.exe", "Lexivor")
    shutil.copy(os.path.join(folder, "Lexivor.exe"), os.path.join(folder, "GAME.V2.EXE"))
    start_without_words(folder, "GAME.V2.EXE", "Game")
    print("without words.lst: the system's box named the full path, with the title as caption, before the "
          "window; the window opened after it (also as GAME.V2.EXE, titled Game)")


def folder_the_code_page_cannot_spell(folder, work):
    """The game lies in a folder named with a letter that Windows-1252 lacks: it still finds its
    words, by the folder's short name."""
    greek = os.path.join(work, "\u03a9mega")
    os.mkdir(greek)
    for name in ("Lexivor.exe",):
        shutil.copy(os.path.join(folder, name), greek)
    with open(os.path.join(greek, "words.lst"), "wb") as f:
        f.write(b"omega\r\n")
    game = Game(greek)
    window = game.window()
    assert "-----" in texts(shown("TForm"), "Static"), texts(shown("TForm"), "Static")
    game.keys(window, "Escape")
    assert game.exit_code() == 0
    print("from a folder named with a letter outside Windows-1252: the words were found")


def loaded_dlls(trace):
    """The DLLs wine's loader trace (WINEDEBUG=+loaddll) says the game's own process loaded, with where
    each came from, in the order loaded."""
    loaded = [re.match(r'([0-9a-f]+):trace:loaddll:\w+ Loaded L"(.*)" at \w+: (\w+)', line)
              for line in trace.splitlines()]
    loaded = [match for match in loaded if match]
    game = next(m.group(1) for m in loaded if m.group(2).endswith("\\Lexivor.exe"))
    return [m.group(2).replace("\\\\", "\\") for m in loaded if m.group(1) == game]


# What the game loads from its start to its first guess, besides what every Windows program loads
# from System32 alone (KnownDLLs, and wine's own): by its own LoadLibraryExW with System32 only
# (uiautomationcore, after a guess), as the common controls of version 6 from the side-by-side
# store (comctl32), or through Windows' own DLLs, which take the rule from the header's load
# configuration (DependentLoadFlags, Windows 10 1607 and later). Wine 8 honours the first two and
# these of the third, so a copy of each left beside the game, wine told to try such copies first,
# must never run.
PLANTED_NAMES = ["uiautomationcore", "comctl32", "oleacc", "bcrypt", "crypt32", "rsaenh"]
# Wine does not read DependentLoadFlags, and runs a copy of these left beside the game where Windows
# would not: tests/windows/hardening.py checks the header field instead.
WINE_IGNORES_THE_RULE = ["version", "uxtheme", "msimg32"]


def planted_dll(folder):
    """A DLL planted beside the game is never loaded, whichever of the game's DLLs it is named after,
    even one the game loads while it runs (after a guess, for screen readers); every DLL the game
    loads from its start to its first guess comes from Windows' own folders."""
    dll, loader = PLANTED
    shutil.copy(loader, folder)
    marker = os.path.join(folder, "planted-dll-ran")
    with open(os.path.join(folder, "words.lst"), "wb") as f:
        f.write(b"cab\r\n")
    try:
        shutil.copy(dll, os.path.join(folder, "uiautomationcore.dll"))
        subprocess.run(["wine", os.path.join(folder, os.path.basename(loader))],
                       env=dict(ENV, WINEDLLOVERRIDES=ENV.get("WINEDLLOVERRIDES", "") + ";uiautomationcore=n,b"),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        assert os.path.exists(marker), "the planted DLL is not found by its bare name: this test could not fail"
        os.remove(marker)
        os.remove(os.path.join(folder, "uiautomationcore.dll"))
        dlls = []
        for name in PLANTED_NAMES:
            shutil.copy(dll, os.path.join(folder, name + ".dll"))
            planted = dict(ENV, WINEDLLOVERRIDES=ENV.get("WINEDLLOVERRIDES", "") + f";{name}=n,b",
                           WINEDEBUG="+loaddll")
            with tempfile.TemporaryFile("w+") as trace:
                game = Game(folder, env=planted, stderr=trace)
                window = game.window()
                game.keys(window, "c")
                wait_for(lambda: "C--" in texts(shown("TForm"), "Static"), "the C revealed",
                         last=lambda: texts(shown("TForm"), "Static"))
                game.keys(window, "Escape")
                assert game.exit_code() == 0
                trace.seek(0)
                dlls = dlls or loaded_dlls(trace.read())
            os.remove(os.path.join(folder, name + ".dll"))
            assert not os.path.exists(marker), f"the game ran the {name}.dll planted in its folder"
        # The common controls of version 6 come from the side-by-side store, as the manifest asks.
        elsewhere = [dll for dll in dlls if not dll.lower().startswith(("c:\\windows\\system32\\",
                                                                        "c:\\windows\\winsxs\\"))
                     and not dll.endswith("\\Lexivor.exe")]
        assert not elsewhere, f"DLLs from outside Windows' own folders: {elsewhere}"
        print("the DLLs the game loaded from its start to its first guess, all from System32 (and the common "
              "controls from the side-by-side store): " +
              " ".join(dll.rsplit("\\", 1)[1] for dll in dlls if not dll.endswith("\\Lexivor.exe")))
    finally:
        for name in [os.path.basename(loader), "planted-dll-ran"] + [n + ".dll" for n in PLANTED_NAMES]:
            if os.path.exists(os.path.join(folder, name)):
                os.remove(os.path.join(folder, name))
    print(f"a DLL planted in the game's folder, found there by its bare name, was not loaded by the game, named "
          f"after any of {', '.join(PLANTED_NAMES)}; wine ignores the rule for {', '.join(WINE_IGNORES_THE_RULE)}, "
          "which the header's load configuration asks of Windows")


# The README's way to uninstall silently and wait until it is done: Uninstall.exe /S alone hands the
# work to a copy of itself and returns at once; run in place (_?=), it waits but cannot remove itself.
UNINSTALL_AND_WAIT = r"""start /wait "" "%LOCALAPPDATA%\Programs\Lexivor\Uninstall.exe" /S _?=%LOCALAPPDATA%\Programs\Lexivor
del "%LOCALAPPDATA%\Programs\Lexivor\Uninstall.exe"
rmdir "%LOCALAPPDATA%\Programs\Lexivor"
"""


def user_path(variable, below):
    """Where a folder of the user's lies, as Linux names it."""
    folder = subprocess.run(["wine", "cmd", "/c", "echo", f"%{variable}%"], env=ENV, capture_output=True,
                            text=True, check=True).stdout.strip()
    linux = subprocess.run(["winepath", "-u", folder + "\\" + below], env=ENV, capture_output=True, text=True)
    assert linux.returncode == 0, (folder, below, linux.stdout, linux.stderr)
    return linux.stdout.strip()


UNINSTALL_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lexivor"
INSTALLED = ["LICENSE.txt", "Lexivor.exe", "Lexivor.txt", "OFL-1.1.txt", "SCOWL.txt", "Uninstall.exe", "words.lst"]


def install():
    assert subprocess.run(["wine", INSTALLER, "/S"], env=ENV, timeout=120).returncode == 0


def uninstall():
    script = os.path.join(tempfile.mkdtemp(prefix="lexivor-uninstall-"), "uninstall.bat")
    with open(script, "w", newline="\r\n") as f:
        f.write("@echo off\n" + UNINSTALL_AND_WAIT)
    # Its rmdir fails where a list of the player's is kept: what the folder holds is checked instead.
    subprocess.run(["wine", "cmd", "/c", script], env=ENV, timeout=120, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    shutil.rmtree(os.path.dirname(script))


def words(folder):
    with open(os.path.join(folder, "words.lst"), "rb") as f:
        return f.read()


def bundled_words():
    with zipfile.ZipFile(ZIP) as archive:
        return archive.read(next(name for name in archive.namelist() if name.endswith("/words.lst")))


def install_play_uninstall():
    install()
    folder = user_path("LOCALAPPDATA", "Programs\\Lexivor")
    shortcut = user_path("APPDATA", "Microsoft\\Windows\\Start Menu\\Programs\\Lexivor.lnk")
    assert sorted(os.listdir(folder)) == INSTALLED, os.listdir(folder)
    assert words(folder) == bundled_words()
    assert os.path.exists(shortcut), "no Start-menu entry"
    listed = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], env=ENV, capture_output=True, text=True).stdout
    assert "DisplayName" in listed and "Uninstall.exe" in listed, listed

    game = Game(folder)
    game.keys(game.window(), "Escape")
    assert game.exit_code() == 0

    uninstall()
    assert not os.path.exists(folder), os.listdir(folder)
    assert not os.path.exists(shortcut), "the Start-menu entry stayed"
    left = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], env=ENV, capture_output=True, text=True)
    assert "DisplayName" not in left.stdout, left.stdout
    print("installer: installed silently for the current user, with a Start-menu entry and an entry in the "
          "programs list; the installed game started; the uninstaller removed all of it")
    return folder


def uninstaller_says_what_it_keeps(folder):
    """Its first page tells the player what becomes of their list; Esc then leaves everything as it is."""
    starter = subprocess.Popen(["wine", os.path.join(folder, "Uninstall.exe")], env=ENV, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)

    def said():
        for window in inspect():
            found = [c["text"] for c in window["children"] if window["visible"] and "words.lst" in c["text"]]
            if found:
                return window["text"], found[0]
        return None
    caption, text = wait_for(said, "the uninstaller's page naming words.lst", 60)
    assert "words.lst you changed is kept" in text, text
    page = wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(caption)],
                                           env=ENV, capture_output=True, text=True).stdout.split(),
                    f"the uninstaller's window, {caption!r}")
    subprocess.run(["xdotool", "windowfocus", "--sync", page[-1]], env=ENV, check=True)
    subprocess.run(["xdotool", "key", "Escape"], env=ENV, check=True)
    wait_for(lambda: not said(), "the uninstaller closed by Esc", 30)
    starter.wait(30)
    assert sorted(os.listdir(folder)) == INSTALLED, os.listdir(folder)


def own_words_kept(folder):
    """A list the player changed is theirs, as a changed configuration file is on Debian: installing
    again over it, or uninstalling, keeps it; a list as installed is replaced and removed."""
    own = b"cab\r\n"
    install()
    # An older version's list as it installed it, which the installer noted by size and time: the
    # bundled one changed in place, its time put back.
    path = os.path.join(folder, "words.lst")
    noted = os.stat(path)
    with open(path, "r+b") as f:
        f.write(b"old\r\n")
    os.utime(path, ns=(noted.st_atime_ns, noted.st_mtime_ns))
    install()
    assert words(folder) == bundled_words(), "installed again over the list as installed, it is the bundled one"
    with open(os.path.join(folder, "words.lst"), "wb") as f:
        f.write(own)
    try:
        # Each step, then what the folder holds after it.
        for step, files in ((install, INSTALLED), (uninstall, ["words.lst"]), (install, INSTALLED)):
            step()
            held = sorted(os.listdir(folder)) if os.path.exists(folder) else []
            assert held == files, (step.__name__, held)
            assert words(folder) == own, f"the player's list was replaced by {step.__name__}"
        game = Game(folder)
        window = game.window()
        game.keys(window, "c", "a", "b", "shift+Tab", "Return")
        game.window("^Lexivor - Word No. 2$")
        game.keys(window, "Escape")
        assert game.exit_code() == 0
        uninstaller_says_what_it_keeps(folder)
    finally:
        uninstall()
        shutil.rmtree(folder, ignore_errors=True)
    print("installer: a words.lst the player changed was kept by installing again and by uninstalling, and "
          "played; one as installed was replaced by installing again")


def screenshot(window, path):
    """The whole screen, as the player sees it."""
    from PIL import ImageGrab
    ImageGrab.grab(xdisplay=ENV["DISPLAY"]).save(path)


def main():
    # One wine server for the whole run: started anew between two programs, it could refuse the
    # second while the first one's was going away.
    subprocess.run(["wineserver", "-p"], env=ENV, check=True)
    work = tempfile.mkdtemp(prefix="lexivor-windows-e2e-")
    try:
        folder = play_from_the_zip(work)
        if "--screenshot-only" in sys.argv:
            return
        if PLANTED:
            planted_dll(folder)
        missing_words(folder)
        folder_the_code_page_cannot_spell(folder, work)
        own_words_kept(install_play_uninstall())
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
