#!/usr/bin/python3
"""Reads an asciicast v2 file and replays it into pyte, checking the screen
against the expected frames at each frame's start time.

usage: cast_replay.py CAST EXPECTED.json
EXPECTED holds {"width", "height", "title", "palette": [16 "#rrggbb"],
"frames": [{"ms", "cells": [[[text|null, fg, bg, blink, underline], ...], ...]}]}
with fg/bg palette indexes; null text is the second half of a double-width
character (pyte shows "" there when the character is wide, " " when not).
Prints one line per mismatch and exits 1, or "ok N frames" and exits 0.
"""
import json
import sys

import pyte

NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


def read_cast(path):
    """The small reader: a header object, then [time, code, data] events."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header = json.loads(lines[0])
    events = []
    for n, line in enumerate(lines[1:], 2):
        event = json.loads(line)
        if not (isinstance(event, list) and len(event) == 3 and event[1] == "o"
                and isinstance(event[0], (int, float)) and isinstance(event[2], str)):
            raise SystemExit("line %d is no output event: %r" % (n, line[:80]))
        events.append(event)
    times = [e[0] for e in events]
    if times != sorted(times):
        raise SystemExit("event times go backwards")
    return header, events


def main():
    header, events = read_cast(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    problems = []
    for key in ("width", "height", "title"):
        if header.get(key) != expected[key]:
            problems.append("header %s: %r, expected %r" % (key, header.get(key), expected[key]))
    if header.get("version") != 2:
        problems.append("header version %r" % header.get("version"))
    palette = header.get("theme", {}).get("palette", "").split(":")
    if palette != expected["palette"]:
        problems.append("theme palette %r" % palette)

    screen = pyte.Screen(expected["width"], expected["height"])
    stream = pyte.Stream(screen)
    frames = expected["frames"]
    if len(events) != len(frames) + 1:
        problems.append("%d events for %d frames (one each and one at the end)"
                        % (len(events), len(frames)))
    e = 0
    for i, frame in enumerate(frames):
        seconds = frame["ms"] / 1000.0
        # Everything up to the frame's time is on the screen at that time.
        while e < len(events) and events[e][0] <= seconds + 1e-9:
            stream.feed(events[e][2])
            e += 1
        if e == 0 or abs(events[e - 1][0] - seconds) > 1e-9:
            problems.append("frame %d: no event at %.3f s" % (i, seconds))
        for row, cells in enumerate(frame["cells"]):
            for col, (text, fg, bg, blink, underline) in enumerate(cells):
                c = screen.buffer[row][col]
                where = "frame %d row %d col %d" % (i, row, col)
                if text is None:
                    if c.data not in ("", " "):
                        problems.append("%s: %r over the second half" % (where, c.data))
                    continue
                if c.data != text:
                    problems.append("%s: %r, expected %r" % (where, c.data, text))
                if text == " ":
                    continue
                bold = fg >= 8 or bg >= 8
                # pyte keeps no blink; the test looks for it in the events.
                got = (c.fg, c.bg, c.bold, c.underscore)
                want = (NAMES[fg % 8], NAMES[bg % 8], bold, bool(underline))
                if got != want:
                    problems.append("%s: look %r, expected %r" % (where, got, want))
    end = frames[-1]["ms"] + frames[-1]["delay"] if frames else 0
    if events and abs(events[-1][0] - end / 1000.0) > 1e-9:
        problems.append("the recording ends at %r s, expected %.3f" % (events[-1][0], end / 1000.0))
    for p in problems[:40]:
        print(p)
    if problems:
        sys.exit(1)
    print("ok %d frames" % len(frames))


main()
