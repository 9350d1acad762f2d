"""Models the game's authored meshes and writes them to content/meshes/*.json.

    blender -b -P tools/blender/make_meshes.py            # every mesh
    blender -b -P tools/blender/make_meshes.py -- coin key  # only the named ones

Each model is a function below, built in Blender's frame (z up, front towards -y) around the pivot of
the template object that shows it, at the size it is drawn (the templates give these objects no scale
of their own), and exported by meshlib.export. Sizes are in metres; a character's parts hang from the
bones of content/characters/fighter_rig.json and content/bots/bot_grunt.json, so a part's pivot is its
object's position under its bone. Keep each mesh to a few hundred triangles: they ship to the browser.
"""
import math
import os
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meshlib as ml  # noqa: E402
from meshlib import at, rot, scl  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "meshes")
MODELS = {}


def model(name, smooth=40.0, note=""):
    def wrap(fn):
        MODELS[name] = (fn, smooth, note)
        return fn
    return wrap


def limb(bm, length, r_top, r_mid, r_bottom, segments=10, bulge_back=0.0):
    """A tapered limb centred on its pivot, rounded at both ends."""
    h = length / 2
    ml.loft(bm, [(-h, 0, 0), (-h + 0.25 * r_bottom, r_bottom * 0.7, r_bottom * 0.7), (-h * 0.75, r_bottom, r_bottom),
                 (0, r_mid, r_mid, 0, bulge_back), (h * 0.75, r_top, r_top), (h - 0.25 * r_top, r_top * 0.7, r_top * 0.7),
                 (h, 0, 0)], segments=segments)


def shoe(bm, width, height, length, toe_up=0.0, segments=10, power=3.0):
    """A shoe lying along -y (the toe at the front), its sole flat at z = -height/2."""
    hl, hh, hw = length / 2, height / 2, width / 2
    rings = [(-hl, 0, 0, 0, 0), (-hl + 0.02, hw * 0.8, hh * 0.7), (-hl * 0.55, hw, hh), (hl * 0.4, hw * 0.95, hh * 0.9),
             (hl * 0.85, hw * 0.8, hh * 0.6, 0, -hh * 0.25 + toe_up), (hl, 0, 0, 0, -hh * 0.3 + toe_up)]
    # Lofted along z, then laid down so z becomes -y (the toe forward) and the ring's y becomes z.
    ml.loft(bm, rings, segments=segments, power=power, matrix=ml.rot("X", 90))


# --- the fighter ---------------------------------------------------------------------------------------

@model("fighter_pelvis")
def fighter_pelvis(bm):
    ml.loft(bm, [(-0.13, 0.17, 0.11), (-0.1, 0.215, 0.14), (0.04, 0.225, 0.145), (0.11, 0.205, 0.13)], segments=16,
            power=2.6)


@model("fighter_belt")
def fighter_belt(bm):
    ml.loft(bm, [(-0.03, 0.232, 0.152), (0.03, 0.232, 0.152)], segments=16, power=2.6)
    ml.box(bm, (0.09, 0.03, 0.075), centre=(0, -0.155, 0), bevel=0.01, bevel_segments=1)


@model("fighter_torso")
def fighter_torso(bm):
    # A V from the waist to broad shoulders; the chest sits a little forward of the back.
    ml.loft(bm, [(-0.25, 0.19, 0.13), (-0.14, 0.21, 0.145, 0, -0.005), (0.02, 0.26, 0.165, 0, -0.012),
                 (0.16, 0.275, 0.16, 0, -0.01), (0.22, 0.23, 0.13), (0.255, 0.12, 0.085), (0.265, 0.07, 0.06)],
            segments=16, power=2.4)


@model("fighter_chest_plate", smooth=30)
def fighter_chest_plate(bm):
    ml.box(bm, (0.34, 0.045, 0.14), bevel=0.018, bevel_segments=2)
    ml.star_prism(bm, 0.045, 0.02, 0.0, 0.012, matrix=at(0, -0.022, 0.005) @ rot("X", 90))


@model("fighter_backpack", smooth=30)
def fighter_backpack(bm):
    ml.box(bm, (0.34, 0.13, 0.33), bevel=0.045, bevel_segments=2)
    ml.box(bm, (0.28, 0.05, 0.1), centre=(0, 0.075, 0.07), bevel=0.02, bevel_segments=1)


@model("fighter_head")
def fighter_head(bm):
    # Neck, jaw, cheeks and a rounded crown; the face looks along -y.
    ml.loft(bm, [(-0.29, 0, 0), (-0.28, 0.07, 0.07), (-0.17, 0.075, 0.08), (-0.175, 0.12, 0.13, 0, -0.03),
                 (-0.11, 0.17, 0.18, 0, -0.018), (0.0, 0.195, 0.2), (0.1, 0.195, 0.2, 0, 0.005), (0.17, 0.155, 0.165),
                 (0.205, 0.08, 0.09), (0.215, 0, 0)], segments=16, power=2.2)
    ml.cone(bm, 0.035, 0.012, 0.05, segments=6, matrix=at(0, -0.205, -0.03) @ rot("X", 90))  # nose
    for side in (-1, 1):
        ml.loft(bm, [(-0.05, 0, 0), (-0.04, 0.03, 0.025), (0.04, 0.03, 0.025), (0.05, 0, 0)], segments=8,
                matrix=at(side * 0.195, 0.01, -0.01))  # ears


@model("fighter_hair", smooth=35)
def fighter_hair(bm):
    # Short hair hugging the skull, its line high on the forehead and low at the nape. It stays inside
    # every headgear's shell, so a cap or helmet covers it without the two crossing.
    verts = ml.loft(bm, [(0.04, 0.205, 0.21), (0.1, 0.207, 0.212, 0, 0.004), (0.16, 0.178, 0.186), (0.2, 0.128, 0.138),
                         (0.228, 0, 0)], segments=16, power=2.2)
    for v in verts:  # tilt the hairline: up at the front (-y), down at the back, less so towards the crown
        v.co.z += 0.4 * -v.co.y * max(0.0, 1.0 - v.co.z / 0.2)


@model("fighter_visor", smooth=30)
def fighter_visor(bm):
    # Wraps the front of the head (its centre 0.18 behind this pivot, 0.04 below it).
    ml.arc_band(bm, 0.215, 0.215, -0.035, 0.035, 0.03, 72, 0.18, segments=12)


@model("fighter_cap_dome")
def fighter_cap_dome(bm):
    ml.loft(bm, [(-0.06, 0.215, 0.215), (0.0, 0.222, 0.222), (0.06, 0.2, 0.2), (0.1, 0.14, 0.14), (0.125, 0.06, 0.06),
                 (0.13, 0, 0)], segments=16)
    ml.box(bm, (0.03, 0.03, 0.03), centre=(0, 0, 0.13), bevel=0.012, bevel_segments=1)  # button


@model("fighter_cap_brim")
def fighter_cap_brim(bm):
    # A half-oval peak reaching forward, tipped down a little.
    ml.loft(bm, [(-0.012, 0.17, 0.12, 0, -0.02), (0.012, 0.17, 0.12, 0, -0.02)], segments=14, power=2.2,
            matrix=rot("X", -8))


@model("fighter_helmet")
def fighter_helmet(bm):
    ml.loft(bm, [(-0.07, 0.235, 0.245), (-0.03, 0.255, 0.262), (0.08, 0.25, 0.255), (0.17, 0.2, 0.205),
                 (0.23, 0.11, 0.115), (0.25, 0, 0)], segments=16)
    ml.torus(bm, 0.255, 0.018, segments=16, sides=5, matrix=at(0, 0, -0.05))
    for side in (-1, 1):  # cheek guards
        ml.box(bm, (0.035, 0.13, 0.16), centre=(side * 0.24, -0.04, -0.12), bevel=0.014, bevel_segments=1)


@model("fighter_shoulder")
def fighter_shoulder(bm):
    # A pauldron over the top of the arm.
    ml.loft(bm, [(-0.07, 0.085, 0.085), (-0.03, 0.12, 0.115), (0.03, 0.125, 0.12), (0.08, 0.1, 0.095),
                 (0.11, 0.055, 0.05), (0.12, 0, 0)], segments=12)


@model("fighter_upper_arm")
def fighter_upper_arm(bm):
    limb(bm, 0.33, 0.085, 0.08, 0.07, segments=10)


@model("fighter_forearm")
def fighter_forearm(bm):
    limb(bm, 0.29, 0.07, 0.073, 0.06, segments=10)
    ml.loft(bm, [(-0.1, 0.077, 0.077), (-0.04, 0.084, 0.084)], segments=10)  # glove cuff


@model("fighter_hand", smooth=35)
def fighter_hand(bm):
    ml.box(bm, (0.11, 0.12, 0.12), bevel=0.04, bevel_segments=2)
    ml.loft(bm, [(-0.03, 0, 0), (-0.025, 0.022, 0.022), (0.03, 0.022, 0.022), (0.035, 0, 0)], segments=6,
            matrix=at(0, -0.055, 0.02) @ rot("X", 30))  # thumb


@model("fighter_thigh")
def fighter_thigh(bm):
    limb(bm, 0.45, 0.105, 0.1, 0.078, segments=10)


@model("fighter_shin")
def fighter_shin(bm):
    limb(bm, 0.41, 0.082, 0.085, 0.066, segments=10, bulge_back=0.012)


@model("fighter_boot", smooth=35)
def fighter_boot(bm):
    shoe(bm, 0.17, 0.1, 0.29, toe_up=0.01)
    ml.loft(bm, [(-0.02, 0.075, 0.08), (0.075, 0.078, 0.082)], segments=10, matrix=at(0, 0.045, 0))  # cuff


@model("fighter_horn")
def fighter_horn(bm):
    ml.loft(bm, [(-0.1, 0.07, 0.07), (0.0, 0.055, 0.055, 0, 0.01), (0.08, 0.03, 0.03, 0, 0.03), (0.13, 0, 0, 0, 0.05)],
            segments=8)


# --- the bots ------------------------------------------------------------------------------------------

@model("grunt_pelvis")
def grunt_pelvis(bm):
    ml.loft(bm, [(-0.07, 0.11, 0.08), (-0.04, 0.135, 0.1), (0.07, 0.135, 0.1)], segments=12, power=2.4)


@model("grunt_torso")
def grunt_torso(bm):
    # A pot belly under narrow shoulders.
    ml.loft(bm, [(-0.18, 0, 0), (-0.17, 0.11, 0.09), (-0.09, 0.155, 0.125, 0, -0.015), (0.01, 0.16, 0.13, 0, -0.02),
                 (0.1, 0.14, 0.11), (0.16, 0.11, 0.085), (0.185, 0.06, 0.05), (0.19, 0, 0)], segments=14)


@model("grunt_belly_plate", smooth=30)
def grunt_belly_plate(bm):
    ml.box(bm, (0.15, 0.035, 0.11), bevel=0.012, bevel_segments=1)


@model("grunt_head")
def grunt_head(bm):
    # Wider than tall, with pointed ears that stick out sideways: the grunt's silhouette.
    ml.loft(bm, [(-0.125, 0, 0), (-0.115, 0.08, 0.08), (-0.07, 0.135, 0.125), (0.0, 0.145, 0.132),
                 (0.065, 0.13, 0.125), (0.11, 0.08, 0.08), (0.13, 0, 0)], segments=14)
    for side in (-1, 1):
        ml.cone(bm, 0.045, 0.0, 0.16, segments=6,
                matrix=at(side * 0.17, 0.01, 0.04) @ rot("Y", side * 65) @ scl(1, 0.55, 1))


@model("grunt_visor", smooth=30)
def grunt_visor(bm):
    ml.arc_band(bm, 0.15, 0.14, -0.03, 0.03, 0.025, 62, 0.11, segments=10)


@model("grunt_arm_upper")
def grunt_arm_upper(bm):
    limb(bm, 0.24, 0.04, 0.036, 0.032, segments=8)


@model("grunt_arm_lower")
def grunt_arm_lower(bm):
    # A forearm that ends in a mitten fist.
    limb(bm, 0.2, 0.032, 0.03, 0.03, segments=8)
    ml.loft(bm, [(-0.045, 0, 0), (-0.04, 0.04, 0.04), (0.02, 0.045, 0.045), (0.04, 0, 0)], segments=8,
            matrix=at(0, 0, -0.1))


@model("grunt_leg_upper")
def grunt_leg_upper(bm):
    limb(bm, 0.24, 0.045, 0.04, 0.034, segments=8)


@model("grunt_leg_lower")
def grunt_leg_lower(bm):
    limb(bm, 0.22, 0.036, 0.036, 0.03, segments=8, bulge_back=0.006)


@model("grunt_foot", smooth=35)
def grunt_foot(bm):
    shoe(bm, 0.09, 0.055, 0.15, toe_up=0.008, segments=8)


@model("runner_head")
def runner_head(bm):
    # The fast grunt: a narrow head drawn back into swept spikes, as if leaning into the wind.
    ml.loft(bm, [(-0.12, 0, 0), (-0.11, 0.07, 0.08), (-0.06, 0.115, 0.125, 0, -0.01), (0.02, 0.12, 0.135),
                 (0.08, 0.1, 0.12, 0, 0.01), (0.12, 0.05, 0.07, 0, 0.02), (0.135, 0, 0, 0, 0.03)], segments=14)
    for i, (x, z, length) in enumerate(((0.0, 0.1, 0.26), (-0.07, 0.06, 0.2), (0.07, 0.06, 0.2))):
        ml.cone(bm, 0.04, 0.0, length, segments=5,
                matrix=at(x, 0.09 + 0.02 * i, z) @ rot("X", -62 - 6 * i) @ at(0, 0, length / 2))


@model("runner_torso")
def runner_torso(bm):
    # Lean, chest forward, with a fin down the back.
    ml.loft(bm, [(-0.17, 0, 0), (-0.16, 0.1, 0.08), (-0.05, 0.12, 0.095, 0, -0.01), (0.08, 0.14, 0.105, 0, -0.025),
                 (0.15, 0.11, 0.085, 0, -0.015), (0.185, 0.05, 0.045), (0.19, 0, 0)], segments=14)
    ml.loft(bm, [(-0.12, 0.012, 0.02, 0, 0.09), (0.0, 0.015, 0.07, 0, 0.14), (0.14, 0.012, 0.03, 0, 0.1)], segments=6)


@model("brute_pelvis")
def brute_pelvis(bm):
    ml.loft(bm, [(-0.07, 0.16, 0.085), (-0.04, 0.19, 0.1), (0.07, 0.19, 0.105)], segments=12, power=2.6)


@model("brute_torso")
def brute_torso(bm):
    # Hunched: a barrel chest pushed forward and a hump between the shoulders.
    ml.loft(bm, [(-0.18, 0.16, 0.11), (-0.08, 0.19, 0.14, 0, -0.01), (0.05, 0.23, 0.16, 0, -0.03),
                 (0.14, 0.225, 0.16, 0, -0.02), (0.2, 0.17, 0.15, 0, 0.01), (0.24, 0.09, 0.1, 0, 0.03), (0.25, 0, 0, 0, 0.03)],
            segments=14, power=2.3)


@model("brute_pauldron")
def brute_pauldron(bm):
    ml.loft(bm, [(-0.06, 0.07, 0.08), (-0.03, 0.095, 0.105), (0.03, 0.095, 0.1), (0.07, 0.06, 0.065), (0.085, 0, 0)],
            segments=10)
    ml.cone(bm, 0.035, 0.0, 0.11, segments=6, matrix=at(0, 0, 0.1))


@model("brute_head", smooth=35)
def brute_head(bm):
    # A blocky skull with a heavy jaw jutting forward.
    ml.loft(bm, [(-0.11, 0.1, 0.09, 0, -0.03), (-0.06, 0.13, 0.12, 0, -0.025), (0.03, 0.13, 0.12), (0.09, 0.11, 0.1),
                 (0.11, 0.07, 0.07)], segments=12, power=3.5)
    ml.box(bm, (0.2, 0.05, 0.035), centre=(0, -0.1, 0.035), bevel=0.012, bevel_segments=1)  # brow


@model("brute_horn")
def brute_horn(bm):
    ml.loft(bm, [(-0.07, 0.035, 0.035), (0.0, 0.03, 0.03, 0, 0.0), (0.05, 0.02, 0.02, 0, -0.015), (0.09, 0, 0, 0, -0.035)],
            segments=8)


@model("brute_arm_upper")
def brute_arm_upper(bm):
    limb(bm, 0.25, 0.06, 0.055, 0.045, segments=8)


@model("brute_arm_lower")
def brute_arm_lower(bm):
    # Heavy forearm ending in a big fist.
    limb(bm, 0.2, 0.045, 0.05, 0.045, segments=8)
    ml.box(bm, (0.11, 0.11, 0.1), centre=(0, 0, -0.11), bevel=0.035, bevel_segments=1)


@model("brute_leg_upper")
def brute_leg_upper(bm):
    limb(bm, 0.24, 0.06, 0.055, 0.045, segments=8)


@model("brute_leg_lower")
def brute_leg_lower(bm):
    limb(bm, 0.22, 0.05, 0.05, 0.042, segments=8)


@model("brute_foot", smooth=35)
def brute_foot(bm):
    shoe(bm, 0.13, 0.06, 0.16, segments=8)


@model("sentry_cuirass", smooth=20)
def sentry_cuirass(bm):
    # Eight steel plates in two bands round the chest: the same from every side, since the armour
    # does not turn with the sentry.
    ml.loft(bm, [(-0.17, 0.25, 0.25), (-0.15, 0.29, 0.29), (-0.09, 0.29, 0.29), (-0.075, 0.27, 0.27), (0.06, 0.27, 0.27),
                 (0.075, 0.29, 0.29), (0.14, 0.29, 0.29), (0.17, 0.22, 0.22), (0.19, 0.14, 0.14)], segments=8,
            phase=math.pi / 8)


@model("sentry_helm", smooth=30)
def sentry_helm(bm):
    ml.loft(bm, [(-0.05, 0.17, 0.17), (-0.02, 0.185, 0.185), (0.03, 0.175, 0.175), (0.09, 0.13, 0.13), (0.13, 0.06, 0.06),
                 (0.14, 0, 0)], segments=8, phase=math.pi / 8)
    ml.cone(bm, 0.04, 0.0, 0.14, segments=6, matrix=at(0, 0, 0.19))


# --- collectibles --------------------------------------------------------------------------------------

COIN_R = 0.3


@model("coin_body", smooth=30, note="the disc, facing the camera along the game's z")
def coin_body(bm):
    # A disc with a recessed field inside the rim: the rim and emblem are coin_trim.
    r, t = COIN_R, 0.05
    ml.loft(bm, [(-t, r * 0.86, r * 0.86), (-t * 0.7, r * 0.97, r * 0.97), (t * 0.7, r * 0.97, r * 0.97), (t, r * 0.86, r * 0.86)],
            segments=24, matrix=rot("X", 90))


@model("coin_trim", smooth=30, note="the raised rim and the star on both faces")
def coin_trim(bm):
    r = COIN_R
    ml.torus(bm, r * 0.9, 0.032, segments=24, sides=6, matrix=rot("X", 90) @ scl(1, 1, 1.9))
    for side in (-1, 1):
        ml.star_prism(bm, r * 0.55, r * 0.24, 0, 0.022, matrix=rot("X", 90) @ at(0, 0, side * 0.045) @ scl(1, 1, side))


@model("key", smooth=30, note="bow, shaft and bit in one piece, upright in the game's x-y plane")
def key(bm):
    ml.torus(bm, 0.12, 0.038, segments=16, sides=6, matrix=at(0, 0, 0.33) @ rot("X", 90))
    ml.box(bm, (0.065, 0.05, 0.56), centre=(0, 0, -0.05), bevel=0.012, bevel_segments=1)
    ml.box(bm, (0.14, 0.05, 0.07), centre=(0.09, 0, -0.29), bevel=0.01, bevel_segments=1)
    ml.box(bm, (0.1, 0.05, 0.06), centre=(0.07, 0, -0.16), bevel=0.01, bevel_segments=1)
    ml.icosphere(bm, 0.05, subdivisions=1, matrix=at(0, 0, 0.33) @ scl(1, 0.6, 1))  # gem in the bow


# --- level props ---------------------------------------------------------------------------------------
# Their pivots are at the foot: props stand on the ground (its top at y = -1 in the environments).

@model("prop_rock", smooth=25)
def prop_rock(bm):
    verts = ml.icosphere(bm, 1.0, subdivisions=2, matrix=scl(1.0, 0.85, 0.6))
    ml.roughen(bm, verts, 0.28, scale=1.4, seed=3.1)
    for v in verts:
        v.co.z = max(v.co.z, -0.15) + 0.15


@model("prop_boulders", smooth=25)
def prop_boulders(bm):
    for (x, y, s, seed) in ((0, 0, 1.0, 1.3), (1.2, 0.5, 0.6, 5.7), (-0.9, 0.7, 0.45, 9.2)):
        verts = ml.icosphere(bm, s, subdivisions=1, matrix=at(x, y, 0) @ scl(1.0, 0.9, 0.7))
        ml.roughen(bm, verts, 0.22 * s, scale=1.8, seed=seed)
        for v in verts:
            v.co.z = max(v.co.z, -0.1) + 0.1


@model("prop_crystals", smooth=10)
def prop_crystals(bm):
    for (x, y, h, r, tilt_x, tilt_y) in ((0, 0, 2.4, 0.32, 0, 0), (0.45, 0.15, 1.5, 0.22, 0, 22), (-0.4, 0.2, 1.2, 0.2, -8, -25),
                                         (0.1, -0.4, 1.0, 0.18, 24, 6)):
        ml.loft(bm, [(0, r * 0.8, r * 0.8), (h * 0.72, r, r), (h, 0, 0)], segments=6,
                matrix=at(x, y, -0.1) @ rot("X", tilt_x) @ rot("Y", tilt_y))


@model("prop_pine_trunk")
def prop_pine_trunk(bm):
    ml.loft(bm, [(0, 0.2, 0.2), (1.2, 0.13, 0.13), (1.3, 0, 0)], segments=8)


@model("prop_pine_crown", smooth=30)
def prop_pine_crown(bm):
    for (z, r, h) in ((0.8, 1.2, 1.6), (1.7, 0.95, 1.4), (2.5, 0.65, 1.2)):
        ml.loft(bm, [(z, r * 0.7, r * 0.7), (z + 0.12, r, r), (z + h, 0, 0)], segments=10)


@model("prop_tree_trunk")
def prop_tree_trunk(bm):
    ml.loft(bm, [(0, 0.26, 0.26), (0.3, 0.18, 0.18), (1.6, 0.14, 0.14), (1.8, 0, 0)], segments=8)


@model("prop_tree_crown", smooth=35)
def prop_tree_crown(bm):
    for (x, y, z, s, seed) in ((0, 0, 2.3, 1.1, 2.2), (0.6, 0.2, 1.9, 0.75, 4.4), (-0.55, -0.25, 2.0, 0.7, 7.3)):
        verts = ml.icosphere(bm, s, subdivisions=2, matrix=at(x, y, z))
        ml.roughen(bm, verts, 0.15 * s, scale=2.0, seed=seed)


@model("prop_cactus")
def prop_cactus(bm):
    ml.loft(bm, [(0, 0.26, 0.26), (2.3, 0.24, 0.24), (2.45, 0.14, 0.14), (2.5, 0, 0)], segments=10, power=2.0)
    for side, (z, h) in ((1, (0.9, 0.9)), (-1, (1.3, 0.7))):
        ml.loft(bm, [(-0.02, 0.13, 0.13), (0.45, 0.13, 0.13)], segments=8, matrix=at(side * 0.2, 0, z) @ rot("Y", side * 90))
        ml.loft(bm, [(0, 0.13, 0.13), (h, 0.12, 0.12), (h + 0.1, 0.07, 0.07), (h + 0.13, 0, 0)], segments=8,
                matrix=at(side * 0.62, 0, z - 0.05))


@model("prop_lamp_post", smooth=30)
def prop_lamp_post(bm):
    ml.loft(bm, [(0, 0.3, 0.3), (0.15, 0.28, 0.28), (0.2, 0.12, 0.12), (3.2, 0.08, 0.08), (3.3, 0.14, 0.14), (3.4, 0.14, 0.14)],
            segments=8)
    ml.loft(bm, [(3.85, 0.26, 0.26), (3.95, 0.03, 0.03), (4.05, 0, 0)], segments=8)  # the hood


@model("prop_lamp_light", smooth=30)
def prop_lamp_light(bm):
    ml.loft(bm, [(3.4, 0.14, 0.14), (3.55, 0.2, 0.2), (3.8, 0.2, 0.2), (3.85, 0.12, 0.12)], segments=8)


@model("prop_lollipop_stick")
def prop_lollipop_stick(bm):
    ml.loft(bm, [(0, 0.1, 0.1), (2.6, 0.08, 0.08)], segments=8)


@model("prop_lollipop_candy", smooth=30)
def prop_lollipop_candy(bm):
    ml.loft(bm, [(-0.18, 0.6, 0.6), (-0.12, 0.8, 0.8), (0.12, 0.8, 0.8), (0.18, 0.6, 0.6)], segments=20,
            matrix=at(0, 0, 3.2) @ rot("X", 90))
    ml.torus(bm, 0.42, 0.07, segments=20, sides=5, matrix=at(0, 0, 3.2) @ rot("X", 90) @ at(0, 0, -0.17))
    ml.torus(bm, 0.42, 0.07, segments=20, sides=5, matrix=at(0, 0, 3.2) @ rot("X", 90) @ at(0, 0, 0.17))


@model("prop_gumdrop", smooth=40)
def prop_gumdrop(bm):
    ml.loft(bm, [(0, 0.9, 0.9), (0.15, 1.0, 1.0), (0.7, 0.8, 0.8), (1.1, 0.45, 0.45), (1.25, 0, 0)], segments=14)


@model("prop_candy_cane", smooth=35)
def prop_candy_cane(bm):
    ml.loft(bm, [(0, 0.14, 0.14), (2.4, 0.14, 0.14)], segments=8)
    for i in range(7):  # the hook, a half circle of short segments
        a0, a1 = math.pi * i / 7, math.pi * (i + 1) / 7
        x0, z0 = 0.45 - 0.45 * math.cos(a0), 2.4 + 0.45 * math.sin(a0)
        x1, z1 = 0.45 - 0.45 * math.cos(a1), 2.4 + 0.45 * math.sin(a1)
        length = math.hypot(x1 - x0, z1 - z0)
        angle = math.degrees(math.atan2(x1 - x0, z1 - z0))
        ml.loft(bm, [(0, 0.14, 0.14), (length + 0.04, 0.14, 0.14)], segments=8,
                matrix=at(x0, 0, z0) @ rot("Y", angle))


@model("prop_dune", smooth=50)
def prop_dune(bm):
    ml.loft(bm, [(0, 4.0, 2.2), (0.5, 3.4, 1.8, 0.3, 0), (1.2, 2.0, 1.0, 0.8, 0), (1.5, 0, 0, 1.0, 0)], segments=14)


@model("prop_ice_spire", smooth=15)
def prop_ice_spire(bm):
    for (x, y, h, r, tx) in ((0, 0, 3.6, 0.55, 0), (0.7, 0.3, 2.2, 0.38, 14), (-0.6, 0.1, 1.7, 0.32, -18)):
        ml.loft(bm, [(0, r, r), (h * 0.35, r * 0.85, r * 0.85), (h, 0, 0)], segments=5,
                matrix=at(x, y, -0.1) @ rot("Y", tx))


@model("prop_lava_rock", smooth=20)
def prop_lava_rock(bm):
    verts = ml.icosphere(bm, 1.1, subdivisions=1, matrix=scl(1.0, 0.9, 1.4))
    ml.roughen(bm, verts, 0.35, scale=1.2, seed=6.6)
    for v in verts:
        v.co.z = max(v.co.z, -0.2) + 0.2
    ml.cone(bm, 0.35, 0.0, 1.6, segments=5, matrix=at(0.6, 0.2, 1.4) @ rot("Y", 20))


def main():
    wanted = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    unknown = [w for w in wanted if w not in MODELS]
    if unknown:
        print("make_meshes: no model named " + ", ".join(unknown) + "; models: " + ", ".join(sorted(MODELS)))
        sys.exit(2)
    total = 0
    for name, (fn, smooth, note) in MODELS.items():
        if wanted and name not in wanted:
            continue
        bm = bmesh.new()
        fn(bm)
        verts, tris = ml.export(bm, os.path.join(OUT, name + ".json"), smooth_angle_deg=smooth, note=note)
        bm.free()
        total += tris
        print("%-22s %4d vertices %4d triangles" % (name, verts, tris))
    print("make_meshes: %d triangles in all" % total)


main()
