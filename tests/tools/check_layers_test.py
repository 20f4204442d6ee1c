#!/usr/bin/env python3
"""Runs tools/check_layers.py on the fixture tree tests/data/layers and checks what it reports."""

import os
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "check_layers.py")
FIXTURE = os.path.join(ROOT, "tests", "data", "layers")


class CheckLayersTest(unittest.TestCase):
    def test_reports_every_offence_and_the_unused_exception(self):
        run = subprocess.run([sys.executable, SCRIPT, FIXTURE], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertEqual(run.stdout.splitlines(), [
            "src/mid/Spawner.h:3: folder 'mid' includes 'game/...' above it",
            "src/platform/core/Engine.h:4: folder 'platform' includes 'game/...' above it",
            "tools/layer_exceptions.txt:3: exception 'base -> mid' matches no include; remove it",
            "layers: 3 offence(s)",
        ])


if __name__ == "__main__":
    unittest.main()
