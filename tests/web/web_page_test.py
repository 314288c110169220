#!/usr/bin/env python3
"""The browser build in headless Chromium, against the desktop build of the same sources:

  replay      every shipped replay, run headless in the page, prints the plain desktop run's result line, digest
              and all (both builds compute with the same math functions, third_party/musl_math)
  picture     the page's first frames of level 1 look like the desktop's picture of level 1, not of level 2
  touch       a tap on a quarter of the canvas, by finger or mouse, flings that quarter's limb first
  reload      level 1 won on the canvas, the page reloaded: level 2 opens and every save is kept byte for byte
  sound       the mixer plays through the page's Web Audio output, and what it plays is not silence
  no-webgl2   a browser without WebGL2 gets the page's message instead of the game

and prints the figures: download sizes (raw and gzip), the time from opening the page to its first frame, and
frame times in headless Chromium over a level's replay on the canvas (SwiftShader renders on the CPU, so they
are an upper bound for a phone's GPU).

  tests/web/web_page_test.py --gripling build/release/app/gripling --web build/web --content content
"""
import argparse
import glob
import gzip
import json
import math
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError, PageServer  # noqa: E402
from png_grid import colour_grid, grid_difference  # noqa: E402

WIDTH, HEIGHT = 540, 960
LIMBS = ("RightHand", "LeftHand", "RightFoot", "LeftFoot")


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Context:
    def __init__(self, arguments):
        self.gripling = arguments.gripling
        self.web = arguments.web
        self.content = arguments.content
        self.server = PageServer(self.web)
        self.figures = []

    def native(self, *arguments):
        with tempfile.TemporaryDirectory(prefix="gripling-web-test-") as data:
            done = subprocess.run([self.gripling, "--content", self.content, "--data-dir", data, *arguments],
                                  capture_output=True, text=True, timeout=600)
        return done

    def page(self, browser, query=""):
        browser.open(self.server.url + query)
        return browser.wait_for("window.griplingState !== 'loading' ? window.griplingState : ''", timeout=180)

    def frames_run(self, browser):
        return json.loads(browser.evaluate("Module.ccall('gripling_web_frame_stats', 'string', [], [])"))

    def position(self, browser, name):
        text = browser.evaluate(f"Module.ccall('gripling_web_object_position', 'string', ['string'], ['{name}'])")
        return tuple(float(value) for value in text.split()) if text else None


def result_line(lines):
    found = [line for line in lines if line.startswith("result: ")]
    return found[-1] if found else None


# ---- the tests

def test_replay(context):
    """Every shipped replay (the levels' and any other), headless in the page: the very line the plain desktop
    run prints, outcome, coins and the bodies' digest alike."""
    folder = os.path.join(context.content, "replays")
    replays = sorted(glob.glob(os.path.join(folder, "**", "*.json"), recursive=True))
    check(any(os.path.relpath(replay, folder).startswith("levels" + os.sep) for replay in replays),
          "no level replay in the content's replays/levels/")
    for replay in replays:
        name = os.path.splitext(os.path.relpath(replay, folder))[0]
        native = context.native("--headless", "--replay", replay, "--until-outcome")
        check(native.returncode == 0, f"{name}: the desktop run failed: {native.stderr.strip()[-300:]}")
        expected = result_line(native.stdout.splitlines())
        check(expected, f"{name}: the desktop run printed no result line")
        browser = Browser(WIDTH, HEIGHT)
        try:
            begin = time.monotonic()
            state = context.page(browser, f"?headless&replay={name}&until-outcome")
            browser.wait_for("window.griplingState === 'finished'", timeout=300)
            seconds = time.monotonic() - begin
            output = browser.evaluate("window.griplingOutput")
            code = browser.evaluate("window.griplingExitCode")
        finally:
            browser.close()
        got = result_line(output)
        check(state in ("playing", "finished") and code == 0 and got, f"{name}: the page's run ended with {state}, {code}")
        check(got == expected, f"{name}: the page printed\n    {got}\n  the desktop\n    {expected}")
        outcome = json.loads(got[len("result: "):]).get("outcome")
        context.figures.append(f"replay {name}: {outcome} in {seconds:.1f} s (page load and run), the desktop's line bit for bit")


def test_picture(context):
    browser = Browser(WIDTH, HEIGHT)
    try:
        state = context.page(browser, "?level=1&seed=1")
        check(state == "playing", f"the page did not start the game: {state}")
        browser.wait_for("JSON.parse(Module.ccall('gripling_web_frame_stats', 'string', [], [])).frames >= 30")
        page_grid = colour_grid(browser.screenshot_png(), 9, 16)
    finally:
        browser.close()
    grids = {}
    for level in (1, 2):
        with tempfile.TemporaryDirectory(prefix="gripling-web-shot-") as folder:
            picture = os.path.join(folder, "shot.png")
            native = context.native("--headless", "--level", str(level), "--frames", "30", "--screenshot", picture,
                                    "--size", f"{WIDTH}x{HEIGHT}")
            check(native.returncode == 0, f"desktop screenshot of level {level} failed: {native.stderr[-300:]}")
            with open(picture, "rb") as file:
                grids[level] = colour_grid(file.read(), 9, 16)
    distinct = {tuple(round(channel / 16) for channel in cell) for cell in page_grid}
    check(len(distinct) >= 6, f"the page's picture is nearly uniform ({len(distinct)} colours in a 9x16 grid)")
    same, other = grid_difference(page_grid, grids[1]), grid_difference(page_grid, grids[2])
    check(same < 12, f"the page's level 1 differs from the desktop's by {same:.1f} of 255 on average")
    check(same < other, f"the page's level 1 is closer to the desktop's level 2 ({other:.1f}) than to level 1 ({same:.1f})")
    context.figures.append(f"picture: level 1 differs from the desktop's by {same:.1f}/255, from level 2 by {other:.1f}")


# Where a player taps (fractions of the canvas, from its top left) and which limb flings first: the hand or
# foot on that side of the screen (the creature faces the player, so its left hand is on the screen's right).
# The quarters are the creature's: level 1 starts it on the floor, so "lower" is below it, near the bottom edge.
QUARTERS = [("upper right", 0.75, 0.25, "LeftHand"), ("upper left", 0.25, 0.25, "RightHand"),
            ("lower right", 0.75, 0.97, "LeftFoot")]


def test_touch(context):
    for quarter, x, y, limb in QUARTERS:
        first = first_limb_to_move(context, "touch", x, y)
        check(first == limb, f"after a tap on the {quarter} quarter the first limb to move was {first}, not {limb}")
    quarter, x, y, limb = QUARTERS[0]
    first = first_limb_to_move(context, "mouse", x, y)
    check(first == limb, f"after a click on the {quarter} quarter the first limb to move was {first}, not {limb}")


def first_limb_to_move(context, device, x, y):
    browser = Browser(WIDTH, HEIGHT)
    try:
        state = context.page(browser, "?level=1&seed=1")
        check(state == "playing", f"the page did not start the game: {state}")
        browser.wait_for("JSON.parse(Module.ccall('gripling_web_frame_stats', 'string', [], [])).frames >= 60")
        before = {limb: context.position(browser, limb) for limb in LIMBS}
        check(all(before.values()), f"the creature's limbs are not in the scene: {before}")
        (browser.tap if device == "touch" else browser.click)(WIDTH * x, HEIGHT * y)
        first, deadline = None, time.monotonic() + 15
        while first is None and time.monotonic() < deadline:
            for limb in LIMBS:
                now = context.position(browser, limb)
                if math.dist(now, before[limb]) > 0.3:
                    first = limb
                    break
            time.sleep(0.02)
    finally:
        browser.close()
    return first


def saves(browser):
    return browser.evaluate("""(() => {
        const found = {};
        const walk = (folder) => {
            for (const name of FS.readdir(folder)) {
                if (name === '.' || name === '..') continue;
                const path = folder + '/' + name;
                if (FS.isDir(FS.stat(path).mode)) walk(path);
                else found[path] = FS.readFile(path, {encoding: 'utf8'});
            }
        };
        walk('/data');
        return found;
    })()""")


def result_now(browser):
    line = browser.evaluate("Module.ccall('gripling_web_result_line', 'string', [], [])")
    return json.loads(line[len("result: "):])


def test_reload(context):
    """Level 1 won on the canvas (its winning replay, drawn), then the page opened again and reloaded: the game
    opens level 2 both times, and every save file is there with the bytes it had."""
    browser = Browser(WIDTH, HEIGHT)
    try:
        state = context.page(browser, "?replay=levels/Level01")
        check(state == "playing", f"the page did not start the replay: {state}")
        line = browser.wait_for("window.griplingOutput.find(line => line.startsWith('result: '))", timeout=300)
        won = json.loads(line[len("result: "):])
        check(won["outcome"] == "won" and won["level"] == 1, f"the replay on the canvas did not win level 1: {line}")
        costs = json.loads(browser.evaluate("Module.ccall('gripling_web_replay_frame_stats', 'string', [], [])"))
        loads = [browser.evaluate("window.griplingFirstFrameMs")]
        begin = time.monotonic()
        check(browser.evaluate("Module.griplingSavesSettled()"), "the browser's storage refused a save")
        settled_ms = (time.monotonic() - begin) * 1000
        kept = {path: text for path, text in saves(browser).items() if path.startswith("/data/data/")}
        check(kept, "winning level 1 saved nothing")
        visits = []
        for how in ("opened again", "reloaded"):
            if how == "reloaded":
                browser.reload()
                state = browser.wait_for("window.griplingState !== 'loading' ? window.griplingState : ''", timeout=180)
            else:
                state = context.page(browser, "?seed=1")  # the address without the replay, as a player comes back
            check(state == "playing", f"the page {how} did not start the game: {state}")
            browser.wait_for("JSON.parse(Module.ccall('gripling_web_frame_stats', 'string', [], [])).frames >= 60")
            loads.append(browser.evaluate("window.griplingFirstFrameMs"))
            visits.append((how, saves(browser), result_now(browser)))
    finally:
        browser.close()
    for how, after, reopened in visits:
        for path, text in kept.items():
            check(after.get(path) == text, f"{path} changed or went missing when the page was {how}")
        check(reopened["level"] == 2, f"the page {how} opened level {reopened['level']}, not 2")
    context.figures.append(f"reload: level 2 opens after level 1 was won; kept {', '.join(os.path.basename(p) for p in sorted(kept))}; "
                           f"the last save reached IndexedDB at most {settled_ms:.0f} ms after the run asked")
    context.figures.append(f"frame on the canvas over level 1's replay ({costs['frames']} frames, the game's share): median "
                           f"{costs['medianMs']:.2f} ms, mean {costs['meanMs']:.2f} ms, 95th percentile {costs['p95Ms']:.2f} ms, "
                           f"slowest {costs['maxMs']:.2f} ms (SwiftShader draws on the CPU)")
    context.figures.append(f"load to the first frame: {loads[0]:.0f} ms on a first visit (nothing cached), "
                           f"{loads[1]:.0f} ms opened again, {loads[2]:.0f} ms reloaded (local server)")


def test_sound(context):
    """The mixer plays through Web Audio: the page's audio context runs and what it plays is not silence (the
    level's music)."""
    browser = Browser(WIDTH, HEIGHT)
    try:
        state = context.page(browser, "?level=1&seed=1")
        check(state == "playing", f"the page did not start the game: {state}")
        check(browser.evaluate("!!Module.griplingAudio"), "the page has no audio output")
        browser.evaluate("""(() => {
            const audio = Module.griplingAudio, play = audio.node.onaudioprocess;
            window.loudest = 0;
            audio.node.onaudioprocess = (event) => {
                play(event);
                for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
                    for (const sample of event.outputBuffer.getChannelData(c)) loudest = Math.max(loudest, Math.abs(sample));
            };
            return 1;
        })()""")
        time.sleep(3)
        running = browser.evaluate("Module.griplingAudio.context.state")
        loudest = browser.evaluate("window.loudest")
    finally:
        browser.close()
    check(running == "running", f"the page's audio context is {running}")
    check(loudest > 0.003, f"the page played silence (loudest sample {loudest})")
    context.figures.append(f"sound: the page's Web Audio output peaks at {20 * math.log10(loudest):.1f} dBFS over three seconds of level 1")


def test_no_webgl2(context):
    browser = Browser(WIDTH, HEIGHT, extra_flags=("--disable-3d-apis",))
    try:
        browser.open(context.server.url)
        state = browser.wait_for("window.griplingState !== 'loading' ? window.griplingState : ''", timeout=60)
        text = browser.evaluate("document.getElementById('problem').innerText")
        shown = browser.evaluate("getComputedStyle(document.getElementById('problem')).display")
    finally:
        browser.close()
    check(state == "no-webgl2", f"without WebGL the page's state is {state}")
    check(shown != "none" and "WebGL2" in text, f"the page's message is not shown: {text!r}")


def figures(context):
    sizes = {}
    for name in ("index.html", "index.js", "index.wasm", "content.js", "content.data"):
        with open(os.path.join(context.web, name), "rb") as file:
            data = file.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    total = sum(packed for _, packed in sizes.values())
    context.figures.append("download (raw / gzip): " + ", ".join(f"{name} {raw / 1e6:.2f} / {packed / 1e6:.2f} MB"
                                                                for name, (raw, packed) in sizes.items())
                           + f"; total {sum(raw for raw, _ in sizes.values()) / 1e6:.2f} / {total / 1e6:.2f} MB")
    browser = Browser(WIDTH, HEIGHT)
    try:
        context.page(browser, "?headless&level=1&frames=600&bench")
        browser.wait_for("window.griplingState === 'finished'", timeout=300)
        bench = [line for line in browser.evaluate("window.griplingOutput") if "per frame" in line]
    finally:
        browser.close()
    if bench:
        context.figures.append(f"frame without drawing (headless in the page): {bench[-1]}")


TESTS = [("replay", test_replay), ("picture", test_picture), ("touch", test_touch), ("reload", test_reload),
         ("sound", test_sound), ("no-webgl2", test_no_webgl2)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--gripling", required=True, help="the desktop build's executable")
    parser.add_argument("--web", required=True, help="the browser build's folder (build/web)")
    parser.add_argument("--content", required=True)
    parser.add_argument("--only", action="append", help="run only these tests")
    parser.add_argument("--figures", action="store_true", help="also measure and print the figures")
    arguments = parser.parse_args()
    context = Context(arguments)
    passed = failed = 0
    try:
        for name, test in TESTS:
            if arguments.only and name not in arguments.only:
                continue
            begin = time.monotonic()
            try:
                test(context)
                passed += 1
                print(f"web: {name}: ok ({time.monotonic() - begin:.1f} s)", flush=True)
            except (Failure, BrowserError, subprocess.TimeoutExpired) as failure:
                failed += 1
                print(f"web: {name}: FAILED: {failure}", flush=True)
        if arguments.figures:
            figures(context)
    finally:
        context.server.close()
    for line in context.figures:
        print(f"web: figure: {line}")
    print(f"web: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
