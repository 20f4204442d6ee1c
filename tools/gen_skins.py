#!/usr/bin/env python3
"""Writes the skins and visual variants: the skin assets and their icons, the skins and visual
configurations, the skin parts on the character (content/Templates/Player.json) and the skins
popup's templates. A change of a skin's look is a change here and a rerun (python3 tools/gen_skins.py).

Each skin is one SkinData shared by both visual variants (day and evening): the character looks
the same at any time of day. Its parts are objects with a SkinVariant under the character's
Model (body, hat, backpack) and under each arm (sleeve), shown only while it is selected.
"""
import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
BOX, SPHERE, CYLINDER, CAPSULE, CONE = 0, 1, 2, 3, 4
COINS = "Assets/Currencies/Coins"
VARIANTS = ["Day", "Evening"]


def part(name, mesh, pos, scale, color, rot=None):
    t = {"position": pos, "scale": scale}
    if rot:
        t["rotation"] = rot
    return {"name": name, "transform": t, "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}


def cap(color):
    return [part("Cap", CYLINDER, [0, 1.74, 0.02], [0.44, 0.12, 0.44], color),
            part("Brim", BOX, [0, 1.7, 0.24], [0.3, 0.03, 0.2], color)]


def backpack(color, y=1.0):
    return [part("Backpack", BOX, [0, y, -0.36], [0.5, 0.5, 0.24], color),
            part("Flap", BOX, [0, y + 0.2, -0.49], [0.44, 0.14, 0.04], color)]


# name, price, body colour, extra parts, icon hat kind, backpack colour for the icon
SKINS = [
    ("Classic", 0, "#FF5A4E", cap("#FFC93C"), ("cap", "#FFC93C"), None),
    ("Mint", 60, "#3CC8A0", cap("#FFFFFF") + backpack("#FF8A3D"), ("cap", "#FFFFFF"), "#FF8A3D"),
    ("Royal", 200, "#7B4FD6",
     [part("Crown", CYLINDER, [0, 1.8, 0], [0.34, 0.07, 0.34], "#FFD23F"),
      part("Jewel", SPHERE, [0, 1.81, 0.17], [0.08, 0.08, 0.08], "#E63946")] +
     [part(f"Point{i}", CONE, [0.13 * math.cos(a), 1.93, 0.13 * math.sin(a)], [0.1, 0.16, 0.1], "#FFD23F")
      for i, a in enumerate([k * math.pi / 2 for k in range(4)])],
     ("crown", "#FFD23F"), None),
    ("Chef", 400, "#F4F1EA",
     [part("HatBand", CYLINDER, [0, 1.84, 0], [0.36, 0.12, 0.36], "#FFFFFF"),
      part("HatPuff", SPHERE, [0, 2.04, 0], [0.48, 0.3, 0.48], "#FFFFFF"),
      part("Scarf", BOX, [0, 1.2, 0.23], [0.34, 0.1, 0.08], "#E63946")],
     ("chef", "#FFFFFF"), None),
    ("Ranger", 650, "#4E8C3A",
     [part("HatBrim", CYLINDER, [0, 1.74, 0], [0.72, 0.02, 0.72], "#8B5A2B"),
      part("HatTop", CYLINDER, [0, 1.83, 0], [0.36, 0.09, 0.36], "#8B5A2B"),
      part("Bedroll", CYLINDER, [0, 1.33, -0.36], [0.15, 0.27, 0.15], "#C9B27C", rot=[0, 0, 90])] +
     backpack("#6B4226"),
     ("ranger", "#8B5A2B"), "#6B4226"),
    ("NightOwl", 750, "#2B3A67",
     [part("Beanie", SPHERE, [0, 1.68, 0], [0.47, 0.36, 0.47], "#E63946"),
      part("Pompom", SPHERE, [0, 1.9, 0], [0.15, 0.15, 0.15], "#FFFFFF")] + backpack("#FFC93C"),
     ("beanie", "#E63946"), "#FFC93C"),
]

# ---------------------------------------------------------------- icons (PNG, no libraries)


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c + (255,)

    def rect(self, x0, y0, x1, y1, color, r=0):
        c = hex_rgb(color)
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                dx = max(x0 + r - x, 0, x - (x1 - r))
                dy = max(y0 + r - y, 0, y - (y1 - r))
                if dx * dx + dy * dy <= r * r:
                    self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, color):
        c = hex_rgb(color)
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.put(x, y, c)

    def triangle(self, x0, x1, ytop, ybottom, color):
        c = hex_rgb(color)
        for y in range(int(ytop), int(ybottom)):
            f = (y - ytop) / max(ybottom - ytop, 1)
            half = (x1 - x0) / 2 * f
            mid = (x0 + x1) / 2
            for x in range(int(mid - half), int(mid + half) + 1):
                self.put(x, y, c)

    def png(self):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def icon(body, hat, pack):
    s = 160
    c = Canvas(s)
    kind, hat_color = hat
    if pack:
        c.rect(44, 70, 116, 124, pack, r=10)
    c.rect(58, 118, 76, 150, "#2F4E8C", r=6)
    c.rect(84, 118, 102, 150, "#2F4E8C", r=6)
    c.rect(50, 76, 110, 126, body, r=14)
    c.rect(34, 82, 52, 118, body, r=8)
    c.rect(108, 82, 126, 118, body, r=8)
    c.ellipse(80, 56, 26, 26, "#FFD9B8")
    c.ellipse(71, 58, 3, 4, "#20304A")
    c.ellipse(89, 58, 3, 4, "#20304A")
    if kind == "cap":
        c.rect(54, 28, 106, 44, hat_color, r=8)
        c.rect(80, 38, 118, 46, hat_color, r=3)
    elif kind == "crown":
        c.rect(56, 30, 104, 42, hat_color)
        for x in (58, 74, 90):
            c.triangle(x, x + 14, 12, 32, hat_color)
        c.ellipse(80, 36, 5, 5, "#E63946")
    elif kind == "chef":
        c.rect(58, 26, 102, 40, hat_color, r=4)
        c.ellipse(80, 18, 30, 16, hat_color)
        c.rect(62, 78, 98, 88, "#E63946", r=4)
    elif kind == "ranger":
        c.rect(30, 34, 130, 42, hat_color, r=4)
        c.rect(58, 16, 102, 38, hat_color, r=8)
    elif kind == "beanie":
        c.ellipse(80, 40, 28, 18, hat_color)
        c.rect(52, 40, 108, 46, hat_color)
        c.ellipse(80, 20, 8, 8, "#FFFFFF")
    return c.png()


# ---------------------------------------------------------------- data


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def price(count):
    if count == 0:
        return {"type": "Free"}
    return {"type": "CurrencyPrice", "Currency": COINS, "Count": count}


def skins_and_visuals():
    for v in VARIANTS:
        write(CONTENT / f"Assets/Visuals/{v}.json", {"type": "VisualData"})
    write(CONTENT / "Configs/VisualConfig.json", {
        "type": "VisualConfig",
        "_allVisualVatiantsInGame": [f"Assets/Visuals/{v}" for v in VARIANTS],
        "_selectedFromStart": "Assets/Visuals/Day"})
    for name, cost, body, _, hat, pack in SKINS:
        (CONTENT / f"Sprites/Skins/{name}.png").write_bytes(icon(body, hat, pack))
        write(CONTENT / f"Assets/Skins/{name}.json",
              {"type": "SkinData", "Icon": f"Sprites/Skins/{name}", "ShopDefaultPrice": price(cost)})
    write(CONTENT / "Configs/SkinsConfig.json", {
        "type": "SkinsConfig",
        "UnlockFromStartIndex": 0,
        "UnlockSkinForCompleteLevelPercent": 0.25,
        "_skinsInGame": [{"SkinVariantsByVisual": [{"Visual": f"Assets/Visuals/{v}", "Skin": f"Assets/Skins/{s[0]}"}
                                                   for v in VARIANTS]} for s in SKINS]})


def variant(name, skin, children):
    return {"name": name, "components": [{"type": "SkinVariant", "_attachedSkin": f"Assets/Skins/{skin}"}],
            "children": children}


def player():
    path = CONTENT / "Templates/Player.json"
    data = json.loads(path.read_text())
    model = next(c for c in data["children"] if c["name"] == "Model")
    model["children"] = [c for c in model["children"]
                         if c["name"] not in ("Body", "Cap") and not c["name"].startswith("Skin")]
    at = 2  # after the legs
    for name, _, body, parts, _, _ in reversed(SKINS):
        model["children"].insert(at, variant(f"Skin{name}", name,
                                             [part("Body", CAPSULE, [0, 0.95, 0], [0.62, 0.42, 0.5], body)] + parts))
    for arm in ("ArmLeft", "ArmRight"):
        node = next(c for c in model["children"] if c["name"] == arm)
        node["children"] = [variant(f"Sleeve{name}", name, [
            part("Mesh", CAPSULE, [0, 0, 0.28], [0.13, 0.3, 0.13], body, rot=[90, 0, 0])])
            for name, _, body, _, _, _ in SKINS]
    write(path, data)


# ---------------------------------------------------------------- popup templates

INK = "#20304A"
PANEL = "#FFF8EC"


def rect(pos, size, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(color, sprite="Sprites/RoundedRect", sliced=True):
    c = {"type": "Image", "color": color, "sprite": sprite}
    if sliced:
        c["imageType"] = 1
    return c


def text(value, key, size, color=INK, outline=False, align=4):
    t = {"type": "Text", "text": value, "key": key, "fontSize": size, "color": color, "alignment": align}
    if outline:
        t.update({"outlineColor": INK, "outlineWidth": 3})
    return t


def button(path, component, method):
    return {"type": "Button", "targetGraphic": {"ref": path},
            "onClick": [{"target": ".", "component": component, "method": method}]}


def big_button(name, path, component, method, label, key, y, color="#3CC8A0", width=620):
    return node(name, [rect((0, y), (width, 150), (0.5, 0)), image(color), button(path, component, method)], [
        node("Label", [fill(), text(label, key, 60, "#FFFFFF", outline=True)])])


def close_button(component):
    return node("CloseButton", [rect((-40, -40), (110, 110), (1, 1), pivot=(1, 1)), image("#F25C6E"),
                                button("Window/CloseButton", component, "Close")], [
        node("Icon", [rect((0, 0), (60, 60)), image("#FFFFFF", "Sprites/Cross", sliced=False)])])


# Popups keep clear of the joystick's area (the bottom 800 reference pixels, drawn above them).
def popup(name, component, size, y, children):
    return {"name": name, "components": [
        fill(), dict(component, _root={"type": "CanvasGroupRoot", "_canvasGroup": {"ref": "Window"},
                                       "_animationDuration": 0.2})],
        "children": [node("Window", [rect((0, y), size), image(PANEL), {"type": "CanvasGroup", "alpha": 0}],
                          children, active=False)]}


def skins_popup():
    component = {"type": "SkinsPopup", "_selected": {"ref": "Window/Preview"}, "_pagePrefab": "Templates/UI/SkinPage",
                 "_skinsPrefab": "Templates/UI/SkinElement", "_buttonView": {"ref": "Window/BuyButton"},
                 "_pagination": {"ref": "Window/Dots"}, "_pageTogglePrefab": "Templates/UI/PageDot",
                 "_pageParent": {"ref": "Window/Pages/Content"}, "_scrollSnap": {"ref": "Window/Pages"},
                 "_pricePresentor": {"ref": "Window/BuyButton/Price"}, "_skinsCountInPage": 4}
    children = [
        node("Title", [rect((0, -40), (700, 110), (0.5, 1), pivot=(0.5, 1)), text("Skins", "skins.title", 72)]),
        close_button("SkinsPopup"),
        node("Preview", [rect((-60, -165), (250, 250), (0.5, 1), pivot=(0.5, 1)), image("#FFE7B8", "Sprites/Circle", False),
                         {"type": "SkinElement", "_icon": {"ref": "Window/Preview/Icon"}}], [
            node("Icon", [rect((0, 0), (220, 220)), {"type": "Image", "color": "#FFFFFF", "preserveAspect": True}])]),
        node("ThemeButton", [rect((280, -240), (300, 100), (0.5, 1), pivot=(0.5, 1)), image("#5BC0EB"),
                             button("Window/ThemeButton", "SkinsPopup", "NextVisual")], [
            node("Label", [fill(), text("Day / Evening", "skins.theme", 38, "#FFFFFF", outline=True)])]),
        # The clear image takes the finger wherever it lands on the pages, between the cards too, so a
        # swipe there turns the page.
        node("Pages", [rect((0, 430), (860, 260), (0.5, 0)), {"type": "Image", "color": "#FFFFFF00"},
                       {"type": "ScrollSnap", "pageIndicator": {"ref": "Window/Dots"}},
                       {"type": "SelectionContext"}], [
            node("Content", [fill()])]),
        node("Dots", [rect((0, 280), (400, 40), (0.5, 0)),
                      {"type": "PageIndicator", "activeColor": "#20304A", "inactiveColor": "#20304A55", "spacing": 22}]),
        node("BuyButton", [rect((0, 140), (620, 140), (0.5, 0)), image("#3CC8A0"), button("Window/BuyButton", "SkinsPopup", "BuyButton"),
                           {"type": "SkinSelectionButtonPresentor", "_text": {"ref": "Window/BuyButton/Label"},
                            "_price": {"ref": "Window/BuyButton/Price"}}], [
            node("Label", [fill(), text("Select", "skins.select", 58, "#FFFFFF", outline=True)]),
            node("Price", [fill(), {"type": "PricePresentor", "_visualizers": [{"ref": "Window/BuyButton/Price/Coins"}]}], [
                node("Coins", [fill(), {"type": "CurrencyPriceVisualizer", "_text": {"ref": "Window/BuyButton/Price/Coins/Count"},
                                        "_textFormat": "{0}", "_icon": {"ref": "Window/BuyButton/Price/Coins/Icon"},
                                        "_canBuyColor": "#FFFFFF", "_cannotBuyColor": "#FFD0D0"}], [
                    node("Icon", [rect((-110, 0), (90, 90)), {"type": "Image", "color": "#FFFFFF", "sprite": "Sprites/Coin"}]),
                    node("Count", [rect((50, 0), (260, 120)), text("0", "", 64, "#FFFFFF", outline=True, align=3)])])])]),
    ]
    return popup("SkinsPopup", component, (960, 1000), 350, children)


def skin_templates():
    write(CONTENT / "Templates/UI/SkinPage.json", node("SkinPage", [
        fill(), {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": 4, "childControlWidth": False,
                 "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}]))
    write(CONTENT / "Templates/UI/SkinElement.json", node("SkinElement", [
        rect((0, 0), (190, 250)), image("#FFFFFF"),
        {"type": "SelectionItem"}, button(".", "SelectionItem", "Select"),
        {"type": "SkinElement", "_icon": {"ref": "Icon"}, "_selection": {"ref": "."}, "_background": {"ref": "."},
         "_caption": {"ref": "Caption"}, "_normalColor": "#FFFFFF", "_chosenColor": "#FFD36B"}], [
        node("Icon", [rect((0, 22), (160, 160)), {"type": "Image", "color": "#FFFFFF", "preserveAspect": True}]),
        node("Caption", [rect((0, 26), (180, 50), (0.5, 0)), text("", "", 40, "#C27A00")])]))
    write(CONTENT / "Templates/UI/PageDot.json", node("PageDot", [
        rect((0, 0), (28, 28)), {"type": "Image", "color": "#20304A", "sprite": "Sprites/Circle"}]))


def daily_popup():
    days = []
    for i in range(7):
        col, row = (i % 4, i // 4) if i < 4 else ((i - 4) % 3, 1)
        x = -330 + col * 220 if i < 4 else -220 + col * 220
        y = -175 - row * 290
        base = f"Window/Days/Day{i + 1}"
        days.append(node(f"Day{i + 1}", [rect((x, y), (200, 270), (0.5, 1), pivot=(0.5, 1)), image("#FFFFFF"),
                                         {"type": "DailyRewardView", "_dayText": {"ref": f"{base}/DayText"},
                                          "_header": {"ref": f"{base}/Header"}, "_icon": {"ref": f"{base}/Icon"},
                                          "_earnedToggle": {"ref": f"{base}/Earned"}}], [
            node("DayText", [rect((0, -14), (190, 50), (0.5, 1), pivot=(0.5, 1)), text(f"Day {i + 1}", "", 38)]),
            node("Icon", [rect((0, 10), (110, 110)), {"type": "Image", "color": "#FFFFFF", "preserveAspect": True}]),
            node("Header", [rect((0, 18), (196, 50), (0.5, 0), pivot=(0.5, 0)), text("", "", 34, "#C27A00")]),
            node("Earned", [fill(), image("#3CC8A0CC")], [
                node("Check", [rect((0, 0), (110, 110)), image("#FFFFFF", "Sprites/Check", sliced=False)])])]))
    component = {"type": "StickyFactorPopup", "_dailyRewardViews": [{"ref": f"Window/Days/Day{i + 1}"} for i in range(7)],
                 "_collectText": {"ref": "Window/CollectButton/Label"}, "_collectTextBg": {"ref": "Window/CollectButton"},
                 "_canCollectColor": "#FFB800", "_collectedColor": "#3CC8A0"}
    children = [
        node("Title", [rect((0, -40), (700, 110), (0.5, 1), pivot=(0.5, 1)), text("Daily reward", "daily.title", 68)]),
        close_button("StickyFactorPopup"),
        node("Days", [fill()], days),
        big_button("CollectButton", "Window/CollectButton", "StickyFactorPopup", "CollectButton", "Collect!",
                   "daily.collect", 120, color="#FFB800"),
    ]
    return popup("StickyFactorPopup", component, (960, 1000), 350, children)


def main():
    skins_and_visuals()
    player()
    skin_templates()
    write(CONTENT / "Templates/Popups/SkinsPopup.json", skins_popup())
    write(CONTENT / "Templates/Popups/StickyFactorPopup.json", daily_popup())


if __name__ == "__main__":
    main()
