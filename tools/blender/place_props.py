"""Dresses each environment (content/env/*_env.json) with its sky and props, and writes the props' materials.

    python3 tools/blender/place_props.py

Props stand on the ground beside the play field, never on it: every level's zones, bridges and jump
paths lie within x = -15.5 .. 15.5, and the zones' buildings stand at x = 20 .. 28, so props go left of
x = -19 and right of x = 31, along the whole length a level can take (z = -20 .. 135). Two strips
inside the field's width hold smaller ones, where the camera sees them most: beside the start bridge
(z = -9 .. 0) and in the gap after the first zone (z = 33.5 .. 40), which every level leaves open
(the first zone ends at z = 32 and no second one starts before z = 41), both at least 6.5 from the
middle, clear of the bridges (3.5), their gates and the finish banners (4). The camera sees only
about 5 either side of the fighter, so one narrow prop a side flanks each of those two bridges at
x = 4.8 (lamps on the road, a cactus, a sapling), short of the finish banners of a one-zone level
(z = 38.5). The camera follows the fighter from behind and above, in line with it, so nothing out
there comes between them.
Positions come from a fixed seed here, not from the game's random numbers: the game draws nothing for
them. Rerun after changing a palette or a layout; the meshes come from make_meshes.py.
"""
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GROUND_Y = -1.0  # top of the environments' ground

# Per environment: the sky, the props (mesh parts with their material names) and the palette.
ENVS = {
    "default_env": {
        "flank": ("tree", [("prop_tree_trunk", "trunk"), ("prop_tree_crown", "leaves")], 0.5),
        "about": "Daylight meadow: round trees and grey rocks under a clear blue sky.",
        "sky": ("#3B78C8", "#CFE6F7", 35),
        "props": [("tree", [("prop_tree_trunk", "trunk"), ("prop_tree_crown", "leaves")], 0.55, (0.9, 1.4)),
                  ("rock", [("prop_rock", "rock")], 0.3, (0.6, 1.3)),
                  ("boulders", [("prop_boulders", "rock")], 0.15, (0.7, 1.2))],
        "materials": {"trunk": ("Lit", "#7A5234"), "leaves": ("Lit", "#4FA649"), "rock": ("Lit", "#9A9A94")},
    },
    "frost_env": {
        "flank": ("pine", [("prop_pine_trunk", "trunk"), ("prop_pine_crown", "snowy_pine")], 0.5),
        "about": "Frost: snowy pines and ice spires in a pale morning haze.",
        "sky": ("#6E9CD6", "#E6EFF7", 45),
        "props": [("pine", [("prop_pine_trunk", "trunk"), ("prop_pine_crown", "snowy_pine")], 0.5, (0.9, 1.5)),
                  ("spire", [("prop_ice_spire", "ice")], 0.3, (0.7, 1.3)),
                  ("rock", [("prop_rock", "rock")], 0.2, (0.6, 1.1))],
        "materials": {"trunk": ("Lit", "#5E4636"), "snowy_pine": ("Lit", "#CFE3DF"),
                      "ice": ("Lit", "#9FE0F5", [0.08, 0.18, 0.24]), "rock": ("Lit", "#8C9AA8")},
    },
    "desert_env": {
        "flank": ("cactus", [("prop_cactus", "cactus")], 0.6),
        "about": "Desert noon: cacti, dunes and sandstone boulders under a hot blue sky.",
        "sky": ("#3F8FDA", "#F4DDB0", 35),
        "props": [("cactus", [("prop_cactus", "cactus")], 0.45, (0.8, 1.4)),
                  ("dune", [("prop_dune", "sand")], 0.3, (0.8, 1.5)),
                  ("boulders", [("prop_boulders", "sandstone")], 0.25, (0.7, 1.3))],
        "materials": {"cactus": ("Lit", "#4E9A46"), "sand": ("Lit", "#E6C68A"), "sandstone": ("Lit", "#C98A5A")},
    },
    "dusk_env": {
        "flank": ("lamp", [("prop_lamp_post", "iron"), ("prop_lamp_light", "lamp_glow")], 0.8),
        "about": "Violet dusk: street lamps glowing along the road and dark rocks under a sunset sky.",
        "sky": ("#1C1640", "#E2846A", 30),
        "props": [("lamp", [("prop_lamp_post", "iron"), ("prop_lamp_light", "lamp_glow")], 0.45, (0.9, 1.1)),
                  ("rock", [("prop_rock", "rock")], 0.35, (0.6, 1.3)),
                  ("boulders", [("prop_boulders", "rock")], 0.2, (0.7, 1.2))],
        "materials": {"iron": ("Lit", "#2C2838"), "lamp_glow": ("Unlit", "#FFD48A"), "rock": ("Lit", "#5E5270")},
    },
    "night_env": {
        "flank": ("lamp", [("prop_lamp_post", "iron"), ("prop_lamp_light", "lamp_cyan")], 0.8),
        "about": "Neon night: glowing crystal clusters and cyan lamps in a deep blue dark.",
        "sky": ("#02040C", "#1C2C5C", 30),
        "props": [("crystals", [("prop_crystals", "neon_cyan")], 0.35, (0.8, 1.5)),
                  ("crystals", [("prop_crystals", "neon_magenta")], 0.25, (0.7, 1.3)),
                  ("lamp", [("prop_lamp_post", "iron"), ("prop_lamp_light", "lamp_cyan")], 0.25, (0.9, 1.1)),
                  ("rock", [("prop_rock", "rock")], 0.15, (0.6, 1.1))],
        "materials": {"neon_cyan": ("Lit", "#38E0F0", [0.1, 0.55, 0.6]), "neon_magenta": ("Lit", "#F048C8", [0.55, 0.1, 0.45]),
                      "iron": ("Lit", "#1E2436"), "lamp_cyan": ("Unlit", "#8CF4FF"), "rock": ("Lit", "#283046")},
    },
    "ember_env": {
        "flank": ("crystals", [("prop_crystals", "ember")], 0.6),
        "about": "Forge glow: black lava rocks and glowing ember crystals under a smouldering sky.",
        "sky": ("#160606", "#9A3A16", 30),
        "props": [("lava_rock", [("prop_lava_rock", "basalt")], 0.4, (0.7, 1.4)),
                  ("crystals", [("prop_crystals", "ember")], 0.35, (0.7, 1.3)),
                  ("boulders", [("prop_boulders", "basalt")], 0.25, (0.7, 1.2))],
        "materials": {"basalt": ("Lit", "#2E2222"), "ember": ("Lit", "#FF7A2A", [0.7, 0.25, 0.05])},
    },
    "candy_env": {
        "flank": ("lollipop", [("prop_lollipop_stick", "stick"), ("prop_lollipop_candy", "candy_pink")], 0.55),
        "about": "Candy sunset: lollipops, candy canes and gumdrops on mint ground under a pink sky.",
        "sky": ("#8FA4F0", "#FFD3DE", 40),
        "props": [("lollipop", [("prop_lollipop_stick", "stick"), ("prop_lollipop_candy", "candy_pink")], 0.3, (0.8, 1.3)),
                  ("lollipop", [("prop_lollipop_stick", "stick"), ("prop_lollipop_candy", "candy_lemon")], 0.2, (0.8, 1.3)),
                  ("cane", [("prop_candy_cane", "cane")], 0.2, (0.8, 1.2)),
                  ("gumdrop", [("prop_gumdrop", "gum_mint")], 0.15, (0.6, 1.1)),
                  ("gumdrop", [("prop_gumdrop", "gum_violet")], 0.15, (0.6, 1.1))],
        "materials": {"stick": ("Lit", "#FFF6EE"), "candy_pink": ("Lit", "#FF6FA8", [0.15, 0.03, 0.08]),
                      "candy_lemon": ("Lit", "#FFE04A", [0.15, 0.12, 0.0]), "cane": ("Lit", "#F0465A"),
                      "gum_mint": ("Lit", "#7CE8B8"), "gum_violet": ("Lit", "#B58CF0")},
    },
}

LEFT = (-40.0, -19.0)
RIGHT = (31.0, 46.0)
Z_RANGE = (-20.0, 135.0)
STEP_Z = 7.0
# (z from, z to, how many a side): the strips near the middle, for smaller props.
NEAR_STRIPS = ((-9.0, 0.0, 2), (33.5, 40.0, 2))
NEAR_X = (6.5, 13.5)
NEAR_SCALE = 0.75  # of a prop's own scale range
FLANK_X = 4.8
FLANK_Z = (-4.5, -1.5, 33.6, 36.4)


GROUND_Z = (-55.0, 135.0)  # the environments' ground, less a margin
FLANK_SPAN = (3.7, 5.9)     # between a bridge's rail (3.5) and the view's edge


def spots(rng):
    """Points in the two side strips (a jittered row along each, a second row further out), each with
    the strip it must stay inside: (x, z, x from, x to, z from, z to)."""
    out = []
    for lo, hi, near in ((LEFT[0], LEFT[1], LEFT[1]), (RIGHT[0], RIGHT[1], RIGHT[0])):
        z = Z_RANGE[0]
        while z <= Z_RANGE[1]:
            sign = 1 if near == LEFT[1] else -1
            x = near - sign * rng.uniform(0.5, 5.0)
            out.append((x, z + rng.uniform(-2.0, 2.0), lo, hi) + GROUND_Z)
            if rng.random() < 0.6:
                out.append((rng.uniform(lo, hi), z + rng.uniform(-3.0, 3.0), lo, hi) + GROUND_Z)
            z += STEP_Z
    return out


def near_spots(rng):
    out = []
    for z0, z1, count in NEAR_STRIPS:
        for side in (-1, 1):
            xlo, xhi = sorted((side * NEAR_X[0], side * NEAR_X[1]))
            for k in range(count):
                span = (z1 - z0) / count
                out.append((side * rng.uniform(*NEAR_X), z0 + span * (k + rng.uniform(0.15, 0.85)), xlo, xhi, z0, z1))
    return out


_reach = {}


def reach(mesh):
    """How far a mesh reaches from its pivot across the ground, whichever way it is turned."""
    if mesh not in _reach:
        with open(os.path.join(ROOT, "content", "meshes", mesh + ".json"), encoding="utf-8") as f:
            points = json.load(f)["positions"]
        _reach[mesh] = max((p[0] ** 2 + p[2] ** 2) ** 0.5 for p in points)
    return _reach[mesh]


def fit(centre, lo, hi, radius, scale):
    """A centre and a scale that keep a prop of this radius inside [lo, hi]: moved in, or shrunk to fit."""
    half = (hi - lo) / 2
    if radius * scale > half:
        scale = half / radius
    r = radius * scale
    return min(max(centre, lo + r), hi - r), scale


def pick(rng, props):
    r, acc = rng.random(), 0.0
    total = sum(p[2] for p in props)
    for p in props:
        acc += p[2] / total
        if r <= acc:
            return p
    return props[-1]


def material_path(env, name):
    return "materials/%s_%s" % (env.replace("_env", "_prop"), name)


def write_material(env, name, look):
    kind, colour = look[0], look[1]
    colours = {"_BaseColor": colour}
    if len(look) > 2:
        colours["_EmissionColor"] = look[2]
    path = os.path.join(ROOT, "content", material_path(env, name) + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"kind": kind, "colors": colours}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r2(v):
    return round(v, 2)


def dress(env, look):
    path = os.path.join(ROOT, "content", "env", env + ".json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text)
    rng = random.Random(env)
    for name, mat in look["materials"].items():
        write_material(env, name, mat)

    top, horizon, spread = look["sky"]
    comps = [c for c in data.get("components", []) if c["type"] != "SkyGradient"]
    comps.append({"type": "SkyGradient", "TopColor": top, "HorizonColor": horizon, "SpreadDeg": spread})
    data["components"] = comps

    props = []
    placed = [spot + (1.0,) for spot in spots(rng)] + [spot + (NEAR_SCALE,) for spot in near_spots(rng)]
    for z in FLANK_Z:
        for side in (-1, 1):
            xlo, xhi = sorted((side * FLANK_SPAN[0], side * FLANK_SPAN[1]))
            placed.append((side * FLANK_X, z, xlo, xhi, z - 3.0, z + 3.0, None))
    for i, (x, z, xlo, xhi, zlo, zhi, shrink) in enumerate(placed):
        if shrink is None:
            kind, parts, s = look["flank"]
        else:
            kind, parts, _, (smin, smax) = pick(rng, look["props"])
            s = rng.uniform(smin, smax) * shrink
        radius = max(reach(mesh) for mesh, _ in parts)
        x, s = fit(x, xlo, xhi, radius, s)
        z, s = fit(z, zlo, zhi, radius, s)
        s = math.floor(s * 100) / 100  # rounded down: never past the strip
        node = {"name": "%s_%d" % (kind, i), "position": [r2(x), GROUND_Y, r2(z)],
                "rotation": [0, r2(rng.uniform(0, 360)), 0], "scale": [s, s, s]}
        if len(parts) == 1:
            node["components"] = [{"type": "MeshRenderer", "Mesh": "meshes/" + parts[0][0],
                                   "Material": material_path(env, parts[0][1])}]
        else:
            node["children"] = [{"name": mesh.replace("prop_", ""), "components": [
                {"type": "MeshRenderer", "Mesh": "meshes/" + mesh, "Material": material_path(env, mat)}]}
                for mesh, mat in parts]
        props.append(node)
    children = [c for c in data.get("children", []) if c.get("name") != "Props"]
    children.append({"name": "Props", "// ": "Made by tools/blender/place_props.py: beside the field, never on it.",
                     "children": props})
    data["children"] = children
    if look.get("about"):
        data = {("// about" if k == "// about" else k): v for k, v in data.items()}
        if "// about" not in data:
            data = {"name": data["name"], "// about": look["about"], **{k: v for k, v in data.items() if k != "name"}}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return len(props)


def main():
    for env, look in ENVS.items():
        print("%-12s %3d props" % (env, dress(env, look)))


main()
