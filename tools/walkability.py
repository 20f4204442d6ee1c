"""Checks that a level stays walkable around its solid colliders.

The level is read as the game builds it (templates placed with their own children and
colliders) and seen from above: every static solid collider that reaches into the walkable area
becomes a footprint on the ground, a box as a turned rectangle, a capsule or sphere as a circle.
Two rules:

- A gap between two footprints is either a path (at least MIN_PATH wide) or too narrow for the
  character to enter at all; nothing in between, where it would squeeze in and stick.
- The straight way between two places the character walks to (pallets, townspeople, stalls,
  trash bins, entrances, the start point) of the same or neighbouring districts keeps
  ROUTE_CLEARANCE from every footprint but those of the entrances and of scene locks (MonoUnlock,
  such as the tutorial's gate), which go away when they are used or opened. The bot walks these
  ways straight.

Colliders on an object with a Rigidbody move (cars) and the "Ground" floor is walked on; neither
counts. Rotations of solids are turns about the vertical only.
"""
import json
import math
import pathlib

CHARACTER_RADIUS = 0.35  # content/Templates/Player.json, CapsuleCollider
MIN_PATH = 2.0
ROUTE_CLEARANCE = CHARACTER_RADIUS + 0.15
PLACE_TEMPLATES = {"Templates/Loot/Pallet", "Templates/NpcUnit", "Templates/Loot/SalePoint",
                   "Templates/Loot/TrashBin"}
SOLID_TYPES = {"BoxCollider", "CapsuleCollider", "SphereCollider"}
CIRCLE_SIDES = 32


class Footprint:
    def __init__(self, path, polygon, until_opened):
        self.path = path
        self.district = None
        self.polygon = polygon            # convex, counter-clockwise, [(x, z), ...]
        self.until_opened = until_opened  # part of an entrance: gone once it is used
        xs = [p[0] for p in polygon]
        zs = [p[1] for p in polygon]
        self.centre = ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)
        self.reach = math.hypot(max(xs) - min(xs), max(zs) - min(zs)) / 2


# ---- 2D affine transforms over (x, z): [[a, b, tx], [c, d, tz]] ----

def local_matrix(transform):
    """The transform seen from above; tilts (x and z rotations) are left out."""
    x, _, z = transform.get("position", [0, 0, 0])
    yaw = transform.get("rotation", [0, 0, 0])[1]
    sx, _, sz = transform.get("scale", [1, 1, 1])
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    # A turn by yaw takes local +z to (sin, cos) and local +x to (cos, -sin) in (x, z).
    return [[c * sx, s * sz, x], [-s * sx, c * sz, z]]


def compose(m, n):
    return [[m[0][0] * n[0][0] + m[0][1] * n[1][0], m[0][0] * n[0][1] + m[0][1] * n[1][1],
             m[0][0] * n[0][2] + m[0][1] * n[1][2] + m[0][2]],
            [m[1][0] * n[0][0] + m[1][1] * n[1][0], m[1][0] * n[0][1] + m[1][1] * n[1][1],
             m[1][0] * n[0][2] + m[1][1] * n[1][2] + m[1][2]]]


def apply(m, p):
    return (m[0][0] * p[0] + m[0][1] * p[1] + m[0][2], m[1][0] * p[0] + m[1][1] * p[1] + m[1][2])


def footprint_polygon(collider, m):
    cx, _, cz = collider.get("center", [0, 0, 0])
    if collider["type"] == "BoxCollider":
        hx, _, hz = [v / 2 for v in collider.get("size", [1, 1, 1])]
        corners = [(cx - hx, cz - hz), (cx + hx, cz - hz), (cx + hx, cz + hz), (cx - hx, cz + hz)]
        polygon = [apply(m, p) for p in corners]
    else:
        if collider["type"] == "CapsuleCollider" and collider.get("direction", 1) != 1:
            raise ValueError("only upright capsules are supported")
        scale = max(math.hypot(m[0][0], m[1][0]), math.hypot(m[0][1], m[1][1]))
        radius = collider.get("radius", 0.5) * scale / math.cos(math.pi / CIRCLE_SIDES)  # around the circle
        ox, oz = apply(m, (cx, cz))
        polygon = [(ox + radius * math.cos(2 * math.pi * i / CIRCLE_SIDES),
                    oz + radius * math.sin(2 * math.pi * i / CIRCLE_SIDES)) for i in range(CIRCLE_SIDES)]
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(polygon, polygon[1:] + polygon[:1]))
    return polygon if area > 0 else polygon[::-1]


# ---- reading a level ----

class Level:
    """The footprints and places of a level; `area` (x0, z0, x1, z1) is where the character can go."""

    def __init__(self, root, content_dir, area):
        self.content_dir = pathlib.Path(content_dir)
        self.footprints = []
        self.places = []  # (path, (x, z))
        self._templates = {}
        self._walk(root, "", [[1, 0, 0], [0, 1, 0]], False, False)
        x0, z0, x1, z1 = area
        bounds = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
        self.footprints = [f for f in self.footprints if not _separated(f.polygon, bounds)]

    def _template(self, name):
        if name not in self._templates:
            self._templates[name] = json.loads((self.content_dir / f"{name}.json").read_text())
        return self._templates[name]

    def _walk(self, node, parent_path, parent_matrix, until_opened, tilted):
        path = f"{parent_path}/{node['name']}" if parent_path else node["name"]
        transform = node.get("transform", {})
        matrix = compose(parent_matrix, local_matrix(transform))
        rotation = transform.get("rotation", [0, 0, 0])
        tilted = tilted or bool(rotation[0] or rotation[2])
        base = self._template(node["template"]) if "template" in node else {}
        components = base.get("components", []) + node.get("components", [])
        types = {c["type"] for c in components}
        if node.get("template") in PLACE_TEMPLATES or "StageUnlockTrigger" in types:
            self.places.append((path, apply(matrix, (0, 0))))
        until_opened = until_opened or "StageUnlockTrigger" in types or "MonoUnlock" in types
        if "Rigidbody" in types:
            return  # moves on its own; its colliders go with it
        if node.get("tag", base.get("tag")) != "Ground":
            for c in components:
                if c["type"] in SOLID_TYPES and not c.get("isTrigger", False):
                    if tilted:
                        raise ValueError(f"{path}: a solid collider under a tilted transform")
                    self.footprints.append(Footprint(path, footprint_polygon(c, matrix), until_opened))
        for child in base.get("children", []) + node.get("children", []):
            self._walk(child, path, matrix, until_opened, tilted)


# ---- distances between convex polygons (a segment is a polygon of two points) ----

def _point_segment(p, a, b):
    ab = (b[0] - a[0], b[1] - a[1])
    length2 = ab[0] ** 2 + ab[1] ** 2
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / length2))
    return math.hypot(p[0] - a[0] - t * ab[0], p[1] - a[1] - t * ab[1])


def _edges(polygon):
    return list(zip(polygon, polygon[1:] + polygon[:1])) if len(polygon) > 2 else [tuple(polygon)]


def _separated(p, q):
    for polygon in (p, q):
        for a, b in _edges(polygon):
            axis = (a[1] - b[1], b[0] - a[0])
            pa = [axis[0] * v[0] + axis[1] * v[1] for v in p]
            qa = [axis[0] * v[0] + axis[1] * v[1] for v in q]
            if max(pa) < min(qa) or max(qa) < min(pa):
                return True
    return False


def distance(p, q):
    if not _separated(p, q):
        return 0.0
    return min(min(_point_segment(v, a, b) for v in p for a, b in _edges(q)),
               min(_point_segment(v, a, b) for v in q for a, b in _edges(p)))


# ---- the rules ----

def check(level, district_of, start_points=()):
    """Returns the problems and (narrowest path in m, or None, and the pair it lies between).
    `district_of(path)` gives the district number of an object, or None for the town's own
    (walls); start points are in district 1. An entrance stands only while the district beyond it
    waits below ground, so it is compared with its own district's solids and the town's alone."""
    problems = []
    narrowest = (None, None, None)
    solids = level.footprints
    for s in solids:
        s.district = district_of(s.path)
    for i, a in enumerate(solids):
        for b in solids[i + 1:]:
            if (a.until_opened or b.until_opened) and None not in (a.district, b.district) and \
                    a.district != b.district:
                continue
            at_least = math.dist(a.centre, b.centre) - a.reach - b.reach
            if at_least >= MIN_PATH and narrowest[0] is not None and at_least >= narrowest[0]:
                continue  # no narrower than what is known
            gap = distance(a.polygon, b.polygon)
            if gap < 2 * CHARACTER_RADIUS:
                continue  # closed: the character does not fit in
            if gap < MIN_PATH:
                problems.append(f"{a.path} and {b.path}: a passage of {gap:.2f} m (paths are {MIN_PATH} m or more)")
            elif narrowest[0] is None or gap < narrowest[0]:
                narrowest = (gap, a.path, b.path)
    places = [("start", p, 1) for p in start_points] + [(n, p, district_of(n)) for n, p in level.places]
    lasting = [s for s in solids if not s.until_opened]
    for i, (name_a, a, district_a) in enumerate(places):
        for name_b, b, district_b in places[i + 1:]:
            if abs(district_a - district_b) > 1:
                continue
            way = [a, b]
            for s in lasting:
                if _point_segment(s.centre, a, b) - s.reach >= ROUTE_CLEARANCE:
                    continue
                clearance = distance(way, s.polygon)
                if clearance < ROUTE_CLEARANCE:
                    problems.append(f"the way from {name_a} to {name_b} passes {clearance:.2f} m from {s.path} "
                                    f"(needs {ROUTE_CLEARANCE:.2f} m)")
    return problems, narrowest
