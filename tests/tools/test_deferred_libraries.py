"""The game and the backend program open SDL, the network, accounts-database, mixer, image, font and
HTTP-server libraries at their first use, never at start-up: none of them may be a direct dependency of either program.

A link line that names one of them again (a new target_link_libraries, a package target pulled in
for its headers) would put it back into every start without a word; this check reads the programs'
dynamic sections and fails then, naming the program and the library.
"""
import os
import subprocess
import tempfile
import unittest

# Sonames the code opens itself (engine/platform/SharedLibrary.h), by the start of their names.
DEFERRED = ("libSDL2-2.0", "libcurl", "libpq.", "libSDL2_mixer", "libcpp-httplib", "libSDL2_image", "libSDL2_ttf")
PROGRAMS = [p for p in os.environ.get("LANEHOLD_PROGRAMS", "").split(os.pathsep) if p]
SOURCE = os.environ.get("LANEHOLD_SOURCE_DIR", "")


def needed(program):
    """The sonames of the program's dynamic section (its NEEDED entries)."""
    out = subprocess.run(["readelf", "-d", "-W", program], check=True, capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        if "(NEEDED)" in line and "[" in line:
            names.append(line[line.index("[") + 1:line.rindex("]")])
    return names


def deferred_links(names):
    return [n for n in names if n.startswith(DEFERRED)]


class DeferredLibraries(unittest.TestCase):
    def test_programs_do_not_link_the_deferred_libraries(self):
        self.assertTrue(PROGRAMS, "LANEHOLD_PROGRAMS names no program to check")
        for program in PROGRAMS:
            with self.subTest(program=os.path.basename(program)):
                names = needed(program)
                # A program that reads as linking nothing would pass for the wrong reason.
                self.assertIn("libc.so.6", names, f"{program}: no NEEDED entries read")
                self.assertEqual(deferred_links(names), [], f"{program} links a library it should load at first use")

    def test_a_headless_battle_never_loads_sdl(self):
        # The whole level-1 win: the battle's sounds, its result and the saves, all without SDL.
        game = next((p for p in PROGRAMS if os.path.basename(p) == "lanehold"), None)
        self.assertIsNotNone(game, "LANEHOLD_PROGRAMS names no lanehold")
        script = os.path.join(SOURCE, "tests/e2e/scripts/level1-win.txt")
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([game, "--headless", "--scene", "Play", "--level", "1", "--input", script,
                                  "--until", "ended", "--data-dir", data],
                                 env=dict(os.environ, LD_DEBUG="files"), capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        # The loader's own account of every library it opened; a linked one shows it was read.
        self.assertTrue("file=libsqlite3.so.0" in run.stderr, "the loader's account of the run was not read")
        self.assertFalse("file=libSDL2-2.0.so.0" in run.stderr, f"{game}: the headless battle loaded SDL")


if __name__ == "__main__":
    unittest.main()
