"""The game's folders form layers, lowest first, and a file includes headers of its own layer or of
lower ones only: the engine no game header, the input layer no screen, the battle no dialog.

The order is the one the README's layout section states on its line `Layers, lowest first:`, so the
words and the check cannot drift apart. An include is read as `#include "folder/..."`; includes of
the C++ library and of outside libraries (`<...>`) are not the game's and are not checked.
"""
import os
import re
import tempfile
import unittest

ROOT = os.environ.get("LANEHOLD_SOURCE_DIR",
                      os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
ORDER_LINE = re.compile(r"^Layers, lowest first:(.*)$", re.MULTILINE)
FOLDER = re.compile(r"`([\w-]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_order(readme_text):
    """The folders named on the README's layer line, lowest first."""
    match = ORDER_LINE.search(readme_text)
    if not match:
        raise ValueError("the README has no line starting 'Layers, lowest first:'")
    folders = FOLDER.findall(match.group(1))
    if len(folders) != len(set(folders)):
        raise ValueError("a folder is named twice on the README's layer line")
    return folders


def upward_includes(root, order):
    """Every include of a higher layer, as 'file:line: includes header (layer a above b)'."""
    rank = {folder: i for i, folder in enumerate(order)}
    found = []
    for folder in order:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split("/")[0]
                        if target in rank and rank[target] > rank[folder]:
                            found.append(f"{os.path.relpath(path, root)}:{number}: includes {match.group(1)} "
                                         f"({target}/ is above {folder}/)")
    return found


class LayerOrder(unittest.TestCase):
    def test_no_file_includes_a_higher_layer(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            order = layer_order(f.read())
        for folder in order:
            self.assertTrue(os.path.isdir(os.path.join(ROOT, folder)), f"the README names {folder}/, which is missing")
        problems = upward_includes(ROOT, order)
        self.assertEqual(problems, [], "includes that go up a layer:\n" + "\n".join(problems))


class Checker(unittest.TestCase):
    """The check itself on a small tree, so that a check that finds nothing is not taken for a pass."""

    def write(self, root, path, text):
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def test_finds_an_upward_include_and_passes_downward_ones(self):
        with tempfile.TemporaryDirectory() as root:
            self.write(root, "low/a/A.h", '#pragma once\n#include <vector>\n#include "low/B.h"\n')
            self.write(root, "low/B.cpp", '#include "low/a/A.h"\n\n  #  include "high/C.h"  // reaches up\n')
            self.write(root, "high/C.cpp", '#include "low/a/A.h"\n#include "outside/D.h"\n')
            self.assertEqual(upward_includes(root, ["low", "high"]),
                             ["low/B.cpp:3: includes high/C.h (high/ is above low/)"])

    def test_reads_the_order_from_the_readme_line(self):
        text = "intro `x/`\n\nLayers, lowest first: `engine/` → `core/` → `app/`.\nnext `y/`\n"
        self.assertEqual(layer_order(text), ["engine", "core", "app"])
        with self.assertRaises(ValueError):
            layer_order("no such line")
        with self.assertRaises(ValueError):
            layer_order("Layers, lowest first: `a/` → `a/`\n")


if __name__ == "__main__":
    unittest.main()
