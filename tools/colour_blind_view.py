#!/usr/bin/python3
"""Shows a screenshot as a player with red-green colour blindness sees it, to check that the
game's highlights differ in brightness and shape and not in hue alone.

Usage: colour_blind_view.py IN.png OUT.png [--kind deuteranopia|protanopia|both]

OUT holds the original on the left and the simulation(s) beside it. The simulation is the
linear-light colour matrix of full-severity dichromacy (Machado, Oliveira and Fernandes 2009).
"""
import argparse

from PIL import Image

MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def simulate(image, kind):
    m = MATRICES[kind]
    linear = [to_linear(float(v)) for v in range(256)]
    cache = {}
    out = Image.new("RGB", image.size)
    src = image.load()
    dst = out.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            pixel = src[x, y][:3]
            seen = cache.get(pixel)
            if seen is None:
                r, g, b = (linear[v] for v in pixel)
                seen = tuple(to_srgb(row[0] * r + row[1] * g + row[2] * b) for row in m)
                cache[pixel] = seen
            dst[x, y] = seen
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--kind", choices=["deuteranopia", "protanopia", "both"], default="both")
    args = parser.parse_args()
    image = Image.open(args.input).convert("RGB")
    kinds = ["deuteranopia", "protanopia"] if args.kind == "both" else [args.kind]
    panels = [image] + [simulate(image, kind) for kind in kinds]
    sheet = Image.new("RGB", (image.size[0] * len(panels), image.size[1]))
    for i, panel in enumerate(panels):
        sheet.paste(panel, (i * image.size[0], 0))
    sheet.save(args.output)


if __name__ == "__main__":
    main()
