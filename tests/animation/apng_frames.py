#!/usr/bin/python3
"""Splits an animated PNG into its pictures with Pillow, an APNG reader of
its own: writes OUTDIR/N.png for each and prints "frames N loop L" and then
one duration in milliseconds a line.

usage: apng_frames.py FILE.apng OUTDIR
"""
import sys

from PIL import Image

image = Image.open(sys.argv[1])
if image.format != "PNG":
    raise SystemExit("not a PNG: %s" % image.format)
count = getattr(image, "n_frames", 1)
print("frames %d loop %s" % (count, image.info.get("loop")))
for n in range(count):
    image.seek(n)
    image.convert("RGB").save("%s/%d.png" % (sys.argv[2], n))
    print(int(image.info.get("duration", -1)))
