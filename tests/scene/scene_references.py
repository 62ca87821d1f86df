#!/usr/bin/env python3
"""CP437 scene art checked against independent references: the real art
Debian's ansilove ships, drawn by ansilove and by cellscribe-cli render, and
read by a terminal emulator (pyte) from the original bytes and from the
editor's UTF-8 export. Usage: scene_references.py BUILD_DIR"""
import glob
import os
import subprocess
import sys
import tempfile

import pyte

build = sys.argv[1]
cli = os.path.join(build, "cellscribe-cli")
examples = sorted(glob.glob("/usr/share/doc/ansilove/examples/*/*.ans"))
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([cli, *args], capture_output=True, env=env)


def info(path, *extra):
    out = run("info", path, *extra).stdout.decode()
    return dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)


def content_of(data):
    # The bytes before the SAUCE record (and its end-of-file byte).
    if len(data) >= 128 and data[-128:-123] == b"SAUCE":
        end = len(data) - 128
        count = data[-128 + 104]
        if count and end >= 5 + 64 * count and data[end - 5 - 64 * count:end - 64 * count] == b"COMNT":
            end -= 5 + 64 * count
        if end and data[end - 1] == 0x1A:
            end -= 1
        return data[:end]
    return data.split(b"\x1a")[0]


PICTURES = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
CONTROLS = {0x00, 0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1A, 0x1B}


def cp437(data):
    # The console shows the control bytes it does not act on as pictures.
    return "".join(PICTURES[b] if b < 0x20 and b not in CONTROLS else bytes([b]).decode("cp437")
                   for b in data)


def screen_of(text, width, height):
    screen = pyte.Screen(width, height)
    screen.set_mode(pyte.modes.LNM)  # a line feed starts the line, as the art expects
    stream = pyte.Stream(screen)
    stream.feed(text)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = screen.buffer[y][x]
            # The console's defaults are grey on black: "default" is that colour.
            c = c._replace(fg="white" if c.fg == "default" else c.fg,
                           bg="black" if c.bg == "default" else c.bg)
            # A blank shows only its background.
            row.append((c.data, c.bg, c.reverse) if c.data == " " else
                       (c.data, c.fg, c.bg, c.bold, c.blink, c.reverse) if hasattr(c, "blink") else
                       (c.data, c.fg, c.bg, c.bold, c.reverse))
        rows.append(row)
    return rows


def differing_cells(a, b):
    return sum(1 for ra, rb in zip(a, b) for ca, cb in zip(ra, rb) if ca != cb)


check(len(examples) >= 5, "ansilove's examples are installed (scripts/setup.sh)")
with tempfile.TemporaryDirectory() as tmp:
    for path in examples:
        name = os.path.basename(path)
        data = open(path, "rb").read()
        has_sauce = data[-128:-123] == b"SAUCE"
        extra = () if has_sauce else ("--codepage", "437")
        fields = info(path, *extra)
        check(fields.get("CodePage") == "437", f"{name}: opens as CP437")
        width, height = int(fields["PageWidth"]), int(fields["PageHeight"])
        if has_sauce:
            sauce_width = int.from_bytes(data[-128 + 96:-128 + 98], "little")
            check(width == sauce_width, f"{name}: the page is the record's {sauce_width} columns")
            check(fields.get("SauceTitle", "") != "", f"{name}: the record's title is read")

        # The same pixels as ansilove draws, but for a few glyphs the two VGA fonts draw differently.
        ours, theirs = os.path.join(tmp, "ours.png"), os.path.join(tmp, "theirs.png")
        check(run("render", path, ours, *extra).returncode == 0, f"{name}: renders")
        subprocess.run(["ansilove", "-o", theirs, path], capture_output=True, check=True)
        size = subprocess.run(["identify", "-format", "%w %h", ours], capture_output=True,
                              text=True).stdout.split()
        w, h = int(size[0]), int(size[1])
        check(w == 8 * width and h == 16 * height, f"{name}: 8 x 16 pixels a cell")
        cropped = os.path.join(tmp, "theirs-cropped.png")
        subprocess.run(["convert", theirs, "-crop", f"{w}x{h}+0+0", "+repage", cropped], check=True)
        diff = subprocess.run(["compare", "-metric", "AE", ours, cropped, os.path.join(tmp, "d.png")],
                              capture_output=True, text=True).stderr.strip()
        differing = int(float(diff.split()[0]))
        # Without a record, ansilove wraps a full line at once, as DOS did, and a line end
        # after it makes an empty line; this editor wraps as terminals do (pyte below).
        if has_sauce:
            check(differing <= w * h // 200,
                  f"{name}: {differing} of {w * h} pixels differ from ansilove's")

        # The UTF-8 export on a terminal shows what the original bytes show there.
        exported = os.path.join(tmp, "page.utf8")
        check(run("export-page", path, exported, "--encoding", "utf-8", *extra).returncode == 0,
              f"{name}: exports as UTF-8")
        original = screen_of(cp437(content_of(data)), width, height + 1)
        shown = screen_of(open(exported, "rb").read().decode("utf-8"), width, height + 1)
        check(differing_cells(original, shown) == 0,
              f"{name}: {differing_cells(original, shown)} cells differ on the terminal")

        # Made a document and then ANSI text again: the same cells.
        ced, ans = os.path.join(tmp, "doc.ced"), os.path.join(tmp, "again.ans")
        check(run("convert", path, ced, *extra).returncode == 0, f"{name}: converts to a document")
        check(run("convert", ced, ans, "--to", "ans").returncode == 0, f"{name}: and back to ANSI")
        again = open(ans, "rb").read()
        check((again[-128:-123] == b"SAUCE") == has_sauce, f"{name}: the record goes with it")
        back = screen_of(cp437(content_of(again)), width, height + 1)
        check(differing_cells(original, back) == 0,
              f"{name}: {differing_cells(original, back)} cells differ after the round trip")

    # Control bytes of the art are pictures in UTF-8.
    smiley = os.path.join(tmp, "smiley.ans")
    open(smiley, "wb").write(b"\x01\x02\x03 \xdb\xdb\xb0\r\n")  # no valid UTF-8
    out = os.path.join(tmp, "smiley.utf8")
    run("export-page", smiley, out, "--codepage", "437", "--encoding", "utf-8")
    text = open(out, "rb").read().decode("utf-8")
    check("☺☻♥ ██░" in text and "\x1b\x1b" not in text, f"the pictures of the control bytes: {text!r}")

print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
