#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs a test program of the web build (GoogleTest, built with emscripten) in a page of its own
in headless Chromium, with a viewport WIDTH CSS pixels wide at RATIO device pixels each, and exits
with its exit code. What the page asks of the browser from outside it (tests/driver/web) is done
here over the DevTools protocol: real key strokes and clicks, screenshots, the face a text is
drawn in, and the name a screen reader is told.

    run_tests.py [--width WIDTH] [--ratio RATIO] PROGRAM.js [ARGUMENTS...]
"""
import argparse
import json
import os
import sys

from lexivor_testing.browser import Browser, Server, tidily

RUNNER = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>tests</title>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="/web/Dom.css">
<style>
@font-face { font-family: "Comic Relief"; src: url("/fonts/comic-relief-latin-400-normal.woff"); }
body { margin: 0; }
</style>
<script src="/program/%(program)s.js"></script></head><body>
<script>
const pending = {};
let asked = 0;
window.lexivorAnswer = (id, answer) => { const done = pending[id]; delete pending[id]; done(answer); };
document.fonts.load('13px "Comic Relief"').then(() => createTests({
    arguments: %(arguments)s,
    lexivorModuleUrl: new URL("/program/%(program)s.wasm", location.href).href,
    askHarness: (request) => new Promise((done) => {
        pending[++asked] = done;
        lexivorAsk(JSON.stringify({ id: asked, request: request }));
    }),
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    testsDone: (code) => lexivorDone(String(code)),
    onExit: (code) => lexivorDone(String(code)),
    onAbort: (what) => lexivorDone("aborted: " + what),
}));
</script></body></html>
"""


class Harness:
    def __init__(self, page):
        self.page = page
        self.page.send("DOM.enable")
        self.page.send("CSS.enable")
        self.page.send("Accessibility.enable")

    def node(self, selector):
        root = self.page.send("DOM.getDocument", depth=0)["root"]["nodeId"]
        return self.page.send("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]

    def name(self, selector):
        """What a screen reader is told the element is called: its name, or for an element with
        none, such as a label, the texts it holds, as the accessibility tree has them."""
        described = self.page.send("DOM.describeNode", nodeId=self.node(selector), depth=-1)["node"]
        inside = []

        def walk(node):
            inside.append(node["backendNodeId"])
            for child in node.get("children", []):
                walk(child)
        walk(described)
        nodes = self.page.send("Accessibility.getFullAXTree")["nodes"]
        own = next((n for n in nodes if n.get("backendDOMNodeId") == inside[0]), None)
        if own and own.get("name", {}).get("value"):
            return own["name"]["value"]
        texts = [n for n in nodes if n.get("role", {}).get("value") == "StaticText"
                 and n.get("backendDOMNodeId") in inside]
        texts.sort(key=lambda n: inside.index(n["backendDOMNodeId"]))
        return "".join(n.get("name", {}).get("value", "") for n in texts)

    def answer(self, request):
        action = request["do"]
        if action == "click":
            self.page.click(request["x"], request["y"])
            return "ok"
        if action == "key":
            self.page.key(request["key"], request["code"], request["virtual"], request["modifiers"])
            return "ok"
        if action == "grab":
            import base64
            data = self.page.screenshot(clip={"x": request["x"], "y": request["y"], "width": request["width"],
                                               "height": request["height"]})
            return json.dumps({"png": base64.b64encode(data).decode("ascii")})
        if action == "face":
            fonts = self.page.send("CSS.getPlatformFontsForNode", nodeId=self.node(request["selector"]))["fonts"]
            return max(fonts, key=lambda f: f["glyphCount"])["familyName"] if fonts else ""
        if action == "name":
            return self.name(request["selector"])
        raise ValueError(f"the harness cannot {action}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--width", type=int, default=640)
    parser.add_argument("--ratio", type=float, default=1)
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    folder, name = os.path.split(os.path.abspath(options.program))
    name = name.removesuffix(".js")
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    fonts = os.path.join(top, "resources", "fonts")
    web = os.path.join(top, "src", "toolkit", "widgets", "web")
    runner = RUNNER % {"program": name, "arguments": json.dumps(options.arguments)}
    with Server({"/program/": folder, "/fonts/": fonts, "/web/": web}, {"/": runner}) as server, Browser() as browser:
        page = browser.page()
        page.viewport(options.width, 768, options.ratio)
        # The page stays the one the player works in, whatever else the machine does.
        page.send("Emulation.setFocusEmulationEnabled", enabled=True)
        page.send("Runtime.addBinding", name="lexivorAsk")
        page.send("Runtime.addBinding", name="lexivorDone")
        harness = Harness(page)
        page.navigate(server.url)
        printed = 0
        try:
            while True:
                # Each test asks within seconds; a page that asks nothing for this long is stuck.
                event = page.wait_for_event("Runtime.bindingCalled", seconds=120)
                for _, text in page.console[printed:]:
                    print(text, flush=True)
                printed = len(page.console)
                if event["params"]["name"] == "lexivorDone":
                    result = event["params"]["payload"]
                    break
                call = json.loads(event["params"]["payload"])
                answer = harness.answer(json.loads(call["request"]))
                page.send("Runtime.evaluate", expression=f"lexivorAnswer({call['id']}, {json.dumps(answer)})")
        finally:
            for level, text in page.console[printed:]:
                print(text if level in ("log", "info") else f"{level}: {text}", flush=True)
    if not result.isdigit():
        sys.exit(f"the test program {result}")
    sys.exit(int(result))


if __name__ == "__main__":
    tidily(main)
