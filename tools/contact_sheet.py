#!/usr/bin/python3
"""Makes a contact sheet of pictures for a visual check of the generated art.

Usage: contact_sheet.py OUT.png [--scale S] [--cols N] [--bg RRGGBB] FILE_OR_FOLDER...
Folders contribute their PNG files (sorted by name read as a number where possible).
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw


def frame_key(name):
    stem = os.path.splitext(name)[0]
    return (0, int(stem), "") if stem.isdigit() else (1, 0, stem)


def collect(items):
    files = []
    for item in items:
        if os.path.isdir(item):
            names = sorted((n for n in os.listdir(item) if n.endswith(".png")), key=frame_key)
            files += [os.path.join(item, n) for n in names]
        else:
            files.append(item)
    return files


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("items", nargs="+")
    p.add_argument("--scale", type=float, default=1.0)
    p.add_argument("--cols", type=int, default=8)
    p.add_argument("--bg", default="7fa86a")
    a = p.parse_args()
    files = collect(a.items)
    images = [Image.open(fn).convert("RGBA") for fn in files]
    if a.scale != 1.0:
        images = [im.resize((max(1, int(im.width * a.scale)), max(1, int(im.height * a.scale))), Image.LANCZOS)
                  for im in images]
    cw = max(im.width for im in images) + 6
    ch = max(im.height for im in images) + 6
    rows = (len(images) + a.cols - 1) // a.cols
    bg = tuple(int(a.bg[i:i + 2], 16) for i in (0, 2, 4)) + (255,)
    sheet = Image.new("RGBA", (cw * min(a.cols, len(images)), ch * rows), bg)
    draw = ImageDraw.Draw(sheet)
    for k, im in enumerate(images):
        x, y = (k % a.cols) * cw + 3, (k // a.cols) * ch + 3
        draw.rectangle([x - 1, y - 1, x + im.width, y + im.height], outline=(0, 0, 0, 60))
        sheet.alpha_composite(im, (x, y))
    sheet.save(a.out)
    print("%s: %d pictures" % (a.out, len(images)))


if __name__ == "__main__":
    sys.exit(main())
