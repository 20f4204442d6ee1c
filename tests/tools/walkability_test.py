#!/usr/bin/env python3
"""tools/walkability.py on small levels: which gaps and ways it reports."""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import walkability  # noqa: E402

CONTENT = os.path.join(ROOT, "content")
AREA = (-20, -20, 20, 20)


def node(name, x, z, components=(), yaw=0, scale=1, children=(), template=None):
    n = {"name": name, "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0], "scale": [scale, 1, scale]},
         "components": list(components), "children": list(children)}
    if template:
        n["template"] = template
    return n


def post(name, x, z, radius=0.5, scale=1):
    return node(name, x, z, [{"type": "CapsuleCollider", "radius": radius, "height": 3}], scale=scale)


def board(name, x, z, yaw):
    """A box 4 m long along its own z."""
    return node(name, x, z, [{"type": "BoxCollider", "size": [0.2, 1, 4]}], yaw=yaw)


def pallet(name, x, z):
    return node(name, x, z, template="Templates/Loot/Pallet")


def check(*children):
    level = walkability.Level(node("Level", 0, 0, children=children), CONTENT, AREA)
    return walkability.check(level, lambda path: 1)


class WalkabilityTest(unittest.TestCase):
    def test_gaps_are_paths_or_closed(self):
        cases = [
            # (scale of both, second post's x, problems, narrowest path); the first stands at x = 0
            (1, 2.2, 1, None),  # 1.2 m between posts of r = 0.5: the character gets in and sticks
            (1, 1.4, 0, None),  # 0.4 m: closed
            (1, 3.5, 0, 2.5),   # a path
            (1.2, 3.1, 1, None),  # 2.1 m apart unscaled, but the scale makes them r = 0.6: 1.9 m
        ]
        for scale, x, count, narrowest in cases:
            with self.subTest(scale=scale, x=x):
                problems, (width, _, _) = check(post("A", 0, 0, scale=scale), post("B", x, 0, scale=scale))
                self.assertEqual(len(problems), count, problems)
                if narrowest is None:
                    self.assertIsNone(width)
                else:
                    self.assertAlmostEqual(width, narrowest, delta=0.02)

    def test_ways_between_places_keep_clear_of_lasting_solids(self):
        gate = node("Entrance", 0, 0, [{"type": "StageUnlockTrigger"}], children=[board("Barrier", 0, 0, 90)])
        tape = node("Tape", 0, 0, [{"type": "MonoUnlock"}], children=[node("Barrier", 0, 0, children=[
            board("Board", 0, 0, 0)])])
        car = node("Car", 0, 0, [{"type": "Rigidbody", "isKinematic": True}, {"type": "BoxCollider"}])
        cases = [
            ("a lamp post on the way", post("Lamp", 0.3, 0, radius=0.15), 1),
            ("a lamp post beside it", post("Lamp", 0, 1.5, radius=0.15), 0),
            ("a board turned across the way", board("Board", 0, 0, 0), 1),
            ("the same board turned along it, 1 m off", board("Board", 2, 1, 90), 0),
            ("an entrance's barrier, gone once used", gate, 0),
            ("a barrier under a scene lock, gone once opened", tape, 0),
            ("a car, which moves", car, 0),
        ]
        for what, thing, count in cases:
            with self.subTest(what):
                problems, _ = check(pallet("West", -6, 0), pallet("East", 6, 0), thing)
                ways = [p for p in problems if p.startswith("the way")]
                self.assertEqual(len(ways), count, problems)
                if count:
                    self.assertIn("Level/West to Level/East", ways[0])


if __name__ == "__main__":
    unittest.main()
