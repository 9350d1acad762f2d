#!/usr/bin/env python3
"""Draws the skin icons of the customize window from each skin's appearance (colours and headgear).

Run from the repository root: python3 tools/make_skin_icons.py
Writes content/skins/icons/skin_<id>.png (unlocked) and skin_<id>_locked.png (a dark silhouette) for
every skin in content/skins/skins_catalogue.json. Standard library only.
"""
import json
import math
import os
import struct
import zlib

SIZE = 128
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "skins")


def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(sum(pixels[y * SIZE:(y + 1) * SIZE], ())) for y in range(SIZE))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def draw(look, locked):
    primary = rgb(look.get("PrimaryColor", "#3D7BE0"))
    secondary = rgb(look.get("SecondaryColor", "#2B2B2B"))
    skin = rgb(look.get("SkinColor", "#E8B58E"))
    accent = rgb(look.get("AccentColor", "#FFFFFF"))
    headgear = look.get("Headgear", "None")
    scale = look.get("BodyScale", [1, 1, 1])
    wide = max(0.7, min(1.4, scale[0]))
    tall = max(0.7, min(1.4, scale[1]))
    px = [(0, 0, 0, 0)] * (SIZE * SIZE)

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y * SIZE + x] = (0, 0, 0, 255) if locked and c[3] else c

    cx = SIZE / 2
    for y in range(SIZE):
        for x in range(SIZE):
            # Round tile behind the figure.
            if (x - cx) ** 2 + (y - cx) ** 2 <= (SIZE * 0.48) ** 2:
                put(x, y, (60, 70, 110, 255) if not locked else (0, 0, 0, 0))
            # Legs, body, arms, head.
            body_w = 22 * wide
            if abs(x - cx) <= body_w and 58 <= y <= 58 + 36 * tall:
                put(x, y, primary + (255,))
            if (abs(x - (cx - 9 * wide)) <= 6 or abs(x - (cx + 9 * wide)) <= 6) and 58 + 36 * tall < y <= 112:
                put(x, y, secondary + (255,))
            if abs(x - cx) > body_w and abs(x - cx) <= body_w + 8 and 60 <= y <= 88:
                put(x, y, skin + (255,))
            if (x - cx) ** 2 + (y - 40) ** 2 <= 16 ** 2:
                put(x, y, skin + (255,))
            # Headgear in the accent colour.
            if headgear == "Cap" and 22 <= y <= 32 and abs(x - cx) <= 17 + (8 if y > 28 and x > cx else 0):
                put(x, y, accent + (255,))
            elif headgear == "Helmet" and (x - cx) ** 2 + (y - 36) ** 2 <= 18 ** 2 and y <= 38:
                put(x, y, accent + (255,))
            elif headgear == "Horns" and any(abs(x - hx) + (y - 12) * 0.5 <= 5 and 10 <= y <= 28 for hx in (cx - 12, cx + 12)):
                put(x, y, accent + (255,))
            elif headgear == "Crown" and 14 <= y <= 26 and abs(x - cx) <= 15 and (y >= 20 or int(x - cx) % 10 < 4):
                put(x, y, accent + (255,))
            elif headgear == "Mohawk" and abs(x - cx) <= 4 and 12 <= y <= 28:
                put(x, y, accent + (255,))
            elif headgear == "TopHat" and ((abs(x - cx) <= 12 and 6 <= y <= 26) or (abs(x - cx) <= 20 and 24 <= y <= 28)):
                put(x, y, accent + (255,))
    return px


def main():
    catalogue = json.load(open(os.path.join(ROOT, "skins_catalogue.json")))
    entries = catalogue["Skins"] if isinstance(catalogue, dict) and "Skins" in catalogue else catalogue
    os.makedirs(os.path.join(ROOT, "icons"), exist_ok=True)
    for entry in entries:
        sid = entry["Index"]
        skin_file = os.path.join(ROOT, "skin_%d.json" % sid)
        look = {}
        if os.path.exists(skin_file):
            for comp in json.load(open(skin_file)).get("components", []):
                if comp.get("type") == "SkinAppearance":
                    look = comp
        write_png(os.path.join(ROOT, "icons", "skin_%d.png" % sid), draw(look, False))
        write_png(os.path.join(ROOT, "icons", "skin_%d_locked.png" % sid), draw(look, True))
        print("skin", sid)


if __name__ == "__main__":
    main()
