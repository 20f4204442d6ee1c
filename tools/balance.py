#!/usr/bin/env python3
"""Plays the town from a fresh install with the bot and prints how its economy paces.

    python3 tools/balance.py [--seconds 3600] [--binary build/parcel-town] [--content content]
    python3 tools/balance.py --log run.txt      # reads a run's output instead of playing one

The bot prints its milestones at exit ("bot: at 123.4 s: <what> (earned N)"). District by
district this prints when it opened, the coins earned per minute in it, the prices met there
(houses and sites of the district, upgrade levels and skins bought while it was the newest one)
and how many minutes of that income each price is; then the gaps between "something new"
(a district, a house bought or built, an upgrade level, a skin), and one verdict line per pacing
target. Times are counted from the moment the town is first played (the start popup closed).
The exit code is 1 when a target is missed, 2 when the run could not be made or read.
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
LINE = re.compile(r"^bot: at (\d+(?:\.\d+)?) s: (.+) \(earned (-?\d+)\)$")
NEW_THINGS = re.compile(r"^(district \d+ open|bought .+|built .+)$")
PURCHASE = re.compile(r"^bought .+$")

FIRST_DELIVERY_MAX = 15.0
FIRST_PURCHASE_MAX = 180.0
LONGEST_GAP_MAX = 120.0
FINISH_RANGE = (1800.0, 3600.0)
CLOCK = "2026-12-25T10:00:00"


def parse_timeline(text):
    """The milestones of a run's output as (seconds, what, coins earned), in the order printed."""
    milestones, inside = [], False
    for line in text.splitlines():
        if line == "bot: timeline":
            inside, milestones = True, []
            continue
        match = LINE.match(line)
        if inside and match:
            milestones.append((float(match.group(1)), match.group(2), int(match.group(3))))
        elif inside:
            inside = False
    return milestones


def walk(node, path, found):
    name = node.get("name", "")
    here = f"{path}/{name}" if path else name
    found.append((here, node))
    for child in node.get("children", []):
        walk(child, here, found)


def district_of(path):
    match = re.search(r"District(\d+)", path)
    return int(match.group(1)) if match else 1


def read_prices(content):
    """Prices in the content: houses and sites by district, upgrade levels and skins."""
    content = pathlib.Path(content)
    town = json.loads((content / "Templates/Levels/Town.json").read_text(encoding="utf-8"))
    nodes = []
    walk(town, "", nodes)
    houses, sites = {}, {}
    for path, node in nodes:
        parts = {c.get("type"): c for c in node.get("components", [])}
        if "HouseBuyZoneTrigger" in parts and "unlockCost" in parts["HouseBuyZoneTrigger"]:
            house = parts["HouseBuyZoneTrigger"].get("houseToUnlock", {}).get("ref", path).split("/")[-1]
            houses.setdefault(district_of(path), []).append((house, int(parts["HouseBuyZoneTrigger"]["unlockCost"])))
        if "ConstructableBuilding" in parts and "LootStorage" in parts:
            size = parts["LootStorage"].get("Parameters", {}).get("Capacity", 0)
            item = parts.get("LootDropReceiver", {}).get("_id", "items")
            sites.setdefault(district_of(path), []).append((node.get("name", path), int(size), item))
    upgrades = {}
    for file in sorted((content / "Assets/ShopItems").glob("*.json")):
        data = json.loads(file.read_text(encoding="utf-8"))
        products = data.get("Products", [])
        if not products or not all(p.get("_reward", {}).get("type", "").endswith("Upgrade") for p in products):
            continue
        label = data.get("Info", {}).get("Name") or file.stem
        upgrades[label] = [int(p.get("_price", {}).get("Count", 0)) for p in products]
    skins = {}
    for file in sorted((content / "Assets/Skins").glob("*.json")):
        price = json.loads(file.read_text(encoding="utf-8")).get("ShopDefaultPrice")
        if price:
            skins[file.stem] = int(price.get("Count", 0))
    return {"houses": houses, "sites": sites, "upgrades": upgrades, "skins": skins}


def price_of(what, prices):
    """The coin price of a purchase milestone, or None."""
    match = re.match(r"^bought (\S+) level (\d+)$", what)
    if match and match.group(1) in prices["upgrades"]:
        levels = prices["upgrades"][match.group(1)]
        level = int(match.group(2))
        return levels[level - 1] if 0 < level <= len(levels) else None
    match = re.match(r"^bought skin (\S+)$", what)
    if match:
        return prices["skins"].get(match.group(1))
    match = re.match(r"^bought (\S+)$", what)
    if match:
        for district in prices["houses"].values():
            for house, cost in district:
                if house == match.group(1):
                    return cost
    return None


def minutes(price, income):
    return f"{price / income:.1f} min" if income > 0 else "-"


def analyse(milestones, prices):
    """The report's lines and the verdicts as (target, passed)."""
    lines, verdicts = [], []
    opens = [(t, int(re.match(r"district (\d+)", w).group(1)), e) for t, w, e in milestones
             if re.match(r"^district \d+ open$", w)]
    if not opens:
        return ["no district was seen open: the run did not reach the town"], [("the town was played", False)]
    start = opens[0][0]
    finish = next((t for t, w, _ in milestones if w == "town complete"), None)
    end_time = finish if finish is not None else milestones[-1][0]
    end_earned = max(e for t, _, e in milestones if t <= end_time)

    def rel(t):
        return t - start

    for i, (t, k, earned) in enumerate(opens):
        until, until_earned = (opens[i + 1][0], opens[i + 1][2]) if i + 1 < len(opens) else (end_time, end_earned)
        span = max(until - t, 1e-6)
        income = (until_earned - earned) / (span / 60.0)
        lines.append(f"district {k}: open at {rel(t):.1f} s for {span / 60.0:.1f} min, "
                     f"income {income:.1f} coins/min")
        for house, cost in prices["houses"].get(k, []):
            bought = next((m for m in milestones if m[1] == f"bought {house}"), None)
            when = f"bought at {rel(bought[0]):.1f} s" if bought else "not bought"
            lines.append(f"  house {house}: {cost} coins = {minutes(cost, income)} ({when})")
        for site, size, item in prices["sites"].get(k, []):
            built = next((m for m in milestones if m[1] == f"built {site}"), None)
            when = f"built at {rel(built[0]):.1f} s" if built else "not built"
            lines.append(f"  site {site}: {size} {item} ({when})")
        for m_t, what, _ in milestones:
            if t <= m_t < until and (" level " in what or what.startswith("bought skin ")):
                cost = price_of(what, prices)
                if cost is not None:
                    lines.append(f"  {what[len('bought '):]}: {cost} coins = {minutes(cost, income)} "
                                 f"(at {rel(m_t):.1f} s)")

    new_times = sorted(t for t, w, _ in milestones if NEW_THINGS.match(w) and t <= end_time)
    gaps = [(b - a, a, b) for a, b in zip(new_times, new_times[1:])]
    if finish is not None and new_times and finish > new_times[-1]:
        gaps.append((finish - new_times[-1], new_times[-1], finish))
    longest = max(gaps, key=lambda gap: gap[0]) if gaps else (0.0, start, start)
    lines.append("something new: " + ", ".join(f"{g:.0f}" for g, _, _ in gaps) + " s apart" if gaps
                 else "something new: nothing after the start")
    lines.append(f"longest gap: {longest[0]:.1f} s (from {rel(longest[1]):.1f} s to {rel(longest[2]):.1f} s)")

    first_delivery = next((t for t, w, _ in milestones if w == "first delivery"), None)
    first_purchase = next((t for t, w, _ in milestones if PURCHASE.match(w)), None)
    for label, t in (("first delivery", first_delivery), ("first purchase", first_purchase), ("finish", finish)):
        lines.append(f"{label}: " + (f"{rel(t):.1f} s" if t is not None else "never"))

    def check(label, value, ok, bound):
        shown = f"{value:.1f} s" if value is not None else "never"
        verdicts.append((f"{label} {shown} {bound}", value is not None and ok(value)))

    check("first delivery", rel(first_delivery) if first_delivery is not None else None,
          lambda v: v <= FIRST_DELIVERY_MAX, f"<= {FIRST_DELIVERY_MAX:.0f} s")
    check("first purchase", rel(first_purchase) if first_purchase is not None else None,
          lambda v: v <= FIRST_PURCHASE_MAX, f"<= {FIRST_PURCHASE_MAX:.0f} s")
    check("longest gap", longest[0], lambda v: v <= LONGEST_GAP_MAX, f"<= {LONGEST_GAP_MAX:.0f} s")
    check("finish", rel(finish) if finish is not None else None,
          lambda v: FINISH_RANGE[0] <= v <= FINISH_RANGE[1], f"within {FINISH_RANGE[0]:.0f}-{FINISH_RANGE[1]:.0f} s")
    return lines, verdicts


def play(binary, content, seconds):
    with tempfile.TemporaryDirectory(prefix="pt-balance-") as data:
        command = [str(binary), "--headless", "--autoplay", "--reset-progress", "--seconds", str(seconds),
                   "--data-dir", data, "--content", str(content), "--clock", CLOCK]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"balance: {' '.join(command)} exited with {result.returncode}:\n{result.stderr[-2000:]}")
        return result.stdout


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=3600.0, help="simulated seconds to play (default 3600)")
    parser.add_argument("--binary", default=str(ROOT / "build/parcel-town"), help="the game program")
    parser.add_argument("--content", default=str(ROOT / "content"), help="the game data folder")
    parser.add_argument("--log", help="a run's output to read instead of playing one")
    args = parser.parse_args(argv)
    try:
        text = pathlib.Path(args.log).read_text(encoding="utf-8") if args.log else \
            play(args.binary, args.content, args.seconds)
        prices = read_prices(args.content)
    except (OSError, ValueError, KeyError) as error:
        print(f"balance: {error}", file=sys.stderr)
        return 2
    milestones = parse_timeline(text)
    if not milestones:
        print("balance: the run printed no timeline (was it played with --autoplay?)", file=sys.stderr)
        return 2
    lines, verdicts = analyse(milestones, prices)
    for line in lines:
        print(line)
    for label, passed in verdicts:
        print(f"verdict: {label}: {'ok' if passed else 'FAIL'}")
    return 0 if all(passed for _, passed in verdicts) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
