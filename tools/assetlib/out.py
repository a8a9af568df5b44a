"""Where generated files go.

Every generator writes below one resource root (the repository's resources/ folder by
default, or the folder given with --out), so a whole regeneration can be made into a
scratch folder and compared with the committed files.
"""
import argparse
import os

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_ROOT = os.path.join(REPO, "resources")


def parse_root(description):
    """Reads the common command line (--out DIR) and returns the resource root."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=DEFAULT_ROOT,
                        help="resource root to write into (default: the repository's resources/)")
    return os.path.abspath(parser.parse_args().out)


def texture_file(root, path):
    """File of a picture path such as "Textures/UI/icon" (the game adds .png)."""
    assert path.startswith("Textures/"), path
    return os.path.join(root, path + ".png")


def ensure_dir_for(file_path):
    os.makedirs(os.path.dirname(file_path), exist_ok=True)
