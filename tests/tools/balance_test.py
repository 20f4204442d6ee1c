#!/usr/bin/env python3
"""Runs tools/balance.py on run outputs and a small content folder written per case."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "balance.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import balance  # noqa: E402

TOWN = {"name": "Town", "children": [{"name": "Stages", "children": [
    {"name": "District2", "children": [
        {"name": "HouseLot2", "components": [
            {"type": "HouseBuyZoneTrigger", "unlockCost": 300,
             "houseToUnlock": {"ref": "Stages/District2/HouseLot2/House2"}}]},
        {"name": "Site2", "components": [
            {"type": "LootStorage", "Parameters": {"Capacity": 8}},
            {"type": "LootDropReceiver", "_id": "FlowerPot"},
            {"type": "ConstructableBuilding"}]}]}]}]}
SPEED = {"type": "MultiplyShopItem", "Info": {"Name": "Speed"}, "Products": [
    {"_reward": {"type": "PlayerSpeedUpgrade"}, "_price": {"type": "CurrencyPrice", "Count": 40}},
    {"_reward": {"type": "PlayerSpeedUpgrade"}, "_price": {"type": "CurrencyPrice", "Count": 90}}]}
CALENDAR = {"type": "MultiplyShopItem", "Products": [{"_reward": {"type": "CurrencyReward"}}]}
MINT = {"type": "SkinData", "ShopDefaultPrice": {"type": "CurrencyPrice", "Count": 60}}

# A run that meets every target: times from 2 s, when the town is first played.
GOOD = [
    (2.0, "district 1 open", 0), (9.5, "first delivery", 0), (60.0, "bought Speed level 1", 60),
    (150.0, "district 2 open", 140), (170.0, "claimed quest Deliver 20 items +30", 170),
    (260.0, "bought skin Mint", 230), (370.0, "bought House2", 560), (480.0, "built Site2", 600),
    (590.0, "bought Speed level 2", 700), (700.0, "district 3 open", 800), (810.0, "bought skin Royal", 900),
    (920.0, "district 4 open", 1000), (1030.0, "district 5 open", 1100), (1140.0, "bought Agility level 1", 1200),
    (1250.0, "bought skin Chef", 1300), (1360.0, "bought Speed level 3", 1400),
    (1470.0, "bought Strength level 1", 1500), (1580.0, "bought skin Ranger", 1600),
    (1690.0, "bought Agility level 2", 1700), (1800.0, "bought skin NightOwl", 1800),
    (1902.0, "town complete", 1900)]


def output(milestones, noise=True):
    lines = ["bot: playing", "bot: district 1 open", "bot: coins 10"] if noise else []
    lines.append("bot: timeline")
    lines += [f"bot: at {t:.1f} s: {what} (earned {earned})" for t, what, earned in milestones]
    lines.append("bot: summary: taps 3")
    return "\n".join(lines) + "\n"


def run(text):
    with tempfile.TemporaryDirectory() as folder:
        files = {"content/Templates/Levels/Town.json": TOWN, "content/Assets/ShopItems/PlayerSpeed.json": SPEED,
                 "content/Assets/ShopItems/DailyCalendar.json": CALENDAR, "content/Assets/Skins/Mint.json": MINT}
        for path, body in files.items():
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                json.dump(body, f)
        log = os.path.join(folder, "run.txt")
        with open(log, "w", encoding="utf-8") as f:
            f.write(text)
        result = subprocess.run([sys.executable, SCRIPT, "--log", log, "--content", os.path.join(folder, "content")],
                                capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines(), result.stderr


def replaced(at, milestone):
    return sorted([m for m in GOOD if m[0] != at] + [milestone])


class BalanceTest(unittest.TestCase):
    def test_parse_takes_only_the_timeline_block_and_keeps_its_order(self):
        text = output(GOOD[:3]) + "bot: at 99.0 s: not in a block (earned 1)\n"
        self.assertEqual(balance.parse_timeline(text), GOOD[:3])
        self.assertEqual(balance.parse_timeline("bot: district 1 open\n"), [])

    def test_report_of_a_run_that_meets_every_target(self):
        code, lines, err = run(output(GOOD))
        self.assertEqual(code, 0, "\n".join(lines) + err)
        # District 2 opened at 148 s from the start, 550 s long, 660 coins earned in it: 72 a minute.
        self.assertIn("district 2: open at 148.0 s for 9.2 min, income 72.0 coins/min", lines)
        self.assertIn("  house House2: 300 coins = 4.2 min (bought at 368.0 s)", lines)
        self.assertIn("  site Site2: 8 FlowerPot (built at 478.0 s)", lines)
        self.assertIn("  skin Mint: 60 coins = 0.8 min (at 258.0 s)", lines)
        self.assertIn("  Speed level 2: 90 coins = 1.2 min (at 588.0 s)", lines)
        self.assertIn("first delivery: 7.5 s", lines)
        self.assertIn("first purchase: 58.0 s", lines)
        self.assertIn("finish: 1900.0 s", lines)
        self.assertIn("longest gap: 110.0 s (from 148.0 s to 258.0 s)", lines)
        self.assertEqual([line for line in lines if line.startswith("verdict:")], [
            "verdict: first delivery 7.5 s <= 15 s: ok", "verdict: first purchase 58.0 s <= 180 s: ok",
            "verdict: longest gap 110.0 s <= 120 s: ok", "verdict: finish 1900.0 s within 1800-3600 s: ok"])

    def test_each_missed_target_fails_the_run(self):
        cases = [
            ("late first delivery", replaced(9.5, (20.0, "first delivery", 0)), "first delivery 18.0 s"),
            ("late first purchase", replaced(60.0, (190.0, "bought Speed level 1", 180)), "first purchase 188.0 s"),
            ("a long gap", [m for m in GOOD if m[0] != 590.0], "longest gap 220.0 s"),
            ("finished too soon", [m for m in GOOD if m[0] < 1500.0] + [(1501.0, "town complete", 1500)],
             "finish 1499.0 s"),
            ("not finished", GOOD[:-1], "finish never"),
        ]
        for label, milestones, verdict in cases:
            with self.subTest(label):
                code, lines, err = run(output(milestones))
                self.assertEqual(code, 1, "\n".join(lines) + err)
                failed = [line for line in lines if line.endswith(": FAIL")]
                self.assertTrue(any(verdict in line for line in failed), "\n".join(lines))

    def test_a_run_without_a_timeline_is_an_error(self):
        code, lines, err = run("bot: playing\nbot: summary: taps 0\n")
        self.assertEqual(code, 2)
        self.assertIn("printed no timeline", err)


if __name__ == "__main__":
    unittest.main()
