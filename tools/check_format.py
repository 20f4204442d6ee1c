#!/usr/bin/env python3
"""Checks that every C++ source of the checkout is formatted as .clang-format says.

Runs clang-format in dry-run mode over src/, tests/ and bench/ (test fixtures under tests/data are
data, not code) and exits 1 naming each file that differs. Fix with:
    clang-format -i FILE...

Usage: check_format.py [ROOT]   (ROOT defaults to the checkout holding this script)
"""

import os
import shutil
import subprocess
import sys

FOLDERS = ("src", "tests", "bench")
SKIPPED = (os.path.join("tests", "data") + os.sep,)
SUFFIXES = (".h", ".cpp")


def sources(root):
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                path = os.path.relpath(os.path.join(directory, name), root)
                if name.endswith(SUFFIXES) and not path.startswith(SKIPPED):
                    yield path


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tool = shutil.which("clang-format")
    if not tool:
        print("format: clang-format is not installed (scripts/setup installs it)")
        return 1
    files = sorted(sources(root))
    unformatted = []
    for start in range(0, len(files), 100):
        batch = files[start : start + 100]
        run = subprocess.run([tool, "--dry-run", "--Werror", *batch], cwd=root, capture_output=True, text=True)
        if run.returncode != 0:
            unformatted += sorted({line.split(":")[0] for line in run.stderr.splitlines() if ": error:" in line})
    for path in unformatted:
        print(f"{path}: not formatted (clang-format -i {path})")
    print(f"format: {len(files)} files, {len(unformatted)} not formatted")
    return 1 if unformatted else 0


if __name__ == "__main__":
    sys.exit(main())
