#!/usr/bin/env python3
"""Draws the game's rendered-looking interface art as SVG and rasterises it with rsvg-convert.

Each picture is an SVG source written to tools/art/<name>.svg (committed, so it can be edited by hand
or opened in any vector editor) and rendered to content/ui/sprites/<name>.png at the size the
interface draws it, so nothing is scaled on screen. The shapes take their colours from the palette in
content/ui/README.md; light comes from the top left, with a soft shadow under each object.

  coin, key          128 x 128   the currency icons (HUD, buttons, windows)
  chest              440 x 360   the ads chest, closed
  rays               640 x 640   the burst of light behind a chest's reward
  sparkle             64 x 64    a glint of the chest's burst (tinted by the interface)
  gift               260 x 260   a prize machine box (face and pressed face)
  arrow_left/right   128 x 128   the skins window's page arrows
  lock_badge         128 x 128   a padlock on a colour swatch
  chevron_down        64 x 64    a drop-down's arrow (the developer panel)
  hand               180 x 180   the tutorial's hand (and the finger-following hand helper's)

Needs: librsvg2-bin (rsvg-convert). Usage: python3 tools/make_art.py [--only NAME]
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SRC = os.path.join(HERE, "art")
OUT = os.path.join(ROOT, "content", "ui", "sprites")

INK = "#1E1B2E"
GOLD, GOLD_LIGHT, GOLD_DARK = "#F2A900", "#FFD24A", "#B87800"
PURPLE, PURPLE_DARK = "#7B4FE0", "#5533B0"
RED, RED_DARK = "#E5484D", "#A82A2E"
STEEL, STEEL_DARK = "#A9B2C3", "#6C7689"
WOOD, WOOD_DARK, WOOD_LIGHT = "#9A5B2C", "#5E3417", "#C07A3E"


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>\n%s\n<filter id="shadow" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur stdDeviation="%.1f"/></filter>\n</defs>\n%s\n</svg>\n') % (w, h, w, h, defs, w / 60.0, body)


def gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, x1, y1, x2, y2, s)


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>' % (
        gid, cx, cy, r, fx if fx is not None else cx, fy if fy is not None else cy, s)


def coin():
    defs = (gradient("face", [(0, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DARK)], 0.2, 0, 0.8, 1) +
            gradient("rim", [(0, "#FFE58A"), (1, "#9A6400")], 0, 0, 1, 1) +
            gradient("inner", [(0, GOLD_DARK), (1, GOLD_LIGHT)], 0, 0, 0, 1))
    star = "M64,38 L71.6,55 L90,56.5 L76,68.6 L80.5,86.5 L64,77 L47.5,86.5 L52,68.6 L38,56.5 L56.4,55 Z"
    body = ('<ellipse cx="64" cy="112" rx="40" ry="8" fill="#000" opacity="0.28" filter="url(#shadow)"/>'
            '<circle cx="64" cy="62" r="54" fill="url(#rim)"/>'
            '<circle cx="64" cy="62" r="46" fill="url(#face)"/>'
            '<circle cx="64" cy="62" r="38" fill="none" stroke="url(#inner)" stroke-width="4"/>'
            '<path d="%s" fill="%s" transform="translate(1.5,2)" opacity="0.55"/>'
            '<path d="%s" fill="#FFF3C4"/>'
            '<path d="M26,44 A42,42 0 0 1 60,18" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" '
            'opacity="0.7"/>') % (star, GOLD_DARK, star)
    return svg(128, 128, body, defs)


def key():
    defs = (gradient("metal", [(0, "#FFE58A"), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 1, 1))
    body = ('<ellipse cx="64" cy="114" rx="44" ry="7" fill="#000" opacity="0.25" filter="url(#shadow)"/>'
            '<g transform="rotate(-40 64 64)">'
            '<rect x="52" y="44" width="66" height="16" rx="6" fill="%s"/>'
            '<rect x="92" y="56" width="12" height="22" rx="3" fill="%s"/>'
            '<rect x="108" y="56" width="10" height="16" rx="3" fill="%s"/>'
            '<rect x="52" y="44" width="66" height="12" rx="6" fill="url(#metal)"/>'
            '<rect x="92" y="54" width="10" height="20" rx="3" fill="url(#metal)"/>'
            '<rect x="108" y="54" width="8" height="14" rx="3" fill="url(#metal)"/>'
            '<circle cx="38" cy="54" r="28" fill="%s"/>'
            '<circle cx="38" cy="52" r="27" fill="url(#metal)"/>'
            '<circle cx="38" cy="52" r="12" fill="%s"/>'
            '<circle cx="38" cy="52" r="9" fill="#2A2540"/>'
            '<path d="M20,40 A22,22 0 0 1 44,28" fill="none" stroke="#FFF" stroke-width="5" stroke-linecap="round" '
            'opacity="0.75"/>'
            '<rect x="60" y="46" width="50" height="3" rx="1.5" fill="#FFF" opacity="0.6"/>'
            '</g>') % (GOLD_DARK, GOLD_DARK, GOLD_DARK, GOLD_DARK, GOLD_DARK)
    return svg(128, 128, body, defs)


def chest():
    defs = (gradient("wood", [(0, WOOD_LIGHT), (0.5, WOOD), (1, WOOD_DARK)]) +
            gradient("lid", [(0, "#D18A4A"), (0.6, WOOD), (1, WOOD_DARK)]) +
            gradient("band", [(0, "#FFE58A"), (0.5, GOLD), (1, GOLD_DARK)]) +
            gradient("inside", [(0, "#3B1E0C"), (1, "#1E0E05")]))
    planks = "".join('<line x1="%d" y1="176" x2="%d" y2="318" stroke="%s" stroke-width="3" opacity="0.5"/>' % (
        x, x, WOOD_DARK) for x in (110, 170, 270, 330))
    lid_planks = "".join('<path d="M%d,70 L%d,168" stroke="%s" stroke-width="3" opacity="0.45" fill="none"/>' % (
        x, x, WOOD_DARK) for x in (120, 180, 260, 320))
    body = ('<ellipse cx="220" cy="336" rx="190" ry="16" fill="#000" opacity="0.35" filter="url(#shadow)"/>'
            # the box
            '<rect x="40" y="168" width="360" height="156" rx="14" fill="%s"/>'
            '<rect x="46" y="172" width="348" height="146" rx="10" fill="url(#wood)"/>%s'
            # the lid, a rounded top
            '<path d="M34,172 L34,110 Q34,56 110,56 L330,56 Q406,56 406,110 L406,172 Z" fill="%s"/>'
            '<path d="M42,166 L42,112 Q42,64 112,64 L328,64 Q398,64 398,112 L398,166 Z" fill="url(#lid)"/>%s'
            '<path d="M70,82 Q90,68 140,68 L300,68" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
            'fill="none" opacity="0.35"/>'
            # gold bands and corners
            '<rect x="34" y="160" width="372" height="22" rx="6" fill="url(#band)" stroke="%s" stroke-width="3"/>'
            '<rect x="82" y="56" width="30" height="268" rx="5" fill="url(#band)" stroke="%s" stroke-width="3"/>'
            '<rect x="328" y="56" width="30" height="268" rx="5" fill="url(#band)" stroke="%s" stroke-width="3"/>'
            '<rect x="40" y="296" width="360" height="24" rx="8" fill="url(#band)" stroke="%s" stroke-width="3"/>'
            # rivets
            + "".join('<circle cx="%d" cy="%d" r="5" fill="#FFF3C4" stroke="%s" stroke-width="2"/>' % (
                x, y, GOLD_DARK) for x in (97, 343) for y in (80, 130, 230, 280)) +
            # the lock plate with its keyhole
            '<rect x="186" y="140" width="68" height="84" rx="14" fill="url(#band)" stroke="%s" stroke-width="4"/>'
            '<circle cx="220" cy="172" r="11" fill="%s"/>'
            '<path d="M214,176 L226,176 L230,202 L210,202 Z" fill="%s"/>'
            '<path d="M196,150 Q204,144 220,144" stroke="#FFF" stroke-width="4" fill="none" stroke-linecap="round" '
            'opacity="0.7"/>') % (
        INK, planks, INK, lid_planks, GOLD_DARK, GOLD_DARK, GOLD_DARK, GOLD_DARK, GOLD_DARK, INK, INK)
    return svg(440, 360, body, defs)


def rays():
    n, cx = 16, 320
    import math
    wedges = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.9
        wedges.append('<path d="M%d,%d L%.1f,%.1f L%.1f,%.1f Z"/>' % (
            cx, cx, cx + 330 * math.cos(a0), cx + 330 * math.sin(a0), cx + 330 * math.cos(a1),
            cx + 330 * math.sin(a1)))
    defs = (radial("fade", [(0, "#FFF6C8", 0.95), (0.35, GOLD_LIGHT, 0.6), (1, GOLD, 0.0)]) +
            radial("glow", [(0, "#FFFFFF", 0.9), (0.3, GOLD_LIGHT, 0.5), (1, GOLD_LIGHT, 0.0)]))
    body = ('<g fill="url(#fade)">%s</g><circle cx="%d" cy="%d" r="200" fill="url(#glow)"/>') % (
        "".join(wedges), cx, cx)
    return svg(640, 640, body, defs)


def sparkle():
    # A four-pointed glint in white with a soft halo: the interface tints it gold or white, so it
    # carries no colour of its own.
    star = "M32,2 C34.5,22 42,29.5 62,32 C42,34.5 34.5,42 32,62 C29.5,42 22,34.5 2,32 C22,29.5 29.5,22 32,2 Z"
    defs = radial("halo", [(0, "#FFFFFF", 0.8), (0.4, "#FFFFFF", 0.25), (1, "#FFFFFF", 0.0)])
    body = '<circle cx="32" cy="32" r="30" fill="url(#halo)"/><path d="%s" fill="#FFFFFF"/>' % star
    return svg(64, 64, body, defs)


def gift(pressed):
    dy = 8 if pressed else 0
    dark = 0.12 if pressed else 0.0
    defs = (gradient("box", [(0, "#9A73F0"), (0.5, PURPLE), (1, PURPLE_DARK)]) +
            gradient("lidg", [(0, "#B496FF"), (1, PURPLE)]) +
            gradient("ribbon", [(0, "#FFE58A"), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 1, 0))
    body = ('<ellipse cx="130" cy="246" rx="104" ry="10" fill="#000" opacity="0.3" filter="url(#shadow)"/>'
            '<g transform="translate(0,%d)">'
            '<rect x="30" y="104" width="200" height="138" rx="14" fill="%s"/>'
            '<rect x="34" y="106" width="192" height="130" rx="11" fill="url(#box)"/>'
            '<rect x="114" y="104" width="32" height="138" fill="url(#ribbon)" stroke="%s" stroke-width="2"/>'
            '<rect x="18" y="70" width="224" height="46" rx="12" fill="%s"/>'
            '<rect x="22" y="72" width="216" height="38" rx="10" fill="url(#lidg)"/>'
            '<rect x="110" y="70" width="40" height="46" fill="url(#ribbon)" stroke="%s" stroke-width="2"/>'
            # the bow
            '<path d="M130,72 C96,30 56,40 70,64 C78,78 112,76 130,72 Z" fill="url(#ribbon)" stroke="%s" '
            'stroke-width="3"/>'
            '<path d="M130,72 C164,30 204,40 190,64 C182,78 148,76 130,72 Z" fill="url(#ribbon)" stroke="%s" '
            'stroke-width="3"/>'
            '<circle cx="130" cy="72" r="12" fill="%s" stroke="%s" stroke-width="3"/>'
            '<path d="M40,84 Q60,76 100,76" stroke="#FFF" stroke-width="5" fill="none" stroke-linecap="round" '
            'opacity="0.45"/>'
            '<rect x="30" y="70" width="212" height="172" rx="14" fill="#000" opacity="%.2f"/>'
            '</g>') % (dy, INK, GOLD_DARK, INK, GOLD_DARK, GOLD_DARK, GOLD_DARK, GOLD, GOLD_DARK, dark)
    return svg(260, 260, body, defs)


def arrow(direction):
    flip = ' transform="translate(128,0) scale(-1,1)"' if direction == "left" else ""
    body = ('<g%s><circle cx="64" cy="68" r="52" fill="#000" opacity="0.25" filter="url(#shadow)"/>'
            '<circle cx="64" cy="62" r="52" fill="%s"/>'
            '<circle cx="64" cy="58" r="48" fill="%s"/>'
            '<path d="M52,34 L80,58 L52,82" fill="none" stroke="#FFFFFF" stroke-width="14" '
            'stroke-linecap="round" stroke-linejoin="round"/></g>') % (flip, PURPLE_DARK, PURPLE)
    return svg(128, 128, body)


def lock_badge():
    defs = gradient("steel", [(0, "#E4E9F2"), (0.5, STEEL), (1, STEEL_DARK)])
    body = ('<circle cx="64" cy="66" r="56" fill="#000" opacity="0.3" filter="url(#shadow)"/>'
            '<circle cx="64" cy="62" r="56" fill="%s" opacity="0.85"/>'
            '<path d="M44,58 L44,44 A20,20 0 0 1 84,44 L84,58" fill="none" stroke="url(#steel)" stroke-width="10"/>'
            '<rect x="34" y="56" width="60" height="44" rx="9" fill="url(#steel)" stroke="%s" stroke-width="3"/>'
            '<circle cx="64" cy="74" r="6" fill="%s"/><rect x="61" y="76" width="6" height="12" rx="2" fill="%s"/>') % (
        INK, STEEL_DARK, INK, INK)
    return svg(128, 128, body, defs)


def hand():
    """A cartoon hand, index finger down on the screen, as tutorials draw a thumb's touch."""
    defs = gradient("skin", [(0, "#FFFFFF"), (1, "#D9DEEA")], 0, 0, 1, 1)
    outline = 'stroke="%s" stroke-width="5" stroke-linejoin="round"' % INK
    body = ('<circle cx="46" cy="22" r="16" fill="%s" opacity="0.35"/>'  # the touch ripple under the finger
            '<circle cx="46" cy="22" r="9" fill="#FFFFFF" opacity="0.7"/>'
            '<g transform="translate(4,4)" opacity="0.25"><path d="%s" fill="#000"/></g>'
            '<path d="%s" fill="url(#skin)" %s/>'
            '<path d="M64,70 L64,90 M82,74 L82,92 M100,80 L100,96" stroke="%s" stroke-width="4" '
            'stroke-linecap="round" opacity="0.45"/>') % (
        GOLD_LIGHT, "HAND", "HAND", outline, STEEL_DARK)
    shape = ("M38,24 Q38,12 48,12 Q58,12 58,24 L58,62 Q60,56 68,56 Q76,56 76,64 L76,66 Q78,60 86,60 "
             "Q94,60 94,68 L94,72 Q96,66 104,66 Q112,66 112,76 L112,106 Q112,124 94,124 L60,124 "
             "Q46,124 38,110 L22,84 Q18,76 24,72 Q30,68 36,74 L38,78 Z")
    return svg(128, 128, body.replace("HAND", shape), defs)


def chevron_down():
    body = ('<path d="M28,46 L64,82 L100,46" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" '
            'stroke-linejoin="round"/>') % INK
    return svg(128, 128, body)


PICTURES = {
    "hand": (hand, 180, 180),
    "chevron_down": (chevron_down, 64, 64),
    "coin": (coin, 128, 128),
    "key": (key, 128, 128),
    "chest": (chest, 440, 360),
    "rays": (rays, 640, 640),
    "sparkle": (sparkle, 64, 64),
    "gift": (lambda: gift(False), 260, 260),
    "gift_pressed": (lambda: gift(True), 260, 260),
    "arrow_left": (lambda: arrow("left"), 128, 128),
    "arrow_right": (lambda: arrow("right"), 128, 128),
    "lock_badge": (lock_badge, 128, 128),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only")
    args = parser.parse_args()
    os.makedirs(SRC, exist_ok=True)
    for name, (draw, w, h) in PICTURES.items():
        if args.only and name != args.only:
            continue
        source = os.path.join(SRC, name + ".svg")
        with open(source, "w") as f:
            f.write(draw())
        out = os.path.join(OUT, name + ".png")
        try:
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, source], check=True)
        except FileNotFoundError:
            sys.exit("make_art: rsvg-convert is missing (apt-get install librsvg2-bin)")
        print(os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
