#!/usr/bin/python3
"""Copies the game's fonts from the installed Debian font package into resources/Fonts/.

The fonts are DejaVu Sans Bold (headings, buttons, numbers) and DejaVu Sans (body text)
from fonts-dejavu-core; their licence travels with them as DejaVu-LICENSE.txt.
"""
import os
import shutil
import sys

from assetlib import out as outmod

SOURCE_DIR = "/usr/share/fonts/truetype/dejavu"
FONTS = ["DejaVuSans-Bold.ttf", "DejaVuSans.ttf"]
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"
LICENCE_NAME = "DejaVu-LICENSE.txt"


def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    target = os.path.join(root, "Fonts")
    os.makedirs(target, exist_ok=True)
    for name in FONTS:
        source = os.path.join(SOURCE_DIR, name)
        if not os.path.isfile(source):
            sys.exit("gen_fonts: %s is missing; install the Debian package fonts-dejavu-core" % source)
        shutil.copyfile(source, os.path.join(target, name))
    shutil.copyfile(LICENCE, os.path.join(target, LICENCE_NAME))
    print("fonts: %d files" % (len(FONTS) + 1))


if __name__ == "__main__":
    sys.exit(main())
