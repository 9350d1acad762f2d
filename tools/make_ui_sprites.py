#!/usr/bin/env python3
"""Draws the interface sprites (icons, gauge, panels and buttons) from vector shapes.

Run from anywhere: python3 tools/make_ui_sprites.py
Writes content/ui/sprites/<name>.png. Buttons, panels, tiles, counters and bars are drawn at the size
each window draws them (the size is in the name, e.g. button_green_760x170.png): the tool reads every
such name the interface files under content/ reference, so a window that names a new size gets its
sprite on the next run and nothing is stretched. Every shape is a signed distance field in the sprite's own
pixel space, so edges come out anti-aliased at any size; colours come from PALETTE, which
content/ui/README.md lists for the windows too. Standard library only.
"""
import glob
import json
import math
import os
import re
import struct
import zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(CONTENT, "ui", "sprites")

# One palette for every window (content/ui/README.md).
PALETTE = {
    "ink": "#1E1B2E",       # outlines, dark text on light panels
    "white": "#FFFFFF",
    "gold": "#F2A900",      # coins, the coins button
    "gold_light": "#FFD24A",
    "gold_dark": "#B87800",
    "purple": "#7B4FE0",    # skins
    "purple_dark": "#5533B0",
    "green": "#2FB864",     # play, confirm, check
    "green_dark": "#1E8A48",
    "red": "#E5484D",       # close, ads
    "red_dark": "#A82A2E",
    "blue": "#3A8DFF",      # secondary actions
    "blue_dark": "#1F5FC0",
    "panel": "#2A2540",     # window panels
    "panel_edge": "#4A4270",
    "fever": "#FF5A36",     # the fever gauge's fill, the heaved-cell colour
    "fever_light": "#FFB02E",
    "steel": "#A9B2C3",     # keys, locks
    "steel_dark": "#6C7689",
    "slate": "#3A4150",     # an inactive tile, the off switch
    "slate_dark": "#262B37",
}


def rgba(name, alpha=255):
    text = PALETTE.get(name, name).lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)


# ---- signed distances (negative inside) ----

def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def d_box(x, y, cx, cy, hw, hh, r=0.0):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def d_segment(x, y, ax, ay, bx, by, r):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * h, py - vy * h) - r


def d_polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, d_segment(x, y, ax, ay, bx, by, 0.0))
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def d_ring(x, y, cx, cy, r, w):
    return abs(math.hypot(x - cx, y - cy) - r) - w


def union(*ds):
    return min(ds)


def subtract(a, b):
    return max(a, -b)


# ---- raster ----

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, sdf, color, feather=1.0):
        """Composites colour over the canvas where sdf(x, y) < 0, edges smoothed over `feather` pixels.
        colour is an RGBA tuple or a function of x giving one (a horizontal gradient)."""
        shade = color if callable(color) else (lambda x: color)
        for j in range(self.h):
            y = j + 0.5
            for i in range(self.w):
                d = sdf(i + 0.5, y)
                if d > feather:
                    continue
                r, g, b, a = (c / 255.0 for c in shade(i + 0.5))
                cov = min(1.0, max(0.0, 0.5 - d / feather)) * a
                if cov <= 0.0:
                    continue
                p = self.px[j * self.w + i]
                out_a = cov + p[3] * (1.0 - cov)
                for k, c in enumerate((r, g, b)):
                    p[k] = (c * cov + p[k] * p[3] * (1.0 - cov)) / out_a if out_a > 0 else 0.0
                p[3] = out_a

    def save(self, name):
        raw = bytearray()
        for j in range(self.h):
            raw.append(0)
            for i in range(self.w):
                p = self.px[j * self.w + i]
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)


S = 128  # icon size; shapes below are written on a 128 grid
SHADOW = (0, 0, 0, 70)


def icon(name, layers):
    """layers: (sdf, colour) pairs, back to front. A soft drop shadow under the first keeps icons legible
    on light and dark panels alike."""
    c = Canvas(S, S)
    first = layers[0][0]
    c.fill(lambda x, y: first(x, y - 4), SHADOW, feather=4.0)
    for sdf, colour in layers:
        c.fill(sdf, colour)
    c.save(name)


def gear():
    def shape(x, y):
        dx, dy = x - 64, y - 64
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        # Eight teeth: the outer radius steps between 42 and 54 with rounded flanks.
        t = 0.5 + 0.5 * math.cos(a * 8)
        outer = 42 + 12 * min(1.0, max(0.0, (t - 0.35) * 3.0))
        return subtract(r - outer, d_circle(x, y, 64, 64, 17))
    icon("gear", [(shape, rgba("white"))])


def skins():
    # A shirt: body, sleeves and a collar notch.
    def shirt(x, y):
        body = d_box(x, y, 64, 76, 28, 34, 6)
        sleeves = d_polygon(x, y, [(22, 40), (46, 26), (82, 26), (106, 40), (116, 66), (96, 74), (86, 56), (42, 56), (32, 74), (12, 66)])
        collar = d_circle(x, y, 64, 24, 12)
        return subtract(union(body, sleeves), collar)
    icon("skins", [
        (shirt, rgba("white")),
        (lambda x, y: d_box(x, y, 64, 80, 28, 6, 0) if d_box(x, y, 64, 76, 28, 34, 6) < 0 else 1e9, rgba("purple")),
    ])


def close():
    def x_shape(x, y):
        return union(d_segment(x, y, 38, 38, 90, 90, 10), d_segment(x, y, 90, 38, 38, 90, 10))
    icon("close", [
        (lambda x, y: d_circle(x, y, 64, 64, 56), rgba("red_dark")),
        (lambda x, y: d_circle(x, y, 64, 61, 53), rgba("red")),
        (lambda x, y: x_shape(x, y - 3), rgba("white")),
    ])


def play():
    tri = [(46, 30), (98, 61), (46, 92)]
    icon("play", [
        (lambda x, y: d_circle(x, y, 64, 64, 56), rgba("green_dark")),
        (lambda x, y: d_circle(x, y, 64, 61, 53), rgba("green")),
        (lambda x, y: d_polygon(x, y, tri) - 4, rgba("white")),
    ])


def ad_badge():
    # A rounded tag with a play mark: "watch a video" without words, so it needs no translation.
    tri = [(52, 44), (84, 64), (52, 84)]
    icon("ad_badge", [
        (lambda x, y: d_box(x, y, 64, 66, 54, 40, 16), rgba("red_dark")),
        (lambda x, y: d_box(x, y, 64, 63, 52, 38, 14), rgba("red")),
        (lambda x, y: d_polygon(x, y, tri) - 3, rgba("white")),
    ])


def lock():
    def shackle(x, y):
        d = d_ring(x, y, 64, 52, 24, 7)
        return d if y < 60 else max(d, min(abs(x - 40) - 7, abs(x - 88) - 7))
    icon("lock", [
        (lambda x, y: union(shackle(x, y), d_box(x, y, 64, 82, 38, 30, 8)), rgba("steel_dark")),
        (lambda x, y: d_box(x, y, 64, 80, 35, 27, 7), rgba("steel")),
        (lambda x, y: union(d_circle(x, y, 64, 74, 8), d_box(x, y, 64, 88, 4, 12, 2)), rgba("ink")),
    ])


def check():
    def tick(x, y):
        return union(d_segment(x, y, 34, 66, 56, 88, 10), d_segment(x, y, 56, 88, 96, 42, 10))
    icon("check", [
        (lambda x, y: d_circle(x, y, 64, 64, 56), rgba("green_dark")),
        (lambda x, y: d_circle(x, y, 64, 61, 53), rgba("green")),
        (lambda x, y: tick(x, y - 2), rgba("white")),
    ])


def fever_gauge():
    w, h = 512, 64
    frame = Canvas(w, h)
    frame.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 30), rgba("ink"))
    frame.fill(lambda x, y: subtract(d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 30),
                                     d_box(x, y, w / 2, h / 2, w / 2 - 10, h / 2 - 10, 22)), rgba("white"))
    frame.save("fever_frame")
    fill = Canvas(w, h)
    # Left to right from amber to the heaved-cell red; a highlight band reads as a glossy tube.
    a, b = rgba("fever_light"), rgba("fever")
    def colour(x):
        t = x / w
        return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3)) + (255,)
    fill.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 10, h / 2 - 10, 22), colour)
    fill.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - 10, w / 2 - 26, 5, 5), rgba("white", 90))
    fill.save("fever_fill")


def panel():
    w, h = 256, 256
    c = Canvas(w, h)
    c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 + 4, w / 2 - 6, h / 2 - 8, 32), SHADOW, feather=6.0)
    c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 6, h / 2 - 8, 32), rgba("panel_edge"))
    c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 12, h / 2 - 14, 26), rgba("panel"))
    c.save("panel")


def button(name, face, edge, pressed):
    """A 440x150 button (the main screen's button size, so it draws unstretched). Released: the face sits
    on a darker lip. Pressed: the face drops onto the lip and darkens a little."""
    w, h = 440, 150
    c = Canvas(w, h)
    lip = 10
    drop = lip - 2 if pressed else 0
    c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 + lip / 2, w / 2 - 6, h / 2 - 6 - lip / 2, 34), rgba(edge))
    face_colour = rgba(face)
    if pressed:
        face_colour = tuple(int(v * 0.88) for v in face_colour[:3]) + (255,)
    c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - lip / 2 + drop, w / 2 - 6, h / 2 - 6 - lip / 2, 34), face_colour)
    c.fill(lambda x, y: d_box(x, y, w / 2, 30 + drop, w / 2 - 40, 7, 7), rgba("white", 60 if pressed else 90))
    c.save(name + ("_pressed" if pressed else ""))


def round_button(name, face, edge, pressed):
    """The settings button's 130x130 round face, released and pressed."""
    c = Canvas(S, S)
    drop = 5 if pressed else 0
    c.fill(lambda x, y: d_circle(x, y, 64, 68, 58), rgba(edge))
    face_colour = rgba(face)
    if pressed:
        face_colour = tuple(int(v * 0.88) for v in face_colour[:3]) + (face_colour[3],)
    c.fill(lambda x, y: d_circle(x, y, 64, 62 + drop, 56), face_colour)
    c.save(name + ("_pressed" if pressed else ""))


def scaled(colour, k):
    return tuple(int(v * k) for v in colour[:3]) + (colour[3],)


def sized_button(face, w, h, pressed):
    """A button drawn at its window's size: the face on a darker lip; pressed, the face drops onto the lip
    and darkens by an eighth. "ghost" is the quiet secondary button (NO, THANKS): a see-through face with
    a light rim, so it never competes with the main action."""
    c = Canvas(w, h)
    lip = max(6, round(h * 0.07))
    radius = min(34, h * 0.3)
    drop = lip - 2 if pressed else 0
    hw, hh = w / 2 - 4, h / 2 - 4 - lip / 2
    if face == "ghost":
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 + lip / 2, hw, hh, radius), rgba("ink", 110))
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - lip / 2 + drop, hw, hh, radius), rgba("white", 150))
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - lip / 2 + drop, hw - 4, hh - 4, radius - 4),
               rgba("slate", 255 if pressed else 235))
    else:
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 + lip / 2, hw, hh, radius), rgba(face + "_dark"))
        colour = scaled(rgba(face), 0.88) if pressed else rgba(face)
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - lip / 2 + drop, hw, hh, radius), colour)
        # A thin gloss line along the top edge: high enough to stay clear of a two-line label.
        gloss = max(2.5, h * 0.022)
        c.fill(lambda x, y: d_box(x, y, w / 2, 4 + gloss * 3 + drop, hw - radius, gloss, gloss),
               rgba("white", 50 if pressed else 80))
    return c


def sized_panel(kind, w, h):
    """Rounded surfaces at their window's size: panel (a window), tile (a day of the daily rewards, dark
    or gold when it is today's), chip (a HUD counter's see-through backing), bar / barfill (the level
    progress bar's track and its fill)."""
    c = Canvas(w, h)
    if kind == "panel":
        radius = min(44, h * 0.25)
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, radius), rgba("panel_edge"))
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 8, h / 2 - 8, radius - 6), rgba("panel"))
    elif kind in ("tiledark", "tilegold"):
        face, edge = ("slate", "slate_dark") if kind == "tiledark" else ("gold", "gold_dark")
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 26), rgba(edge))
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - 3, w / 2 - 6, h / 2 - 7, 22), rgba(face))
    elif kind == "chip":
        # Nearly opaque: bots running behind a see-through counter read as part of it.
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), rgba("ink", 250))
        c.fill(lambda x, y: subtract(d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2),
                                     d_box(x, y, w / 2, h / 2, w / 2 - 5, h / 2 - 5, h / 2 - 5)), rgba("white", 90))
    elif kind == "bar":
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1), rgba("ink", 170))
        c.fill(lambda x, y: subtract(d_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1),
                                     d_box(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, h / 2 - 4)), rgba("white", 90))
    elif kind == "barfill":
        a, b = rgba("gold"), rgba("gold_light")
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, h / 2 - 4),
               lambda x: tuple(int(a[k] + (b[k] - a[k]) * x / w) for k in range(3)) + (255,))
        c.fill(lambda x, y: d_box(x, y, w / 2, h * 0.32, w / 2 - h / 2, h * 0.08, h * 0.08), rgba("white", 110))
    elif kind in ("switchon", "switchoff"):
        face = "green" if kind == "switchon" else "slate"
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), rgba(face + "_dark"))
        c.fill(lambda x, y: d_box(x, y, w / 2, h / 2 - 2, w / 2 - 6, h / 2 - 7, h / 2 - 7), rgba(face))
    else:
        raise SystemExit("unknown sized sprite kind: " + kind)
    return c


SIZED = re.compile(r"ui/sprites/(button_(gold|purple|green|blue|ghost)|panel|tiledark|tilegold|chip|bar|barfill|"
                   r"switchon|switchoff)_(\d+)x(\d+)(_pressed)?\.png")


def referenced_sizes():
    """Every sized sprite name the interface files reference, as (file name, drawing function)."""
    names = {}
    for path in sorted(glob.glob(os.path.join(CONTENT, "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in SIZED.finditer(text):
            kind, face, w, h, pressed = m.group(1), m.group(2), int(m.group(3)), int(m.group(4)), m.group(5)
            name = m.group(0)[len("ui/sprites/"):-len(".png")]
            if face:
                names[name] = (lambda f=face, w=w, h=h, p=bool(pressed): sized_button(f, w, h, p))
            else:
                names[name] = (lambda k=kind, w=w, h=h: sized_panel(k, w, h))
    return names


def key_empty():
    """An empty key slot: the key's outline, dim, so three slots read as "keys to collect"."""
    def shape(x, y):
        bow = d_ring(x, y, 40, 44, 22, 9)
        shaft = d_segment(x, y, 54, 58, 104, 104, 8)
        bit1 = d_segment(x, y, 86, 88, 74, 100, 7)
        bit2 = d_segment(x, y, 98, 100, 88, 110, 6)
        return union(bow, shaft, bit1, bit2)
    c = Canvas(S, S)
    c.fill(shape, rgba("ink", 150))
    c.fill(lambda x, y: subtract(shape(x, y), shape(x, y) + 4), rgba("white", 90))
    c.save("key_empty")


def stage_dots():
    """The level progress stages: a lit gold dot and an unlit hollow one."""
    c = Canvas(S, S)
    c.fill(lambda x, y: d_circle(x, y, 64, 64, 60), rgba("ink", 150))
    c.fill(lambda x, y: d_ring(x, y, 64, 64, 52, 5), rgba("white", 120))
    c.save("dot_unlit")
    c = Canvas(S, S)
    c.fill(lambda x, y: d_circle(x, y, 64, 66, 60), rgba("gold_dark"))
    c.fill(lambda x, y: d_circle(x, y, 64, 62, 56), rgba("gold"))
    c.fill(lambda x, y: d_circle(x, y, 64, 62, 36), rgba("gold_light"))
    c.fill(lambda x, y: d_circle(x, y, 50, 46, 10), rgba("white", 170))
    c.save("dot_lit")


def knob():
    """A switch's handle: a white knob with a soft shadow."""
    c = Canvas(S, S)
    c.fill(lambda x, y: d_circle(x, y, 64, 68, 56), SHADOW, feather=5.0)
    c.fill(lambda x, y: d_circle(x, y, 64, 62, 54), rgba("white"))
    c.fill(lambda x, y: d_ring(x, y, 64, 62, 50, 2), rgba("steel", 120))
    c.save("knob")


def fever_round():
    """The round fever gauge: a dark back with a rim, the ring its outer fill sweeps (amber to red round
    the turn) and the golden core of its inner fill. Radial fills cut these pictures, so the ring keeps
    its hole and the core its shine at every amount."""
    n = 256
    c = Canvas(n, n)
    c.fill(lambda x, y: d_circle(x, y, n / 2, n / 2, n / 2 - 2), rgba("ink", 210))
    c.fill(lambda x, y: d_ring(x, y, n / 2, n / 2, n / 2 - 5, 3), rgba("white", 120))
    c.save("fever_back")
    c = Canvas(n, n)
    a, b = rgba("fever_light"), rgba("fever")
    def around(x):
        t = x / n
        return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3)) + (255,)
    c.fill(lambda x, y: d_ring(x, y, n / 2, n / 2, n / 2 - 20, 14), around)
    c.fill(lambda x, y: d_ring(x, y, n / 2, n / 2, n / 2 - 14, 3), rgba("white", 90))
    c.save("fever_ring")
    c = Canvas(n, n)
    c.fill(lambda x, y: d_circle(x, y, n / 2, n / 2, n / 2 - 2), rgba("gold"))
    c.fill(lambda x, y: d_circle(x, y, n / 2, n / 2 - 6, n / 2 - 20), rgba("gold_light"))
    c.fill(lambda x, y: d_circle(x, y, n * 0.36, n * 0.34, n * 0.1), rgba("white", 150))
    c.save("fever_core")


def joystick():
    """The floating joystick: a thin ring with a faint inside for its base and a solid knob, so the ring
    frames the fighter it steers instead of covering it."""
    n = 256
    c = Canvas(n, n)
    c.fill(lambda x, y: d_circle(x, y, n / 2, n / 2, n / 2 - 4), rgba("white", 28))
    c.fill(lambda x, y: d_ring(x, y, n / 2, n / 2, n / 2 - 8, 5), rgba("ink", 120))
    c.fill(lambda x, y: d_ring(x, y, n / 2, n / 2, n / 2 - 8, 3), rgba("white", 200))
    c.save("joystick_ring")
    c = Canvas(S, S)
    c.fill(lambda x, y: d_circle(x, y, 64, 68, 56), SHADOW, feather=5.0)
    c.fill(lambda x, y: d_circle(x, y, 64, 64, 54), rgba("white", 235))
    c.fill(lambda x, y: d_ring(x, y, 64, 64, 50, 3), rgba("steel", 200))
    c.fill(lambda x, y: d_circle(x, y, 52, 50, 14), rgba("white", 255))
    c.save("joystick_knob")


def main():
    os.makedirs(OUT, exist_ok=True)
    # coin and key are drawn by tools/make_art.py (shaded SVG art)
    for draw in (gear, skins, close, play, ad_badge, lock, check, fever_gauge, panel, key_empty,
                 stage_dots, knob, fever_round, joystick):
        draw()
    for name, draw in referenced_sizes().items():
        draw().save(name)
    for name, face, edge in (("button_gold", "gold", "gold_dark"), ("button_purple", "purple", "purple_dark"),
                             ("button_green", "green", "green_dark"), ("button_blue", "blue", "blue_dark")):
        for pressed in (False, True):
            button(name, face, edge, pressed)
    for pressed in (False, True):
        round_button("button_round", "panel", "ink", pressed)


if __name__ == "__main__":
    main()
