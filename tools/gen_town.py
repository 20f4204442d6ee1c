#!/usr/bin/env python3
"""Writes content/Templates/Levels/Town.json: the town of six districts along +z.

The level file is data; this script is how it was laid out, so a change of layout is a change
here and a rerun (python3 tools/gen_town.py). `--check` writes nothing and fails when the file
differs from what the script makes; either way the districts are checked first (each holds its
townspeople, stall, house, site and entrance, and a pallet of every kind it asks for), then the
layout's walkability (tools/walkability.py: paths between solids at least 2 m wide, clear ways
between places).

District k (1-based) spans z in [ZS[k-1], ZS[k]] and x in [-W, W]. One static floor collider
(tag "Ground") covers the whole town; a locked district's visuals wait below ground, and a
barrier under each entrance keeps the character out until the entrance is used. Trees, houses,
fences, lamp posts and benches within the walls are solid: static colliders the character walks
around.
"""
import json
import math
import pathlib
import re
import sys

import walkability

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "content/Templates/Levels/Town.json"
START = (0.0, 0.0)  # where content/Scenes/Game.json puts the character

W = 12.0                      # half width of a district
ZS = [-10.0, 14.0, 38.0, 62.0, 86.0, 110.0, 134.0]  # district borders along z
PLANE = 10.0                  # the plane mesh is 10 m across

BOX, SPHERE, CYLINDER, CAPSULE, CONE, PLANE_MESH = 0, 1, 2, 3, 4, 5

# Solid scenery along a side wall stands this far off it: too close for the character to get behind.
EDGE_GAP = 0.3
# The solid part of each piece of scenery. A tree's is a little wider than its trunk, so the body
# stops before it reaches into the crown; a house's is its walls (content/Templates/House.json).
TREE_RADIUS = 0.5
HOUSE_WALLS = [4, 2.5, 3.5]
LAMP_RADIUS = 0.15
BENCH_SIZE = [1.6, 1.05, 0.52]


def edge(side, half_width):
    """x of something `half_width` across its middle standing along the west (-1) or east (1) wall."""
    return side * (W - EDGE_GAP - half_width)


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, template=None, tag=None,
        active=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(kind, color):
    return {"type": "MeshRenderer", "mesh": kind, "color": color}


def plane(name, x, z, width, depth, color, y=0.0):
    return obj(name, [x, y, z], scale=[width / PLANE, 1, depth / PLANE], components=[mesh(PLANE_MESH, color)])


def box(name, pos, size, color, collider=False):
    comps = [mesh(BOX, color)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, scale=size, components=comps)


def wall(name, center, size):
    """An invisible solid box."""
    return obj(name, center, components=[{"type": "BoxCollider", "size": size}])


def tree(name, x, z, s=1.0, solid=True):
    """A tree of scale s; the decoration out of the character's reach needs no collider."""
    trunk = {"type": "CapsuleCollider", "center": [0, 1.5, 0], "radius": TREE_RADIUS, "height": 3}
    return obj(name, [x, 0, z], scale=[s, s, s], template="Templates/Tree", components=[trunk] if solid else None)


def edge_tree(name, side, z, s=1.0):
    return tree(name, edge(side, TREE_RADIUS * s), z, s)


def edge_bench(name, side, z):
    """A bench along a side wall, its back to the wall."""
    return bench(name, edge(side, BENCH_SIZE[2] / 2), z, -90 if side < 0 else 90)


def house(name, x, z, rot, solid=True):
    walls = {"type": "BoxCollider", "size": HOUSE_WALLS, "center": [0, HOUSE_WALLS[1] / 2, 0]}
    return obj(name, [x, 0, z], rot=[0, rot, 0], template="Templates/House", components=[walls] if solid else None)


def fence(name, x0, z0, x1, z1, solid=True):
    """Posts and two rails from (x0, z0) to (x1, z1) in one thin solid box, or none where
    something else already stops the character."""
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    kids = [obj("RailLow", [0, 0.35, 0], scale=[0.06, 0.08, length], components=[mesh(BOX, "#FFFFFF")]),
            obj("RailHigh", [0, 0.7, 0], scale=[0.06, 0.08, length], components=[mesh(BOX, "#FFFFFF")])]
    posts = max(2, int(length / 2) + 1)
    for i in range(posts):
        along = -length / 2 + length * i / (posts - 1)
        kids.append(obj(f"Post{i}", [0, 0.45, along], scale=[0.12, 0.9, 0.12], components=[mesh(BOX, "#FFFFFF")]))
    comps = [{"type": "BoxCollider", "size": [0.2, 1.0, round(length, 3)], "center": [0, 0.5, 0]}] if solid else None
    return obj(name, [cx, 0, cz], rot=[0, round(yaw, 2), 0], components=comps, children=kids)


def lamp(name, x, z):
    pole = {"type": "CapsuleCollider", "center": [0, 1.5, 0], "radius": LAMP_RADIUS, "height": 3}
    return obj(name, [x, 0, z], components=[pole], children=[
        obj("Pole", [0, 1.3, 0], scale=[0.1, 1.3, 0.1], components=[mesh(CYLINDER, "#5B6573")]),
        obj("Light", [0, 2.7, 0], scale=[0.35, 0.35, 0.35], components=[mesh(SPHERE, "#FFF4C2")])])


def bench(name, x, z, rot):
    solid = {"type": "BoxCollider", "size": BENCH_SIZE, "center": [0, BENCH_SIZE[1] / 2, 0]}
    return obj(name, [x, 0, z], rot=[0, rot, 0], components=[solid], children=[
        box("Seat", [0, 0.45, 0], [1.6, 0.1, 0.5], "#B07A4F"),
        box("Back", [0, 0.8, 0.22], [1.6, 0.5, 0.08], "#B07A4F"),
        box("LegL", [-0.65, 0.22, 0], [0.1, 0.45, 0.45], "#5B6573"),
        box("LegR", [0.65, 0.22, 0], [0.1, 0.45, 0.45], "#5B6573")])


def pallet(name, x, z, spawner, district=None):
    """A pallet; with its district it starts locked until the district's progress opens it."""
    components = [{"type": "ItemSpawnInstructor", "_spawnerId": spawner}]
    if district is None:
        return obj(name, [x, 0, z], rot=[0, 0, 0], template="Templates/Loot/Pallet", components=components)
    me = f"Stages/District{district}/{name}"
    return obj(name, [x, 0, z], rot=[0, 0, 0], template="Templates/Loot/Pallet",
               components=components + [pallet_lock(name, me)], children=[pallet_lock_sign(name)])


def route(name, points, path=None):
    """A closed loop of waypoints; `path` is the route's reference path (default: its name)."""
    path = path or name
    n = len(points)
    kids = []
    for i, (x, z) in enumerate(points):
        kids.append(obj(f"P{i}", [x, 0, z], components=[{
            "type": "Waypoint",
            "previousWayPoint": {"ref": f"{path}/P{(i - 1) % n}"},
            "nextWayPoint": {"ref": f"{path}/P{(i + 1) % n}"}}]))
    return obj(name, children=kids)


# Ground colours by visual variant (content/Assets/Visuals): grass per district, then the path.
GROUND = {
    "Day": (["#9BE27A", "#A7E58A", "#93DB86", "#A3E07F", "#97DE8E", "#A0E286"], "#EFE3C8"),
    "Evening": (["#94D277", "#9ED683", "#8ECB80", "#99D37B", "#90CF86", "#97D47F"], "#F2DDBD"),
}


def themed(o, variant):
    """The object shown only while the visual variant is selected."""
    o["components"].append({"type": "VisualVariant", "_visual": f"Assets/Visuals/{variant}"})
    return o


def district_ground(k):
    z0, z1 = ZS[k - 1], ZS[k]
    zc = (z0 + z1) / 2
    depth = z1 - z0
    parts = []
    for variant, (grass, path) in GROUND.items():
        parts.append(themed(plane(f"Grass{variant}", 0, zc, 2 * W, depth, grass[k - 1]), variant))
        parts.append(themed(plane(f"Path{variant}", 0, zc, 3.2, depth, path, 0.01), variant))
    return parts


# ---- Pacing --------------------------------------------------------------------------------
# Every number that sets how long the town takes, per district: the items delivered to its
# townspeople that make the next district's entrance usable, the price of its house for sale (in
# coins), and the item kind and element count of its building site. The upgrade prices rise in
# content/Assets/ShopItems (Speed, Agility, Strength), the walking speed per level in
# content/Configs/PlayerConfig.json (SpeedLevels).
THRESHOLDS = {1: 10, 2: 34, 3: 40, 4: 35, 5: 45, 6: 0}
HOUSE_PRICES = {2: 400, 3: 800, 4: 1800, 5: 3200, 6: 2700}
SITES = {2: ("FlowerPot", 8), 3: ("BottleCrate", 10), 4: ("Watermelon", 14), 5: ("IceCream", 16),
         6: ("Candy", 16)}

NPC_TEMPLATE = "Templates/NpcUnit"
# The request pool: what townspeople ask for. Only kinds the first district's pallets make, so
# every request can be met from the start.
# The pool townspeople draw from at the start; each district's progress adds to it.
POOL = [("Templates/Items/ParcelBox", 1)]


def npc(name, x, z, rot=180):
    return obj(name, [x, 0, z], rot=[0, rot, 0], template=NPC_TEMPLATE)


def entrance(name, z, opens):
    """The way into district `opens`: a gate over the path with a trigger in it and a barrier
    along the whole border that goes away with the entrance once it is used."""
    gate = "#F2C14E"
    return obj(name, [0, 0, z], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 2.0, 1.0], "center": [0, 1, 0]},
        {"type": "StageUnlockTrigger", "connectedStage": {"ref": f"Stages/District{opens}"}}],
        children=[
            obj("Point", [0, 0, 2]),
            obj("Barrier", [0, 0, 0.9], components=[
                {"type": "BoxCollider", "size": [2 * W, 3, 0.6], "center": [0, 1.5, 0]}]),
            box("PostL", [-1.9, 1.3, 0.6], [0.35, 2.6, 0.35], gate),
            box("PostR", [1.9, 1.3, 0.6], [0.35, 2.6, 0.35], gate),
            box("Lintel", [0, 2.7, 0.6], [4.2, 0.35, 0.45], gate),
            box("Tape", [0, 0.9, 0.6], [3.4, 0.12, 0.06], "#E8735A"),
            # The barrier stops the character along the whole border while the fences stand.
            fence("FenceL", -W + 0.3, 0.6, -2.3, 0.6, solid=False),
            fence("FenceR", 2.3, 0.6, W - 0.3, 0.6, solid=False),
        ] + entrance_label())


def entrance_label():
    """Over the gate, the deliveries still wanted before it opens ("7/10")."""
    return [obj("Label", [0, 1.8, 0.3], template="Templates/World/EntranceLabel")]


def car_loop(prefix, z):
    """A road across the district with a car driving round it."""
    route_name = f"{prefix}/CarRoute"
    pts = [(-W + 1, z - 1.2), (W - 1, z - 1.2), (W - 1, z + 1.2), (-W + 1, z + 1.2)]
    return [
        plane("Road", 0, z, 2 * W, 4.4, "#D5DBE3", 0.012),
        plane("RoadLine", 0, z, 2 * W, 0.12, "#FFFFFF", 0.014),
        route("CarRoute", pts, route_name),
        obj("Car", [pts[0][0], 0, pts[0][1]], rot=[0, 90, 0], template="Templates/Car",
            components=[{"type": "WaypointNavigator", "_currentWaypoint": {"ref": f"{route_name}/P0"}}]),
    ]


def stage_object(k, kids, npcs, traffic=()):
    me = f"Stages/District{k}"
    level = {"type": "LevelStage", "Id": k, "boxCountToUnlockNextStage": THRESHOLDS[k],
             "procPosChanger": {"ref": me},
             "receiversUnits": [{"ref": f"{me}/{n}"} for n in npcs],
             "trafficTransforms": [{"ref": f"{me}/{t}"} for t in traffic]}
    if k == 1:
        level["isUnlockedOnStart"] = True
    else:
        level["connectedUnlockTriggers"] = [{"ref": f"Stages/District{k - 1}/EntranceTo{k}"}]
    if k + 1 in DISTRICTS:
        level["nextLevelStage"] = {"ref": f"Stages/District{k + 1}"}
    return obj(f"District{k}", [0, 0, 0], components=[{"type": "ProcPosChanger"}, level, progress_manager(k)],
               children=kids + rise_show(k))


def rise_show(k):
    """At the middle of a district that rises: the camera's look at it and the dust of its landing."""
    if k == 1:
        return []
    me = f"Stages/District{k}/RiseShow"
    return [obj("RiseShow", [0, 0, (ZS[k - 1] + ZS[k]) / 2], components=[
        {"type": "StageRiseShow", "_stage": {"ref": f"Stages/District{k}"}, "_dust": {"ref": f"{me}/Dust"}}],
        children=[obj("Dust", template="Templates/World/DistrictDust", active=False)])]


# ---- Houses and construction sites -------------------------------------------------------------
# A lot (Templates/World/HouseLot) sells the house standing on it; a site
# (Templates/World/ConstructionSite) builds its house from delivered items, one element each.
# Each house sits at its lot's or site's origin and faces the lot's -z, where the zone is; its two
# residents stand at its front corners. House and site names key their saved progress, so they
# are unique in the town.
# Houses are solid (4 m along the wall, 3.5 m deep): their backs reach into the side walls, so the
# straight ways between the places along the walls pass in front of them, and their ends either
# close up to the trees and fences beside them or leave a full path.
HOUSE_X = 10.45
RESIDENTS = ("Resident1", "Resident2")


def locked_house(name):
    return obj(name, template="Templates/World/LockedHouse")


def house_lot(k, x, z, rot):
    """District k's house for sale; returns the lot and its residents' paths below the stage."""
    lot, house_name = f"HouseLot{k}", f"House{k}"
    me = f"Stages/District{k}/{lot}"
    node = obj(lot, [x, 0, z], rot=[0, rot, 0], template="Templates/World/HouseLot",
               components=[{"type": "HouseBuyZoneTrigger", "unlockCost": HOUSE_PRICES[k],
                            "houseToUnlock": {"ref": f"{me}/{house_name}"}}],
               children=[locked_house(house_name)])
    return node, [f"{lot}/{house_name}/{r}" for r in RESIDENTS]


# The building order of a site's elements: (name, [(part position, part size, colour), ...]).
WOOD, CONCRETE, PLASTER, BEAM, GLASS = "#C99A6B", "#C9C3B8", "#F6E7CF", "#A8754A", "#9FD8F5"
ELEMENTS = [
    ("Foundation", [([0, 0.15, 0], [4.4, 0.3, 3.9], CONCRETE)]),
    ("Posts", [([sx * 2.0, 1.4, sz * 1.75], [0.18, 2.5, 0.18], BEAM) for sx in (-1, 1) for sz in (-1, 1)]),
    ("WallBack", [([0, 0.9, 1.7], [3.8, 1.2, 0.22], PLASTER)]),
    ("WallLeft", [([-1.95, 0.9, 0], [0.22, 1.2, 3.3], PLASTER)]),
    ("WallRight", [([1.95, 0.9, 0], [0.22, 1.2, 3.3], PLASTER)]),
    ("WallFront", [([-1.3, 0.9, -1.7], [1.2, 1.2, 0.22], PLASTER), ([1.3, 0.9, -1.7], [1.2, 1.2, 0.22], PLASTER)]),
    ("WallsUpper", [([0, 2.05, 1.7], [3.8, 1.0, 0.22], PLASTER), ([0, 2.05, -1.7], [3.8, 1.0, 0.22], PLASTER),
                    ([-1.95, 2.05, 0], [0.22, 1.0, 3.3], PLASTER), ([1.95, 2.05, 0], [0.22, 1.0, 3.3], PLASTER)]),
    ("RoofFrame", [([0, 2.7, 0], [4.3, 0.16, 3.8], BEAM)]),
    ("Scaffold", [([0, 1.2, -2.2], [4.6, 0.1, 0.6], WOOD), ([0, 2.3, -2.2], [4.6, 0.1, 0.6], WOOD)]),
    ("RoofRidge", [([0, 3.3, 0], [0.2, 1.1, 3.8], BEAM)]),
    ("Door", [([0, 0.7, -1.78], [0.8, 1.4, 0.1], "#8C5A3C")]),
    ("WindowsFront", [([-1.3, 1.6, -1.8], [0.7, 0.6, 0.06], GLASS), ([1.3, 1.6, -1.8], [0.7, 0.6, 0.06], GLASS)]),
    ("WindowsSide", [([-2.07, 1.6, 0], [0.06, 0.6, 0.9], GLASS), ([2.07, 1.6, 0], [0.06, 0.6, 0.9], GLASS)]),
    ("Chimney", [([1.1, 3.4, 0.8], [0.4, 0.9, 0.4], "#B5533C")]),
    ("Porch", [([0, 0.1, -2.6], [2.2, 0.2, 0.9], WOOD)]),
    ("Flag", [([-1.8, 3.6, -1.6], [0.05, 1.2, 0.05], BEAM), ([-1.55, 4.0, -1.6], [0.5, 0.3, 0.04], "#F25C6E")]),
]


def building_elements(count, holder):
    """The first `count` elements of ELEMENTS under `holder` (the reference path of "Elements")."""
    kids = []
    for i, (name, parts) in enumerate(ELEMENTS[:count]):
        element = f"E{i + 1}{name}"
        kids.append(obj(element, components=[
            {"type": "ProcScaleChanger", "showDuration": 0.4, "hideDuration": 0.3},
            {"type": "ConstructableBuildingElement", "procScaleChanger": {"ref": f"{holder}/{element}"}}],
            children=[box(f"Part{j}", pos, size, color) for j, (pos, size, color) in enumerate(parts)]))
    return obj("Elements", children=kids)


def construction_site(k, x, z, rot):
    """District k's building site; returns the site and its house's residents below the stage."""
    site, house_name = f"Site{k}", f"BuiltHouse{k}"
    item, size = SITES[k]
    me = f"Stages/District{k}/{site}"
    elements = building_elements(size, f"{me}/Elements")
    node = obj(site, [x, 0, z], rot=[0, rot, 0], template="Templates/World/ConstructionSite",
               components=[
                   {"type": "LootStorage", "Parameters": {"Capacity": size}},
                   {"type": "LootDropReceiver", "_id": item},
                   {"type": "ConstructableBuilding", "stepsElementsHolderTrans": {"ref": f"{me}/Elements"},
                    "fullConstructionHouse": {"ref": f"{me}/{house_name}"}}],
               children=[elements, locked_house(house_name)])
    return node, [f"{site}/{house_name}/{r}" for r in RESIDENTS]


# ---- Unfolding districts --------------------------------------------------------------------
# Each district's progress list (StageProgressManager on its root): the actions fire in order
# while the district is open; each opens pallets and adds kinds of requests to the world's pool.
# An action is (header, townspeople to serve, houses to buy, pallets to open, requests to add);
# requests for a kind wait for the action that opens its pallet.
PROGRESS = {
    1: [("Parcels", [], [], ["PalletParcels"], [("Templates/Items/ParcelBox", 1)]),
        ("Pizza", ["Npc1", "Npc2"], [], ["PalletPizza"], [("Templates/Items/PizzaBox", 1)])],
    2: [("Opening", [], [], ["PalletParcels2", "PalletFlowers"], []),
        ("Flowers", ["Npc1"], [], ["PalletPizza2"], [("Templates/Items/FlowerPot", 1)]),
        ("Bigger orders", ["Npc1"], ["HouseLot2/House2"], [], [("Templates/Items/FlowerPot", 2)])],
    3: [("Opening", [], [], ["PalletParcels3", "PalletBottles"], []),
        ("Bottles", ["Npc3"], [], ["PalletPizza3"], [("Templates/Items/BottleCrate", 1)]),
        ("Bigger orders", ["Npc3"], ["HouseLot3/House3"], [], [("Templates/Items/BottleCrate", 2)])],
    4: [("Opening", [], [], ["PalletFlowers4", "PalletMelons"], []),
        ("Melons", ["Npc1"], [], ["PalletBottles4"], [("Templates/Items/Watermelon", 1)]),
        ("Bigger orders", ["Npc1"], ["HouseLot4/House4"], [], [("Templates/Items/Watermelon", 2)])],
    5: [("Ice cream", [], [], ["PalletMelons5", "PalletIceCream"], [("Templates/Items/IceCream", 1)]),
        ("Parcels", ["Npc3"], [], ["PalletParcels5"], []),
        ("Bigger orders", ["Npc1"], ["Site5/BuiltHouse5"], [], [("Templates/Items/IceCream", 2)])],
    6: [("Candy", [], [], ["PalletCandy", "PalletIceCream6"], [("Templates/Items/Candy", 1)]),
        ("Melons", ["Npc1"], [], ["PalletMelons6"], []),
        ("Bigger orders", ["Npc1"], ["Site6/BuiltHouse6"], [], [("Templates/Items/Candy", 2)])],
}
# What a locked pallet's sign says opens it: string table key and English text.
LOCK_TEXTS = {
    "PalletPizza": ("pallet.serveTwo", "Serve 2 townspeople"),
    "PalletPizza2": ("pallet.serveBeside", "Serve the one beside it"),
    "PalletPizza3": ("pallet.serveBeside", "Serve the one beside it"),
    "PalletBottles4": ("pallet.serveBeside", "Serve the one beside it"),
    "PalletParcels5": ("pallet.serveBeside", "Serve the one beside it"),
    "PalletMelons6": ("pallet.serveBeside", "Serve the one beside it"),
}
OPENS_WITH_DISTRICT = ("pallet.opensWithDistrict", "Opens with the district")


def pallet_lock(name, me):
    """The pallet's saved lock: locked, it stops producing and shows its sign."""
    def calls(locked):
        return [{"target": me, "component": "ItemSpawnInstructor",
                 "method": "StopProducing" if locked else "StartProducing"},
                {"target": f"{me}/Progress", "method": "SetActive", "arg": not locked},
                {"target": f"{me}/LockSign", "method": "SetActive", "arg": locked}]
    return {"type": "PersistentUnlock", "_id": name, "LockAtStart": True,
            "_callbacks": {"_locked": calls(True), "_unlocked": calls(False)}}


def pallet_lock_sign(name):
    """A padlock over the pallet with what opens it."""
    key, text = LOCK_TEXTS.get(name, OPENS_WITH_DISTRICT)
    return obj("LockSign", [0, 1.8, 0], active=False, children=[
        obj("Canvas", scale=[0.007, 0.007, 0.007], components=[
            {"type": "RectTransform", "sizeDelta": [440, 190]},
            {"type": "Canvas", "renderMode": 2},
            {"type": "FaceCamera"}], children=[
            obj("Panel", components=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "Sprites/RoundedRect", "color": [1, 1, 1, 0.92]}]),
            obj("Icon", components=[
                {"type": "RectTransform", "anchoredPosition": [0, 45], "sizeDelta": [80, 80]},
                {"type": "Image", "sprite": "Sprites/Lock", "color": "#5B6573", "preserveAspect": True}]),
            obj("Text", components=[
                {"type": "RectTransform", "anchoredPosition": [0, -45], "sizeDelta": [420, 90]},
                {"type": "Text", "text": text, "key": key, "fontSize": 30, "fontStyle": 1, "alignment": 4,
                 "horizontalOverflow": 1, "color": "#3A3A4A"}])])])


def progress_manager(k):
    me = f"Stages/District{k}"
    actions = []
    for header, units, houses, pallets, requests in PROGRESS[k]:
        action = {"header": header,
                  "checkUnits": [{"ref": f"{me}/{u}"} for u in units],
                  "checkHouses": [{"ref": f"{me}/{h}"} for h in houses],
                  "palletsUnlocks": [{"palletToUnlock": {"ref": f"{me}/{p}"}} for p in pallets],
                  "receiveQuests": [{"requestedItem": item, "requestCount": count} for item, count in requests]}
        if k == 1 and not units and not houses:
            action["isAutocomplete"] = True
        actions.append(action)
    return {"type": "StageProgressManager", "anchoredLevelStage": {"ref": me}, "progressActions": actions}


def district1(k):
    z0, z1 = ZS[0], ZS[1]
    kids = district_ground(k) + [
        pallet("PalletParcels", -3.2, 3.5, "Pallet_Orange", k),
        pallet("PalletPizza", 3.2, 3.5, "Pallet_Yellow", k),
        npc("Npc1", -5.5, 9.0), npc("Npc2", 5.5, 9.0),
        obj("SalePoint", [7.5, 0, 1.5], rot=[0, -90, 0], template="Templates/Loot/SalePoint"),
        obj("TrashBin", [-7.5, 0, 1.5], rot=[0, 90, 0], template="Templates/Loot/TrashBin"),
        entrance("EntranceTo2", z1 - 1.2, 2),
        fence("FenceSW", -W + 0.3, z0 + 0.3, -2, z0 + 0.3),
        fence("FenceSE", 2, z0 + 0.3, W - 0.3, z0 + 0.3),
        # Trees, lamp posts and benches keep out of the ways between the places above: along the
        # side walls, in the corners by the gate, or behind the start.
        edge_tree("Tree1", -1, -6), edge_tree("Tree2", 1, -6.8, 1.2), edge_tree("Tree3", -1, 12.4, 0.9),
        edge_tree("Tree4", 1, 12.3, 1.1),
        lamp("Lamp1", -1.9, -4), lamp("Lamp2", 1.9, -4),
        edge_bench("Bench1", -1, 4), edge_bench("Bench2", 1, -2),
    ] + district1_upgrades() + district1_sign() + [tutorial_gate(), npc1_arrow(), tutorial()]
    return stage_object(k, kids, ["Npc1", "Npc2"])


# The tutorial of the first start: it counts the character's carried stack (CollectingTutorial
# without a storage of its own); once the hands are full at the tutorial pallet, the gate across
# the start area opens and an arrow points out the first townsperson. A tutorial completed in an
# earlier run opens the gate 0.1 s after start.
TUTORIAL_PALLET = "PalletParcels"
TUTORIAL_GATE_Z = 7.4


def tutorial_gate():
    """The tape across district 1 between the pallets and the townspeople, with what opens it."""
    me = "Stages/District1/TutorialGate"
    tape = "#E8735A"

    def calls(locked):
        return [{"target": f"{me}/Barrier", "method": "SetActive", "arg": locked}]
    posts = [box(f"Post{i}", [x, 0.5, 0], [0.18, 1.0, 0.18], "#F2C14E") for i, x in
             enumerate([-W + 0.4, -6.0, -2.0, 2.0, 6.0, W - 0.4])]
    sign = obj("Sign", [-2.0, 1.7, 0], children=[
        obj("Canvas", scale=[0.007, 0.007, 0.007], components=[
            {"type": "RectTransform", "sizeDelta": [520, 190]},
            {"type": "Canvas", "renderMode": 2},
            {"type": "FaceCamera"}], children=[
            obj("Panel", components=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "Sprites/RoundedRect", "color": [1, 1, 1, 0.92]}]),
            obj("Text", components=[
                {"type": "RectTransform", "anchoredPosition": [0, 40], "sizeDelta": [500, 90]},
                {"type": "Text", "text": "Fill your hands at the pallet", "key": "tutorial.gate", "fontSize": 30,
                 "fontStyle": 1, "alignment": 4, "horizontalOverflow": 1, "color": "#3A3A4A"}]),
            obj("Count", components=[
                {"type": "RectTransform", "anchoredPosition": [0, -45], "sizeDelta": [300, 80]},
                {"type": "Text", "text": "0/5", "fontSize": 44, "fontStyle": 1, "alignment": 4,
                 "horizontalOverflow": 1, "color": "#E8735A"},
                {"type": "RangeTextView", "_textComponent": {"ref": f"{me}/Barrier/Sign/Canvas/Count"}}])])])
    barrier = obj("Barrier", components=[
        {"type": "BoxCollider", "size": [2 * W, 3, 0.3], "center": [0, 1.5, 0]}], children=posts + [
        box("Tape", [0, 0.85, 0], [2 * W - 0.8, 0.1, 0.05], tape),
        box("TapeLow", [0, 0.45, 0], [2 * W - 0.8, 0.1, 0.05], tape),
        sign])
    return obj("TutorialGate", [0, 0, TUTORIAL_GATE_Z], components=[
        {"type": "MonoUnlock", "LockAtStart": True, "_callbacks": {"_locked": calls(True), "_unlocked": calls(False)}}],
        children=[barrier])


def npc1_arrow():
    """A ground arrow on the way from the pallets to the first townsperson, pointing at it; shown
    when the tutorial points the townsperson out."""
    orange = "#FF8A3D"
    return obj("Npc1Arrow", [-2.5, 0.03, 6.9], rot=[0, -55, 0], active=False, children=[
        box("Shaft", [0, 0, -0.2], [0.32, 0.02, 1.0], orange),
        obj("HeadL", [-0.22, 0, 0.42], rot=[0, 45, 0], children=[box("Bar", [0, 0, 0], [0.3, 0.02, 0.85], orange)]),
        obj("HeadR", [0.22, 0, 0.42], rot=[0, -45, 0], children=[box("Bar", [0, 0, 0], [0.3, 0.02, 0.85], orange)])])


def tutorial():
    """The tutorial's core and collecting step, and what hears its events."""
    me = "Stages/District1/Tutorial"
    d1 = "Stages/District1"
    complete = [{"target": me, "component": "Tutorial", "method": "Complete"}]
    return obj("Tutorial", components=[
        {"type": "Tutorial"},
        {"type": "CollectingTutorial", "_spawnInstructor": {"ref": f"{d1}/{TUTORIAL_PALLET}"},
         "_locker": {"ref": f"{d1}/TutorialGate"},
         "_rangeView": {"ref": f"{d1}/TutorialGate/Barrier/Sign/Canvas/Count"},
         "_coreComponent": {"ref": me}}], children=[
        # Opening a district while the tutorial is open completes it.
        obj("OnDistrictOpened", components=[
            {"type": "CustomVoidListener", "_eventName": "Complete_Tutorial", "_callback": complete}]),
        # Full hands: the first townsperson is pointed out and the tutorial is done.
        obj("OnShowNpc1", components=[
            {"type": "CustomVoidListener", "_eventName": "Show_NPC1",
             "_callback": [{"target": f"{d1}/Npc1Arrow", "method": "SetActive", "arg": True}] + complete}]),
        obj("OnDistrict2", components=[
            {"type": "CustomVoidListener", "_eventName": "Stage_Unlocked_2",
             "_callback": [{"target": f"{d1}/Npc1Arrow", "method": "SetActive", "arg": False}]}])])


def upgrade_zone(name, x, z):
    """The spot where the character stands while the upgrade shop is open."""
    return obj(name, [x, 0, z], template="Templates/World/UpgradeZone")


def district1_upgrades():
    """District 1's upgrade zone, beside the sale point, so the first coins can be spent at once."""
    return [upgrade_zone("UpgradeZone", 8.6, 6.6)]


def district_with_houses(k, kids, lot_z, site_z, movers, traffic):
    """A later district: its three townspeople, a house for sale on the west side at `lot_z`, a
    building site on the east side at `site_z`, and what moves through it (`movers`; `traffic`
    names the stage's moving parts)."""
    lot, lot_residents = house_lot(k, -HOUSE_X, lot_z, -90)
    site, site_residents = construction_site(k, HOUSE_X, site_z, 90)
    return stage_object(k, kids + [lot, site] + movers, ["Npc1", "Npc2", "Npc3"] + lot_residents + site_residents,
                        traffic)


def district2(k):
    z0, z1 = ZS[1], ZS[2]
    kids = district_ground(k) + car_loop(f"Stages/District{k}", 26.0) + [
        plane("Square", 0, 16.5, 2 * W, 5.0, "#F3DDA6", 0.011),
        pallet("PalletFlowers", -3.5, 18.5, "Pallet_Pink", k),
        pallet("PalletParcels2", 3.5, 18.5, "Pallet_Orange", k),
        pallet("PalletPizza2", 0.0, 31.0, "Pallet_Yellow", k),
        npc("Npc1", -4.5, 30.5), npc("Npc2", 4.5, 30.5), npc("Npc3", -7.5, 19.5, 90),
        obj("SalePoint", [8.5, 0, 19.5], rot=[0, -90, 0], template="Templates/Loot/SalePoint"),
        entrance("EntranceTo3", z1 - 1.2, 3),
        edge_tree("Tree1", -1, 22), edge_tree("Tree2", 1, 30.5, 1.2), edge_tree("Tree3", -1, 36.4, 0.9),
        lamp("Lamp1", edge(-1, LAMP_RADIUS), 16.5), lamp("Lamp2", edge(1, LAMP_RADIUS), 16.5),
        edge_bench("Bench1", 1, 21.8),
    ]
    return district_with_houses(k, kids, 33.3, 33.3, [swing_barrier("SwingBarrier", -W + 1.2, 23.5)],
                                ["Car", "SwingBarrier"])


def district3(k):
    z0, z1 = ZS[2], ZS[3]
    kids = district_ground(k) + car_loop(f"Stages/District{k}", 50.0) + [
        pallet("PalletBottles", -3.5, 42.5, "Pallet_Blue", k),
        pallet("PalletPizza3", 3.5, 42.5, "Pallet_Yellow", k),
        pallet("PalletParcels3", 0.0, 56.0, "Pallet_Orange", k),
        npc("Npc1", -4.0, 54.0), npc("Npc2", 4.5, 54.5), npc("Npc3", 7.5, 43.5, -90),
        obj("SalePoint", [-8.5, 0, 43.5], rot=[0, 90, 0], template="Templates/Loot/SalePoint"),
        entrance("EntranceTo4", z1 - 1.2, 4),
        # Clear of the car's turns at the road's ends.
        edge_tree("Tree1", -1, 45.5), edge_tree("Tree2", 1, 54.5, 1.2), edge_tree("Tree3", -1, 60.9, 0.9),
        edge_tree("Tree4", 1, 46.0),  # the corner by the north fence holds the site's house
    ]
    cart = cart_loop("CartLoop", [(-10.0, 45.4), (-5.6, 45.4), (-5.6, 48.4), (-10.0, 48.4)])
    return district_with_houses(k, kids, 56.4, 57.4, [cart], ["Car", "CartLoop"])


def district4(k):
    """Watermelons: a new kind for the site and, once the one beside the bottle pallet is served,
    for the townspeople; a second upgrade zone; a forklift sliding across the square."""
    kids = district_ground(k) + car_loop(f"Stages/District{k}", 74.0) + [
        plane("Square", 0, 64.5, 2 * W, 5.0, "#F3DDA6", 0.011),
        pallet("PalletMelons", -3.5, 66.5, "Pallet_Green", k),
        pallet("PalletFlowers4", 3.5, 66.5, "Pallet_Pink", k),
        pallet("PalletBottles4", 0.0, 79.0, "Pallet_Blue", k),
        npc("Npc1", -4.5, 78.5), npc("Npc2", 4.5, 78.5), npc("Npc3", -7.5, 67.5, 90),
        obj("SalePoint", [8.5, 0, 67.5], rot=[0, -90, 0], template="Templates/Loot/SalePoint"),
        upgrade_zone("UpgradeZone4", -8.6, 63.8),
        entrance("EntranceTo5", ZS[k] - 1.2, 5),
        edge_tree("Tree1", -1, 70), edge_tree("Tree2", 1, 78.5, 1.2), edge_tree("Tree3", -1, 84.4, 0.9),
        lamp("Lamp1", edge(-1, LAMP_RADIUS), 65.6), lamp("Lamp2", edge(1, LAMP_RADIUS), 64.5),
        edge_bench("Bench1", 1, 69.8),
    ]
    return district_with_houses(k, kids, 81.3, 81.3, [forklift("Forklift", 0.0, 70.2)], ["Car", "Forklift"])


def district5(k):
    """Ice cream; a turnstile sweeps the way from the pallets to the townspeople."""
    z1 = ZS[k]
    kids = district_ground(k) + car_loop(f"Stages/District{k}", 98.0) + [
        pallet("PalletIceCream", -3.5, 90.5, "Pallet_Mint", k),
        pallet("PalletParcels5", 3.5, 90.5, "Pallet_Orange", k),
        pallet("PalletMelons5", 0.0, 104.0, "Pallet_Green", k),
        npc("Npc1", -4.0, 102.0), npc("Npc2", 4.5, 102.5), npc("Npc3", 7.5, 91.5, -90),
        obj("SalePoint", [-8.5, 0, 91.5], rot=[0, 90, 0], template="Templates/Loot/SalePoint"),
        entrance("EntranceTo6", z1 - 1.2, 6),
        edge_tree("Tree1", -1, 93.5), edge_tree("Tree2", 1, 102.5, 1.2), edge_tree("Tree3", -1, 108.9, 0.9),
        edge_tree("Tree4", 1, 94.0),
    ]
    return district_with_houses(k, kids, 104.4, 105.4, [turnstile("Turnstile", -4.0, 94.3)], ["Car", "Turnstile"])


def district6(k):
    """Candy, the last district: its house and site end the town; two gates slide shut across the
    way to the townspeople and open again."""
    z0, z1 = ZS[k - 1], ZS[k]
    kids = district_ground(k) + car_loop(f"Stages/District{k}", z0 + 12) + [
        plane("Square", 0, z0 + 2.5, 2 * W, 5.0, "#F3DDA6", 0.011),
        pallet("PalletCandy", -3.5, z0 + 4.5, "Pallet_Purple", k),
        pallet("PalletIceCream6", 3.5, z0 + 4.5, "Pallet_Mint", k),
        pallet("PalletMelons6", 0.0, z0 + 17, "Pallet_Green", k),
        npc("Npc1", -4.5, z0 + 16.5), npc("Npc2", 4.5, z0 + 16.5), npc("Npc3", -7.5, z0 + 5.5, 90),
        obj("SalePoint", [8.5, 0, z0 + 5.5], rot=[0, -90, 0], template="Templates/Loot/SalePoint"),
        fence("FenceN", -W + 0.3, z1 - 0.3, W - 0.3, z1 - 0.3),
        edge_tree("Tree1", -1, z0 + 8), edge_tree("Tree2", 1, z0 + 16.5, 1.2),
        lamp("Lamp1", edge(-1, LAMP_RADIUS), z0 + 2.5), lamp("Lamp2", edge(1, LAMP_RADIUS), z0 + 2.5),
        edge_bench("Bench1", 1, z0 + 7.8),
        lamp("Lamp3", -1.9, z1 - 3), lamp("Lamp4", 1.9, z1 - 3),
        town_complete_sign(0.0, z1 - 1.4),
    ]
    gates = [sliding_gate("GateW", -2.6, z0 + 8.2, 1), sliding_gate("GateE", 2.6, z0 + 8.2, -1)]
    return district_with_houses(k, kids, z0 + 19.3, z0 + 19.3, gates, ["Car", "GateW", "GateE"])


# ---- Moving obstacles and decorative motion (src/tweening) ----------------------------------
# Obstacles are kinematic bodies with only trigger volumes: they never block a way (the walkability
# check ignores colliders on bodies), but their child tagged "DropBoxTrigger" knocks items off the
# stack as the cars do. Numbers in data: speeds are periods per second; UpdateType 0 Normal,
# 3 Fixed; AutoLoopType 0 PingPong, 1 Repeat.
def drop_box_trigger(center, size):
    return obj("DropBoxTrigger", tag="DropBoxTrigger",
               components=[{"type": "BoxCollider", "isTrigger": True, "center": center, "size": size}])


def spinning_sign(name, x, z):
    """A sign turning above a lamp post, once every 5 s."""
    me = f"Stages/District1/{name}"
    tween = {"type": "MotionTween", "Speed": 0.2, "UpdateType": 0, "AutoLoopType": 1,
             "MotionType": {"type": "SimpleRotation", "Ease": {"type": "LinearEase"}, "_axis": [0, 1, 0]},
             "Handle": {"ref": me}}
    return obj(name, [x, 3.25, z], components=[{"type": "MotionHandle"},
                                                {"type": "TweenBehavior", "Tween": tween, "UpdateType": 0}],
               children=[box("Board", [0, 0, 0], [1.3, 0.55, 0.08], "#FFD166"),
                         box("Stripe", [0, 0, 0], [1.0, 0.12, 0.1], "#F25C6E")])


def district1_sign():
    """A lamp post by the east wall between the stall and the upgrade zone, its sign turning above it."""
    x, z = edge(1, LAMP_RADIUS), 4.2
    return [lamp("SignPost", x, z), spinning_sign("SpinningSign", x, z)]


def swing_barrier(name, x, z):
    """A boom at the road's south edge that swings a quarter turn across the road and back every 8 s."""
    arm = 3.6
    return obj(name, [x, 0, z], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "DynamicObstacle", "_speed": 0.125, "_autoLoopType": 0, "Handler": {"ref": f"Stages/District2/{name}"},
         "_movingType": {"type": "AxisRotation", "_axis": [0, -0.25, 0]}}],
        children=[
            drop_box_trigger([arm / 2 + 0.2, 1.0, 0], [arm, 1.4, 0.6]),
            obj("Post", [0, 0.6, 0], scale=[0.3, 0.6, 0.3], components=[mesh(CYLINDER, "#5B6573")]),
            box("Arm", [arm / 2 + 0.2, 1.0, 0], [arm, 0.16, 0.16], "#F4F4F4"),
            box("StripeA", [1.2, 1.0, 0], [0.5, 0.18, 0.18], "#E94B3C"),
            box("StripeB", [2.4, 1.0, 0], [0.5, 0.18, 0.18], "#E94B3C"),
            box("StripeC", [3.5, 1.0, 0], [0.5, 0.18, 0.18], "#E94B3C")])


def cart_loop(name, corners):
    """A handcart going round a smooth closed curve through `corners`, once every 12 s."""
    me = f"Stages/District3/{name}"
    points = [obj(f"P{i}", [x, 0, z]) for i, (x, z) in enumerate(corners)]
    x0, z0 = corners[0]
    tween = {"type": "MotionTween", "Speed": 1 / 12, "UpdateType": 3, "AutoLoopType": 1,
             "MotionType": {"type": "PathMovement", "Ease": {"type": "LinearEase"}, "_path": {"ref": f"{me}/Curve"}},
             "Handle": {"ref": f"{me}/Cart"}}
    cart = obj("Cart", [x0, 0, z0], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "PhysicsBodyHandle"},
        {"type": "TweenBehavior", "Tween": tween, "UpdateType": 3}], children=[
        drop_box_trigger([0, 0.6, 0], [1.1, 1.0, 1.5]),
        box("Bed", [0, 0.55, 0], [0.9, 0.35, 1.3], "#C98B4F"),
        box("Load", [0, 0.85, -0.1], [0.6, 0.3, 0.6], "#F2A65A"),
        box("Handle", [0, 0.85, 0.8], [0.7, 0.06, 0.06], "#5B6573"),
        obj("WheelL", [-0.5, 0.25, 0], rot=[0, 0, 90], scale=[0.5, 0.08, 0.5], components=[mesh(CYLINDER, "#33363D")]),
        obj("WheelR", [0.5, 0.25, 0], rot=[0, 0, 90], scale=[0.5, 0.08, 0.5], components=[mesh(CYLINDER, "#33363D")])])
    curve = obj("Curve", components=[{"type": "CurvePathProvider", "_smoothing": 1, "_segmentSize": 0.5,
                                      "Path": [{"ref": f"{me}/Curve/P{i}"} for i in range(len(corners))]}],
                children=points)
    return obj(name, children=[curve, cart])


def forklift(name, x, z):
    """A forklift sliding 6 m either way across the square and back every 20 s."""
    reach = 6.0
    return obj(name, [x, 0, z], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "DynamicObstacle", "_speed": 0.1, "_autoLoopType": 0, "Handler": {"ref": f"Stages/District4/{name}"},
         "_movingType": {"type": "Moving", "_min": [-reach, 0, 0], "_max": [reach, 0, 0]}}],
        children=[
            drop_box_trigger([0, 0.8, 0], [2.2, 1.6, 1.3]),
            box("Body", [0, 0.55, 0], [1.6, 0.7, 1.1], "#F2B134"),
            box("Cab", [-0.3, 1.3, 0], [0.8, 0.8, 1.0], "#F7D070"),
            box("Mast", [0.85, 1.1, 0], [0.12, 1.8, 0.9], "#5B6573"),
            box("Forks", [1.15, 0.2, 0], [0.6, 0.06, 0.8], "#5B6573"),
            obj("WheelF", [0.5, 0.25, 0], rot=[90, 0, 0], scale=[0.5, 0.6, 0.5], components=[mesh(CYLINDER, "#33363D")]),
            obj("WheelB", [-0.5, 0.25, 0], rot=[90, 0, 0], scale=[0.5, 0.6, 0.5], components=[mesh(CYLINDER, "#33363D")])])


def turnstile(name, x, z):
    """Two arms turning round a post, a full turn every 6 s: each arm sweeps past every 3 s."""
    arm = 2.0
    return obj(name, [x, 0, z], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "DynamicObstacle", "_speed": 1 / 6, "_autoLoopType": 1, "StartMoveFromThisPosition": False,
         "Handler": {"ref": f"Stages/District5/{name}"},
         "_movingType": {"type": "AxisRotation", "_axis": [0, 1, 0]}}],
        children=[
            drop_box_trigger([0, 1.0, 0], [2 * arm, 1.4, 0.5]),
            obj("Post", [0, 0.7, 0], scale=[0.3, 0.7, 0.3], components=[mesh(CYLINDER, "#5B6573")]),
            box("Arms", [0, 1.0, 0], [2 * arm, 0.16, 0.16], "#F4F4F4"),
            box("StripeW", [-arm + 0.4, 1.0, 0], [0.5, 0.18, 0.18], "#7B61FF"),
            box("StripeE", [arm - 0.4, 1.0, 0], [0.5, 0.18, 0.18], "#7B61FF")])


# ---- The finale (src/world/finale) ----------------------------------------------------------
# The town is complete when every house in it stands: each house for sale bought and each building
# site built (the last district's house and site come last). TownCompletion then stores
# "Town.Completed", raises "Town_Completed", plays the fanfare and the confetti and opens
# "TownCompletePopup"; a later start of a completed town only puts up the sign in district 5.
FINALE = "Finale"
CONFETTI_COLOURS = ["#F25C6E", "#FFD166", "#3CC8A0", "#3D8BFD", "#B57BFF", "#FF8A3D"]
CONFETTI_PIECES = 60


def town_houses():
    """The reference path of every house of the town, in district order."""
    return [f"Stages/District{k}/{place}" for k in sorted(HOUSE_PRICES) for place in
            (f"HouseLot{k}/House{k}", f"Site{k}/BuiltHouse{k}")]


def confetti():
    """Small coloured cards that fall and spin round the character for a few seconds."""
    pieces = [obj(f"Piece{i}", scale=[0.34, 0.03, 0.22], components=[
        {"type": "MeshRenderer", "mesh": BOX, "color": CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)],
         "castShadows": False}]) for i in range(CONFETTI_PIECES)]
    return obj("Confetti", active=False, components=[
        {"type": "Confetti", "duration": 5.0, "height": 8.0, "spread": 5.0, "fallSpeed": 2.0}], children=pieces)


def finale():
    me = FINALE
    sign = f"Stages/District{max(DISTRICTS)}/TownCompleteSign"
    return obj(me, components=[
        {"type": "PlaySoundAction", "_clipName": "Town_Complete"},
        {"type": "TownCompletion", "_houses": [{"ref": h} for h in town_houses()],
         "_popupName": "TownCompletePopup",
         "_onCompleted": [{"target": me, "component": "PlaySoundAction", "method": "Fire"},
                          {"target": f"{me}/Confetti", "component": "Confetti", "method": "Play"}],
         "_onFinished": [{"target": sign, "method": "SetActive", "arg": True}]}], children=[confetti()])


def town_complete_sign(x, z):
    """The sign over the last district's north fence that says the town is complete; up once it is."""
    return obj("TownCompleteSign", [x, 2.6, z], active=False, children=[
        obj("Canvas", scale=[0.01, 0.01, 0.01], components=[
            {"type": "RectTransform", "sizeDelta": [620, 170]},
            {"type": "Canvas", "renderMode": 2},
            {"type": "FaceCamera"}], children=[
            obj("Panel", components=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "Sprites/RoundedRect", "color": "#FFD166"}]),
            obj("Star", components=[
                {"type": "RectTransform", "anchoredPosition": [-230, 0], "sizeDelta": [110, 110]},
                {"type": "Image", "sprite": "Sprites/Star", "color": "#FFFFFF", "preserveAspect": True}]),
            obj("Text", components=[
                {"type": "RectTransform", "anchoredPosition": [60, 0], "sizeDelta": [480, 120]},
                {"type": "Text", "text": "Town complete", "key": "townComplete.mark", "fontSize": 56,
                 "fontStyle": 1, "alignment": 4, "horizontalOverflow": 1, "color": "#3A3A4A"}])])])


def sliding_gate(name, x, z, towards):
    """A gate panel sliding 2.5 m towards the middle (`towards` 1 east, -1 west) and back every 8 s;
    the two of district 6 meet in the middle and part again."""
    reach = 2.5
    moving = {"type": "Moving", "_min": [0, 0, 0], "_max": [towards * reach, 0, 0]}
    return obj(name, [x, 0, z], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "DynamicObstacle", "_speed": 0.25, "_autoLoopType": 0, "Handler": {"ref": f"Stages/District6/{name}"},
         "_movingType": moving}],
        children=[
            drop_box_trigger([0, 0.9, 0], [2.6, 1.6, 0.5]),
            box("Panel", [0, 0.9, 0], [2.4, 1.2, 0.14], "#7B61FF"),
            box("StripeA", [-0.6, 0.9, 0], [0.3, 1.22, 0.16], "#FFD166"),
            box("StripeB", [0.6, 0.9, 0], [0.3, 1.22, 0.16], "#FFD166"),
            obj("Wheel", [0, 0.12, 0], rot=[90, 0, 0], scale=[0.24, 0.1, 0.24], components=[mesh(CYLINDER, "#33363D")])])


DISTRICTS = {1: district1, 2: district2, 3: district3, 4: district4, 5: district5, 6: district6}


def world_root():
    pool = [{"requestedItem": item, "requestCount": count} for item, count in POOL]
    return obj("WorldLogic", components=[
        {"type": "SaveManager"},
        {"type": "ReceiveQuests", "availableReceiveQuests": pool},
        {"type": "Quests", "receiveQuests": {"ref": "WorldLogic"}},
        {"type": "World", "stagesHolderTrans": {"ref": "Stages"}, "receiveQuests": {"ref": "WorldLogic"}}] +
        level_progress(),
        children=[stage_open_sound(k) for k in DISTRICTS if k > 1])


def level_progress():
    """The town's step progression (a step per district opened after the first, each processing the
    configured unlockables), fed from the world and saved as "LevelProgress" during play."""
    return [
        {"type": "LevelStepProgression", "_steps": [{"TargetProgress": float(k - 1)} for k in DISTRICTS if k > 1]},
        {"type": "TownProgressFeed", "_progression": {"ref": "WorldLogic"}},
        {"type": "LevelProgressSaver"}]


def stage_open_sound(k):
    """The fanfare of district k rising for the first time."""
    return obj(f"OpenSound{k}", components=[
        {"type": "PlaySoundAction", "_clipName": "Stage_Open"},
        {"type": "CustomVoidListener", "_eventName": f"Stage_Unlocked_{k}",
         "_callback": [{"target": f"WorldLogic/OpenSound{k}", "component": "PlaySoundAction", "method": "Fire"}]}])


def town():
    children = [
        obj("Floor", [0, -0.5, (ZS[0] + ZS[-1]) / 2], tag="Ground",
            components=[{"type": "BoxCollider", "size": [2 * W + 1, 1, ZS[-1] - ZS[0] + 1]}]),
        wall("WallWest", [-W - 0.5, 1.5, (ZS[0] + ZS[-1]) / 2], [1, 3, ZS[-1] - ZS[0] + 2]),
        wall("WallEast", [W + 0.5, 1.5, (ZS[0] + ZS[-1]) / 2], [1, 3, ZS[-1] - ZS[0] + 2]),
        wall("WallSouth", [0, 1.5, ZS[0] - 0.5], [2 * W + 2, 3, 1]),
        wall("WallNorth", [0, 1.5, ZS[-1] + 0.5], [2 * W + 2, 3, 1]),
        world_root(),
        finale(),
    ]
    # Decoration around the town, outside its walls: out of reach, so without colliders.
    deco = []
    for i, z in enumerate(range(int(ZS[0]) + 2, int(ZS[-1]), 6)):
        deco.append(tree(f"TreeW{i}", -W - 2.5 - (i % 2), z, 1.1 + 0.2 * (i % 3), solid=False))
        deco.append(tree(f"TreeE{i}", W + 2.5 + (i % 2), z + 3, 1.0 + 0.2 * ((i + 1) % 3), solid=False))
    for i, z in enumerate(range(int(ZS[0]) + 5, int(ZS[-1]), 12)):
        deco.append(house(f"HouseW{i}", -W - 7, z, 90, solid=False))
        deco.append(house(f"HouseE{i}", W + 7, z + 6, -90, solid=False))
    deco.append(plane("Meadow", 0, (ZS[0] + ZS[-1]) / 2, 80, ZS[-1] - ZS[0] + 40, "#B5E89A", -0.02))
    children.append(obj("Scenery", children=deco))
    children.append(obj("Stages", children=[DISTRICTS[k](k) for k in DISTRICTS]))
    return obj("Town", children=children)


def district_of(path):
    """The district an object of the level belongs to, or None for the town's own."""
    found = re.search(r"/District(\d+)/", path)
    return int(found.group(1)) if found else None


def check_walkable(level):
    """Exits with the problems found, else prints what the solids leave."""
    layout = walkability.Level(level, ROOT / "content", (-W, ZS[0], W, ZS[-1]))
    problems, (narrowest, a, b) = walkability.check(layout, district_of, [START])
    if problems:
        sys.exit("the town is not walkable:\n  " + "\n  ".join(problems))
    print(f"{len(layout.footprints)} solid colliders within the walls (walls and entrance barriers included); "
          f"narrowest path {narrowest:.2f} m, between {a} and {b}")


def check_districts(level):
    """Exits when a district lacks what every district after the first holds, or asks for a kind
    none of its own pallets makes: its site's kind and each kind its progress adds to the requests."""
    items = {m["SpawnerId"]: m["Model"]["Id"] for m in
             json.loads((ROOT / "content/Configs/ItemsConfig.json").read_text())["SpawnableItems"]}
    problems = []
    stages = next(c for c in level["children"] if c["name"] == "Stages")["children"]
    for k, stage in zip(DISTRICTS, stages):
        made = {}
        for child in stage["children"]:
            for c in child.get("components", []):
                if c["type"] == "ItemSpawnInstructor":
                    made[child["name"]] = items.get(c["_spawnerId"])
        names = {child["name"] for child in stage["children"]}
        wanted = {"Npc1", "Npc2", "Npc3", "SalePoint", f"HouseLot{k}", f"Site{k}"} if k > 1 else {"Npc1", "Npc2"}
        wanted |= {f"EntranceTo{k + 1}"} if k + 1 in DISTRICTS else set()
        problems += [f"district {k} has no {n}" for n in sorted(wanted - names)]
        opened = {made[p] for _, _, _, pallets, _ in PROGRESS[k] for p in pallets if p in made}
        asked = {pathlib.PurePath(item).name for _, _, _, _, requests in PROGRESS[k] for item, _ in requests}
        if k in SITES:
            asked.add(SITES[k][0])
        problems += [f"district {k} asks for {kind}, which none of its pallets makes" for kind in sorted(asked - opened)]
    if problems:
        sys.exit("the districts are incomplete:\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    level = town()
    check_districts(level)
    check_walkable(level)
    text = json.dumps(level, indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        if OUT.read_text() != text:
            sys.exit(f"{OUT.relative_to(ROOT)} differs from what tools/gen_town.py writes: rerun it")
        print(f"{OUT.relative_to(ROOT)} is up to date")
    else:
        OUT.write_text(text)
        print(f"wrote {OUT.relative_to(ROOT)}")
