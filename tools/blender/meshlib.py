"""Modelling and export helpers for the game's authored meshes, run inside Blender (bpy, bmesh).

Shapes are built in Blender's own frame: z up, the front of a model towards -y, the model's left
towards +x (a character seen in Blender's front view faces the viewer). The game's frame is
left-handed: x right, y up, z forward. Export maps a Blender point (x, y, z) to the game's (-x, z, -y):
the front comes out along +z, the model's left at -x (its left seen from behind), and the map is a
mirror, so every triangle's corners are written in reverse to keep faces wound clockwise seen from
outside, the way the renderer culls them.
"""
import json
import math
import os

import bmesh
import bpy
from mathutils import Matrix, Vector, noise

DECIMALS = 4


def superellipse(t, rx, ry, power):
    """A point of the superellipse |x/rx|^p + |y/ry|^p = 1 at angle t: power 2 is an ellipse, higher is boxier."""
    c, s = math.cos(t), math.sin(t)
    e = 2.0 / power
    return rx * math.copysign(abs(c) ** e, c), ry * math.copysign(abs(s) ** e, s)


def loft(bm, rings, segments=16, power=2.0, matrix=None, phase=0.0):
    """A closed surface through rings stacked along z.

    rings: (z, rx, ry[, cx, cy]) each; a ring whose radii are both 0 is a pole (one vertex), so a
    shape that starts or ends in one is closed there; an open end gets a flat cap.
    matrix: optional transform applied to the new vertices afterwards.
    """
    verts_rings = []
    for ring in rings:
        z, rx, ry = ring[0], ring[1], ring[2]
        cx = ring[3] if len(ring) > 3 else 0.0
        cy = ring[4] if len(ring) > 4 else 0.0
        if rx == 0 and ry == 0:
            verts_rings.append([bm.verts.new((cx, cy, z))])
            continue
        row = []
        for i in range(segments):
            t = phase + 2 * math.pi * i / segments
            x, y = superellipse(t, rx, ry, power)
            row.append(bm.verts.new((cx + x, cy + y, z)))
        verts_rings.append(row)
    faces = []
    for a, b in zip(verts_rings, verts_rings[1:]):
        if len(a) == 1 and len(b) == 1:
            continue
        if len(a) == 1:
            for i in range(segments):
                faces.append(bm.faces.new((a[0], b[i], b[(i + 1) % segments])))
        elif len(b) == 1:
            for i in range(segments):
                faces.append(bm.faces.new((a[i], b[0], a[(i + 1) % segments])))
        else:
            for i in range(segments):
                j = (i + 1) % segments
                faces.append(bm.faces.new((a[i], b[i], b[j], a[j])))
    if len(verts_rings[0]) > 1:
        faces.append(bm.faces.new(list(reversed(verts_rings[0]))))
    if len(verts_rings[-1]) > 1:
        faces.append(bm.faces.new(verts_rings[-1]))
    new_verts = [v for row in verts_rings for v in row]
    if matrix is not None:
        bmesh.ops.transform(bm, matrix=matrix, verts=new_verts)
    return new_verts


def box(bm, size, centre=(0, 0, 0), bevel=0.0, bevel_segments=2, matrix=None):
    """A box of the given full size, its edges rounded by `bevel`."""
    made = bmesh.ops.create_cube(bm, size=1.0)
    verts = made["verts"]
    bmesh.ops.scale(bm, vec=Vector(size), verts=verts)
    if bevel > 0:
        edges = list({e for v in verts for e in v.link_edges})
        res = bmesh.ops.bevel(bm, geom=verts + edges, offset=bevel, segments=bevel_segments, profile=0.5,
                              affect="EDGES", clamp_overlap=True)
        verts = list({v for f in res["faces"] for v in f.verts} | set(verts))
        verts = [v for v in verts if v.is_valid]
    bmesh.ops.translate(bm, vec=Vector(centre), verts=verts)
    if matrix is not None:
        bmesh.ops.transform(bm, matrix=matrix, verts=verts)
    return verts


def cone(bm, radius1, radius2, depth, segments=8, matrix=None):
    """A cone (or frustum) along z from -depth/2 (radius1) to +depth/2 (radius2)."""
    made = bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segments, radius1=radius1,
                                 radius2=radius2, depth=depth)
    verts = made["verts"]
    if matrix is not None:
        bmesh.ops.transform(bm, matrix=matrix, verts=verts)
    return verts


def icosphere(bm, radius, subdivisions=1, matrix=None):
    made = bmesh.ops.create_icosphere(bm, subdivisions=subdivisions, radius=radius)
    verts = made["verts"]
    if matrix is not None:
        bmesh.ops.transform(bm, matrix=matrix, verts=verts)
    return verts


def torus(bm, major, minor, segments=16, sides=6, matrix=None):
    """A ring in the xy plane around the origin."""
    rows = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        row = []
        for j in range(sides):
            b = 2 * math.pi * j / sides
            r = major + minor * math.cos(b)
            row.append(bm.verts.new((r * math.cos(a), r * math.sin(a), minor * math.sin(b))))
        rows.append(row)
    for i in range(segments):
        for j in range(sides):
            a, b = rows[i], rows[(i + 1) % segments]
            bm.faces.new((a[j], b[j], b[(j + 1) % sides], a[(j + 1) % sides]))
    verts = [v for row in rows for v in row]
    if matrix is not None:
        bmesh.ops.transform(bm, matrix=matrix, verts=verts)
    return verts


def arc_band(bm, radius_x, radius_y, z0, z1, thickness, half_angle_deg, centre_y, segments=10, power=2.0):
    """A curved strip (visor, faceplate) around the front (-y) of an ellipse centred at (0, centre_y):
    a closed solid `thickness` deep, spanning +-half_angle about the front."""
    half = math.radians(half_angle_deg)
    outer, inner = [], []
    for i in range(segments + 1):
        t = -math.pi / 2 - half + 2 * half * i / segments
        for radius_scale, out in ((1.0, outer), (None, inner)):
            if radius_scale is None:
                rx, ry = radius_x - thickness, radius_y - thickness
            else:
                rx, ry = radius_x, radius_y
            x, y = superellipse(t, rx, ry, power)
            out.append((bm.verts.new((x, centre_y + y, z0)), bm.verts.new((x, centre_y + y, z1))))
    for i in range(segments):
        o0, o1, i0, i1 = outer[i], outer[i + 1], inner[i], inner[i + 1]
        bm.faces.new((o0[0], o1[0], o1[1], o0[1]))  # outside
        bm.faces.new((i0[1], i1[1], i1[0], i0[0]))  # inside
        bm.faces.new((o0[1], o1[1], i1[1], i0[1]))  # top
        bm.faces.new((i0[0], i1[0], o1[0], o0[0]))  # bottom
    for o, n in ((outer[0], inner[0]), (outer[-1], inner[-1])):
        bm.faces.new((o[0], o[1], n[1], n[0]))
    return [v for pair in outer + inner for v in pair]


def star_prism(bm, outer_r, inner_r, z0, z1, points=5, matrix=None):
    """A star-shaped slab between z0 and z1 (an emblem)."""
    bottom, top = [], []
    for i in range(points * 2):
        a = math.pi / 2 + math.pi * i / points
        r = outer_r if i % 2 == 0 else inner_r
        bottom.append(bm.verts.new((r * math.cos(a), r * math.sin(a), z0)))
        top.append(bm.verts.new((r * math.cos(a), r * math.sin(a), z1)))
    cb = bm.verts.new((0, 0, z0))
    ct = bm.verts.new((0, 0, z1))
    n = len(bottom)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new((bottom[i], bottom[j], top[j], top[i]))
        bm.faces.new((ct, top[i], top[j]))
        bm.faces.new((cb, bottom[j], bottom[i]))
    verts = bottom + top + [cb, ct]
    if matrix is not None:
        bmesh.ops.transform(bm, matrix=matrix, verts=verts)
    return verts


def roughen(bm, verts, amount, scale=1.7, seed=0.0):
    """Pushes vertices along their direction from the origin by smooth noise (rocks)."""
    for v in verts:
        d = v.co.copy()
        n = noise.noise(d * scale + Vector((seed, seed * 0.37, seed * 0.71)))
        v.co = d + d.normalized() * amount * n if d.length > 1e-6 else d


def rot(axis, degrees):
    return Matrix.Rotation(math.radians(degrees), 4, axis)


def at(x, y, z):
    return Matrix.Translation((x, y, z))


def scl(x, y, z):
    return Matrix.Diagonal((x, y, z, 1.0))


# --- export -------------------------------------------------------------------------------------------

def to_game(co):
    return (-co[0], co[2], -co[1])


def _r(value):
    v = round(value, DECIMALS)
    return 0.0 if v == 0 else v


def export(bm, path, smooth_angle_deg=40.0, note=""):
    """Writes bm as an authored mesh JSON (positions and indices; the game computes the normals).

    Vertices are shared where Blender's split normals agree (within smooth_angle_deg a surface stays
    smooth) and kept apart across sharp edges, so the area-weighted normals the game computes from
    the triangles shade the mesh as Blender's auto-smooth does.
    """
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bmesh.ops.triangulate(bm, faces=bm.faces)
    mesh = bpy.data.meshes.new(os.path.basename(path))
    bm.to_mesh(mesh)
    for poly in mesh.polygons:
        poly.use_smooth = True
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(smooth_angle_deg)
    mesh.calc_normals_split()

    positions, index_of, indices = [], {}, []
    for tri in mesh.loop_triangles:
        corner = []
        for loop_index in tri.loops:
            loop = mesh.loops[loop_index]
            p = tuple(_r(c) for c in to_game(mesh.vertices[loop.vertex_index].co))
            n = tuple(round(c, 1) for c in to_game(loop.normal))
            key = (p, n)
            if key not in index_of:
                index_of[key] = len(positions)
                positions.append(list(p))
            corner.append(index_of[key])
        a, b, c = corner
        if a == b or b == c or a == c:
            continue
        indices.extend((a, c, b))  # the mirror in to_game turns the winding: write it back
    bpy.data.meshes.remove(mesh)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["{", ' "// made by": ' + json.dumps("tools/blender/make_meshes.py" + (": " + note if note else "")) + ","]
    lines.append(' "positions": [' + ", ".join("[%s]" % ", ".join(_fmt(c) for c in p) for p in positions) + "],")
    lines.append(' "indices": [' + ", ".join(str(i) for i in indices) + "]")
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return len(positions), len(indices) // 3


def _fmt(value):
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text
