# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game's window in a page, as the web edition's tests play it: started, read as the page draws
it and as its accessibility tree has it, and played with real keys and clicks."""

KEYS = {"Escape": ("Escape", 27), "Enter": ("Enter", 13), "Tab": ("Tab", 9)}


class Game:
    def __init__(self, page):
        self.page = page

    def start(self, url, width=640, height=600):
        self.page.viewport(width, height)
        self.page.navigate(url)

    def wait_for_window(self):
        """The window's caption, once it is on screen: the page's title (where a browser drops a
        trailing blank) and the window's name, as screen readers read it."""
        caption = self.page.wait_until("(() => { const f = document.querySelector('.lexivor-form'); "
                                       "return f && !f.classList.contains('lexivor-hidden') && "
                                       "f.getAttribute('aria-label'); })()", "the window on screen")
        assert self.page.evaluate("document.title") == caption.strip()
        return caption

    def labels(self):
        return self.page.evaluate("Array.from(document.querySelectorAll('.lexivor-label')).map((l) => l.textContent)")

    def key(self, name, shift=False):
        if len(name) == 1:
            self.page.key(name.upper() if shift else name.lower(), f"Key{name.upper()}", ord(name.upper()),
                          8 if shift else 0)
        else:
            self.page.key(name, KEYS[name][0], KEYS[name][1], 8 if shift else 0)

    def click(self, text):
        x, y = self.page.evaluate(f"(() => {{ const b = Array.from(document.querySelectorAll('.lexivor-form button'))"
                                  f".find((b) => b.textContent === {text!r}); const r = b.getBoundingClientRect(); "
                                  f"return [r.left + r.width / 2, r.top + r.height / 2]; }})()")
        self.page.click(x, y)

    def buttons(self):
        """The buttons as the accessibility tree names them."""
        nodes = self.page.send("Accessibility.getFullAXTree")["nodes"]
        return [n["name"]["value"] for n in nodes
                if n.get("role", {}).get("value") == "button" and not n.get("ignored")
                and n.get("name", {}).get("value") not in ("Open a word list of your own", "New game")]

    def spoken(self):
        """What the polite live regions hold, as the accessibility tree gives it to screen readers."""
        nodes = {n["nodeId"]: n for n in self.page.send("Accessibility.getFullAXTree")["nodes"]}

        def polite(node):
            return not node.get("ignored") and any(p["name"] == "live" and p["value"]["value"] == "polite"
                                                   for p in node.get("properties", []))

        def text(node):
            if node.get("ignored"):
                return ""
            if node.get("role", {}).get("value") == "StaticText":
                return node["name"]["value"]
            return "".join(text(nodes[child]) for child in node.get("childIds", []) if child in nodes)
        return "".join(text(n) for n in nodes.values() if polite(n))

    def disabled(self, text):
        """Whether the page's own button with that text is disabled, as a browser and a screen
        reader see it."""
        return self.page.evaluate(f"Array.from(document.querySelectorAll('.lexivor-form button'))"
                                  f".find((b) => b.textContent === {text!r}).disabled")

    def focused(self):
        return self.page.evaluate("document.activeElement && document.activeElement.textContent")
