#!/usr/bin/env python3
"""Writes the first level: assets/scenes/Level0.json (the scene), its meshes under assets/meshes/level0
(the walkable landscape of rounded hills, the sky dome, the path and lane ribbons, the village square)
and assets/scenes/Level0.route.json (the autoplay's walk through it). Reproducible: every random
choice comes from one seeded generator, so the same seed writes the same files.

    tools/scenes/make_level0.py [--seed N]

The map, x to the east and z to the north (the player starts at the origin looking north):
  z -10..55   the meadow: the path winds between lollipop trees, flowers and fences; hills either side
  z 62..130   the village: a street along x = 3 with houses on its west side and the church tower;
              east of it the back lanes, a grid of corridors between house rows and hedges where the
              enemies walk, and north of the lanes the village square, the enemies' navigation area
  z 135..180  the orchard: rows of trees that appear as the player arrives
  z 185..215  the rise with the end gate on top, seen from the village street
"""
import argparse
import json
import math
import os
import random
import sys

import soundscape as sound
import tutorials
from scene_parts import ref, FULL_SCREEN

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
MESH_DIR = "meshes/level0"
DEFAULT_SEED = 20240611

# ---------------------------------------------------------------------------------------------------
# Layout constants (the route, the checks in tests and the scene all read these).

START = (0.0, 0.0)
PATH_POINTS = [(0, -14), (0, 0), (2, 14), (-2, 28), (-5, 42), (-3, 56), (2, 66), (3, 76), (3, 96), (3, 118),
               (0, 132), (-7, 146), (-9, 160), (-5, 174), (-1, 186), (0, 196), (0, 203)]
PATH_HALF_WIDTH = 2.0
STREET_X = 3.0

# The enemies' corridor grid: junction lines, and the square to its north.
GRID_X = [14.0, 30.0, 46.0]
GRID_Z = [74.0, 90.0, 106.0]
SQUARE = (14.0, 46.0, 114.0, 132.0)  # x0, x1, z0, z1
SQUARE_MOUTH_X = 30.0                # the lane from the grid's north junction into the square
VILLAGE = (8.0, 54.0, 64.0, 136.0)   # the flat ground of the village
VILLAGE_HEIGHT = 0.6
VILLAGE_ENTRANCE = (-6.0, 56.0)      # where the street comes in; houses are turned towards it

# The nine art items: where each stands. The lanes and the square hold one each, in the enemies' reach.
ITEMS = [(-4.8, 24.0), (20.0, 42.0), (STREET_X - 4.0, 86.0), (38.0, GRID_Z[1]), (-9.0, 110.0), (38.0, 125.0),
         (-15.0, 151.0), (3.0, 166.0), (6.0, 194.0)]
ITEM_SCALE = 1.6

GATE = (0.0, 206.0)
END_TRIGGER = (0.0, 201.0)
CHURCH = (-15.0, 122.0)

# Terrain grid.
TERRAIN_X = (-84.0, 96.0)
TERRAIN_Z = (-48.0, 258.0)
TERRAIN_STEP = 3.0

# Colours of the flat painted fields (the art set's ground and hill paints).
def hex_rgb(h):
    return ((h >> 16) & 255) / 255.0, ((h >> 8) & 255) / 255.0, (h & 255) / 255.0

MEADOW = hex_rgb(0x9ED99F)
GREEN = hex_rgb(0x7CC47F)
YELLOW = hex_rgb(0xD6E08A)
TEAL = hex_rgb(0x6FC2B0)
MINT = hex_rgb(0xA8D8C8)
PATH = hex_rgb(0xF3DFB0)
PINK_SKY = (0.973, 0.765, 0.784, 1)
PEACH_FOG = (1.0, 0.85, 0.80, 1)
TEAL_SKY = (0.40, 0.74, 0.74, 1)
TEAL_FOG = (0.70, 0.88, 0.84, 1)
LAVENDER_FOG = (0.86, 0.80, 0.92, 1)

# Rounded hills: centre x, z, radii x, z, height, colour. The first group stands in the play area, the
# second rings it and hides the terrain's edge.
HILLS = [
    (-26, 18, 13, 16, 6.5, GREEN), (25, 12, 11, 11, 4.5, YELLOW), (20, 42, 9, 8, 3.2, GREEN),
    (-28, 58, 15, 11, 8.0, TEAL), (-32, 92, 11, 16, 9.0, GREEN), (-38, 128, 13, 14, 10.0, YELLOW),
    (68, 84, 18, 28, 15.0, YELLOW), (62, 142, 16, 16, 12.0, TEAL), (-34, 158, 12, 13, 8.0, YELLOW),
    (26, 160, 14, 11, 6.0, GREEN), (-30, 196, 15, 13, 10.0, TEAL), (30, 200, 16, 15, 11.0, YELLOW),
    (0, 209, 19, 15, 8.0, GREEN),
    (-72, 40, 26, 40, 24.0, TEAL), (84, 30, 24, 32, 20.0, GREEN), (-70, 170, 26, 34, 26.0, GREEN),
    (82, 176, 24, 40, 24.0, TEAL), (0, 252, 60, 22, 28.0, TEAL), (-40, 244, 28, 20, 20.0, YELLOW),
    (44, 246, 28, 20, 22.0, GREEN), (0, -44, 60, 16, 16.0, GREEN), (-60, -30, 30, 20, 18.0, YELLOW),
    (64, -30, 30, 20, 17.0, TEAL), (-78, 110, 20, 30, 22.0, YELLOW), (90, 110, 20, 30, 21.0, YELLOW),
]


def smoothstep(e0, e1, x):
    if e0 == e1:
        return 0.0 if x < e0 else 1.0
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return tuple(lerp(a, b, t) for a, b in zip(c0, c1))


# ---------------------------------------------------------------------------------------------------
# The path: a Catmull-Rom curve through PATH_POINTS, sampled every metre.

def catmull(points, per_unit=1.0):
    out = []
    pts = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        seg = math.dist(p1, p2)
        n = max(2, int(seg * per_unit))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(tuple(points[-1]))
    return out


PATH_SAMPLES = catmull(PATH_POINTS)


def nearest_on_path(x, z):
    best = (1e9, 0)
    for i, (px, pz) in enumerate(PATH_SAMPLES):
        d = (px - x) ** 2 + (pz - z) ** 2
        if d < best[0]:
            best = (d, i)
    return math.sqrt(best[0]), best[1]


# ---------------------------------------------------------------------------------------------------
# Heights.

def hill_field(x, z):
    """The sum of the rounded hills, and the colour of the one that rises most here."""
    h = 0.0
    top, colour = 0.0, MEADOW
    for cx, cz, rx, rz, height, col in HILLS:
        d2 = ((x - cx) / rx) ** 2 + ((z - cz) / rz) ** 2
        if d2 > 9:
            continue
        v = height * math.exp(-d2)
        h += v
        if v > top:
            top, colour = v, col
    # A gentle swell everywhere, so no field is perfectly flat.
    h += 0.35 * math.sin(x * 0.11 + 0.7) * math.sin(z * 0.09 + 1.3) + 0.2 * math.sin(x * 0.05 - z * 0.07)
    return h, colour, top


def village_weight(x, z):
    x0, x1, z0, z1 = VILLAGE
    dx = max(x0 - x, 0.0, x - x1)
    dz = max(z0 - z, 0.0, z - z1)
    return 1.0 - smoothstep(0.0, 8.0, math.hypot(dx, dz))


def raw_height(x, z):
    h, _, _ = hill_field(x, z)
    w = village_weight(x, z)
    return lerp(h, VILLAGE_HEIGHT, w)


def smooth_profile():
    """Height along the path: the terrain under it, averaged over about 12 m so the walk is gentle."""
    raw = [raw_height(x, z) for x, z in PATH_SAMPLES]
    out = []
    for i in range(len(raw)):
        window = raw[max(0, i - 6):i + 7]
        out.append(sum(window) / len(window))
    return out


PATH_PROFILE = smooth_profile()


def height(x, z):
    h = raw_height(x, z)
    d, i = nearest_on_path(x, z)
    w = 1.0 - smoothstep(PATH_HALF_WIDTH + 1.0, PATH_HALF_WIDTH + 7.0, d)
    return lerp(h, PATH_PROFILE[i], w)


# ---------------------------------------------------------------------------------------------------
# Meshes.

def fmt(v, places=2):
    s = f"{v:.{places}f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def write_mesh(name, vertices, indices, colors=None, uv=None):
    path = os.path.join(ASSETS, MESH_DIR, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    parts = ['{"vertices":[' + ",".join(fmt(c) for v in vertices for c in v) + "]"]
    if uv:
        parts.append('"uv":[' + ",".join(fmt(c, 3) for t in uv for c in t) + "]")
    if colors:
        parts.append('"colors":[' + ",".join(fmt(c, 3) for col in colors for c in col) + "]")
    parts.append('"indices":[' + ",".join(str(i) for i in indices) + "]}")
    with open(path, "w") as f:
        f.write(",\n".join(parts) + "\n")
    return MESH_DIR + "/" + name


SUN = (0.35, 0.8, -0.48)  # towards the light: high, from the south-east behind the player


def shade(normal):
    """Painted shading in three soft bands: lit, half, shadow."""
    n = normal
    l = math.sqrt(sum(c * c for c in SUN))
    d = sum(a * b / l for a, b in zip(n, SUN))
    if d > 0.72:
        return 1.0
    if d > 0.45:
        return lerp(0.86, 1.0, smoothstep(0.6, 0.72, d))
    return lerp(0.74, 0.86, smoothstep(0.35, 0.45, d))


def terrain_mesh():
    xs = [TERRAIN_X[0] + i * TERRAIN_STEP for i in range(int((TERRAIN_X[1] - TERRAIN_X[0]) / TERRAIN_STEP) + 1)]
    zs = [TERRAIN_Z[0] + i * TERRAIN_STEP for i in range(int((TERRAIN_Z[1] - TERRAIN_Z[0]) / TERRAIN_STEP) + 1)]
    H = [[height(x, z) for x in xs] for z in zs]
    verts, cols, idx = [], [], []
    for j, z in enumerate(zs):
        for i, x in enumerate(xs):
            y = H[j][i]
            verts.append((x, y, z))
            # Normal from neighbouring heights.
            hl = H[j][max(i - 1, 0)]
            hr = H[j][min(i + 1, len(xs) - 1)]
            hd = H[max(j - 1, 0)][i]
            hu = H[min(j + 1, len(zs) - 1)][i]
            n = (hl - hr, 2 * TERRAIN_STEP, hd - hu)
            ln = math.sqrt(sum(c * c for c in n))
            n = tuple(c / ln for c in n)
            _, colour, top = hill_field(x, z)
            base = mix(MEADOW, colour, smoothstep(0.6, 2.2, top))
            base = mix(base, MEADOW, village_weight(x, z) * 0.7)
            s = shade(n)
            cols.append((base[0] * s, base[1] * s, base[2] * s, 1))
    w = len(xs)
    for j in range(len(zs) - 1):
        for i in range(w - 1):
            a = j * w + i
            b, c, d = a + 1, a + w, a + w + 1
            # Seen from above, clockwise: a (sw) -> c (nw) -> b (se); c -> d -> b.
            idx += [a, c, b, c, d, b]
    return write_mesh("terrain.json", verts, idx, cols)


def surface_height(x, z):
    """The height of the terrain mesh itself (its triangles), so ribbons lie on what is drawn."""
    fx = (x - TERRAIN_X[0]) / TERRAIN_STEP
    fz = (z - TERRAIN_Z[0]) / TERRAIN_STEP
    i, j = int(math.floor(fx)), int(math.floor(fz))
    u, v = fx - i, fz - j
    x0, z0 = TERRAIN_X[0] + i * TERRAIN_STEP, TERRAIN_Z[0] + j * TERRAIN_STEP
    ha = height(x0, z0)
    hb = height(x0 + TERRAIN_STEP, z0)
    hc = height(x0, z0 + TERRAIN_STEP)
    hd = height(x0 + TERRAIN_STEP, z0 + TERRAIN_STEP)
    # Triangles (a, c, b) and (c, d, b): split along the c-b diagonal (u + v = 1).
    if u + v <= 1:
        return ha + (hb - ha) * u + (hc - ha) * v
    return hd + (hc - hd) * (1 - u) + (hb - hd) * (1 - v)


def ribbon(points, half_width, rng, lift=0.07, wobble=0.25, tile=4.0):
    """A strip along a polyline lying on the terrain, with gently wobbling painted edges."""
    verts, uv, idx = [], [], []
    along = 0.0
    for k, (x, z) in enumerate(points):
        if k + 1 < len(points):
            dx, dz = points[k + 1][0] - x, points[k + 1][1] - z
        else:
            dx, dz = x - points[k - 1][0], z - points[k - 1][1]
        ln = math.hypot(dx, dz) or 1.0
        nx, nz = -dz / ln, dx / ln  # to the left of the direction of travel
        if k:
            along += math.dist(points[k - 1], (x, z))
        wl = half_width + rng.uniform(-wobble, wobble)
        wr = half_width + rng.uniform(-wobble, wobble)
        for side, wd in ((1, wl), (-1, wr)):
            px, pz = x + nx * wd * side, z + nz * wd * side
            verts.append((px, surface_height(px, pz) + lift, pz))
            uv.append(((0.5 + side * 0.5) * half_width * 2 / tile, along / tile))
    for k in range(len(points) - 1):
        l0, r0, l1, r1 = 2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 3
        # Clockwise from above, whichever way the strip runs (left is +normal).
        idx += [r0, l0, l1, r0, l1, r1]
    return verts, uv, idx


def flat_quad(x0, x1, z0, z1, rng, lift=0.06, tile=4.0, step=2.0):
    """A level rectangle lying on the terrain, subdivided so it follows the ground."""
    nx = max(1, int((x1 - x0) / step))
    nz = max(1, int((z1 - z0) / step))
    verts, uv, idx = [], [], []
    for j in range(nz + 1):
        for i in range(nx + 1):
            x = x0 + (x1 - x0) * i / nx
            z = z0 + (z1 - z0) * j / nz
            verts.append((x, surface_height(x, z) + lift, z))
            uv.append((x / tile, z / tile))
    w = nx + 1
    for j in range(nz):
        for i in range(nx):
            a = j * w + i
            idx += [a, a + w, a + 1, a + w, a + w + 1, a + 1]
    return verts, uv, idx


def sky_dome(radius=520.0, rings=10, segments=32):
    """A dome seen from inside: opaque fog colour at the horizon, clear towards the zenith, so the camera's
    background shows through above and the fogged hills melt into the haze below."""
    verts, cols, idx = [], [], []
    elevations = [-12 + (90 + 12) * (k / rings) ** 1.6 for k in range(rings + 1)]
    for e in elevations:
        a = math.radians(e)
        alpha = 1.0 - smoothstep(2.0, 32.0, e)
        for s in range(segments):
            b = 2 * math.pi * s / segments
            verts.append((radius * math.cos(a) * math.sin(b), radius * math.sin(a), radius * math.cos(a) * math.cos(b)))
            cols.append((1, 1, 1, alpha))
    for k in range(rings):
        for s in range(segments):
            a = k * segments + s
            b = k * segments + (s + 1) % segments
            c, d = a + segments, b + segments
            # Clockwise seen from the centre.
            idx += [a, c, b, b, c, d]
    return write_mesh("sky_dome.json", verts, idx, cols)


# ---------------------------------------------------------------------------------------------------
# Scene objects.


def obj(name, position=None, children=None, components=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = [round(c, 3) for c in position]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ground(x, z):
    return surface_height(x, z)


def yaw_towards(x, z, tx, tz):
    """The yaw that turns a drawing at (x, z) to face a viewer at (tx, tz) (drawings face -z at yaw 0)."""
    return math.degrees(math.atan2(x - tx, z - tz))


def facing_path(x, z):
    d, i = nearest_on_path(x, z)
    px, pz = PATH_SAMPLES[i]
    if d < 0.5:
        return 0.0
    return yaw_towards(x, z, px, pz)


def sprite(name, art, x, z, yaw=None, scale=1.0, y=None, color=None, collider=None, layer=None, active=True, sink=0.15):
    """A flat drawing standing on the ground at (x, z), facing the path unless a yaw is given."""
    if yaw is None:
        yaw = facing_path(x, z)
    gy = ground(x, z) - sink if y is None else y
    comp = {"type": "SpriteRenderer", "sprite": f"art/level0/{art}.json"}
    if color:
        comp["color"] = list(color)
    comps = [comp]
    if collider:
        comps.append(collider)
    o = obj(name, (x, gy, z), components=comps, rotation=[0, round(yaw, 2), 0])
    if scale != 1.0:
        o["scale"] = [scale, scale, scale]
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    return o


def box_collider(size, center):
    return {"type": "BoxCollider", "size": [round(c, 3) for c in size], "center": [round(c, 3) for c in center]}


def trunk_collider(scale):
    # The tree's trunk, in the drawing's own units (scale applies).
    return box_collider((0.6, 3.0, 0.6), (0, 1.5, 0))


class Scatter:
    """Keeps props apart from each other, from the path and from the places kept clear."""

    def __init__(self, rng):
        self.rng = rng
        self.taken = []

    def clear_of(self, x, z, r):
        for tx, tz, tr in self.taken:
            if (tx - x) ** 2 + (tz - z) ** 2 < (tr + r) ** 2:
                return False
        return True

    def take(self, x, z, r):
        self.taken.append((x, z, r))

    def place(self, x0, x1, z0, z1, r, path_clear, tries=60, keep=None):
        for _ in range(tries):
            x, z = self.rng.uniform(x0, x1), self.rng.uniform(z0, z1)
            if nearest_on_path(x, z)[0] < path_clear or not self.clear_of(x, z, r):
                continue
            if keep and not keep(x, z):
                continue
            self.take(x, z, r)
            return x, z
        return None


def in_orchard(x, z):
    return 137.0 < z < 174.0 and abs(x) < 40.0


def in_village_or_grid(x, z, margin=0.0):
    x0, x1, z0, z1 = VILLAGE
    return x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin


def landscape(rng, meshes):
    sky = obj("SkyDome", (0, 0, 100), components=[
        {"type": "MeshFilter", "mesh": meshes["sky"]},
        {"type": "MeshRenderer", "materials": ["materials/level0/SkyHaze.json"]}])
    terrain = obj("Terrain", layer="Ground", components=[
        {"type": "MeshFilter", "mesh": meshes["terrain"]},
        {"type": "MeshRenderer", "materials": ["materials/level0/Hills.json"]},
        {"type": "MeshCollider", "mesh": meshes["terrain"]}])
    path = obj("Path", components=[
        {"type": "MeshFilter", "mesh": meshes["path"]},
        {"type": "MeshRenderer", "materials": ["materials/level0/Path.json"]}])
    lanes = obj("Lanes", components=[
        {"type": "MeshFilter", "mesh": meshes["lanes"]},
        {"type": "MeshRenderer", "materials": ["materials/level0/Path.json"]}])
    # Far hills: painted strips on the horizon all round, in two rows.
    far = []
    k = 0
    for ring, (radius, scale, sink) in enumerate(((250.0, 2.6, 10.0), (320.0, 3.4, 14.0))):
        for a in range(0, 360, 28 if ring == 0 else 34):
            b = math.radians(a + ring * 11)
            cx, cz = 6 + radius * math.sin(b), 100 + radius * math.cos(b)
            far.append(sprite(f"FarHills{k + 1}", "far_hills", cx, cz, yaw=yaw_towards(cx, cz, 6, 100), scale=scale,
                              y=-sink + rng.uniform(-2, 2)))
            k += 1
    clouds = []
    for n in range(14):
        b = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(130, 230)
        cx, cz = 5 + r * math.sin(b), 100 + r * math.cos(b)
        cy = rng.uniform(42, 78)
        clouds.append(sprite(f"Cloud{n + 1}", f"cloud_{n % 3 + 1}", cx, cz, yaw=yaw_towards(cx, cz, 0, 100),
                             scale=rng.uniform(1.6, 2.6), y=cy))
    return [sky, terrain, path, lanes, obj("FarHills", children=far), obj("Clouds", children=clouds)]


def meadow(rng, scatter):
    trees, flowers, fences, bushes = [], [], [], []
    # Lollipop trees lining the path, in pairs that alternate sides.
    t = 0
    for i in range(6, len(PATH_SAMPLES), 7):
        x, z = PATH_SAMPLES[i]
        if in_village_or_grid(x, z, 6) or in_orchard(x, z) or z > 194 or z < -6:
            continue
        for side in (-1, 1):
            if rng.random() < 0.3:
                continue
            j = min(i + 1, len(PATH_SAMPLES) - 1)
            dx, dz = PATH_SAMPLES[j][0] - x, PATH_SAMPLES[j][1] - z
            ln = math.hypot(dx, dz) or 1
            off = rng.uniform(5.0, 8.0)
            tx, tz = x - dz / ln * off * side, z + dx / ln * off * side
            if not scatter.clear_of(tx, tz, 2.5):
                continue
            scatter.take(tx, tz, 2.5)
            t += 1
            s = rng.uniform(0.9, 1.25)
            trees.append(sprite(f"Tree{t}", f"tree_{rng.randint(1, 4)}", tx, tz, scale=s, collider=trunk_collider(s)))
    # Groups of trees out in the fields.
    for g in range(40):
        spot = scatter.place(-40, 44, -8, 196, 3.0, 9.0, keep=lambda x, z: not in_village_or_grid(x, z, 4) and not in_orchard(x, z))
        if not spot:
            continue
        t += 1
        s = rng.uniform(1.0, 1.5)
        trees.append(sprite(f"Tree{t}", f"tree_{rng.randint(1, 4)}", spot[0], spot[1], scale=s, collider=trunk_collider(s)))
    # Flowers in drifts along the path's edges.
    f = 0
    for i in range(3, len(PATH_SAMPLES), 4):
        x, z = PATH_SAMPLES[i]
        if in_village_or_grid(x, z, 2) or z > 200:
            continue
        for _ in range(2):
            side = rng.choice((-1, 1))
            ox, oz = x + side * rng.uniform(2.6, 4.5), z + rng.uniform(-1.5, 1.5)
            f += 1
            flowers.append(sprite(f"Flower{f}", f"flower_{rng.randint(1, 3)}", ox, oz, scale=rng.uniform(0.55, 0.8), sink=0.05))
    # Fences along the meadow stretch of the path, on its east side, and bushes here and there.
    for n, zz in enumerate((6, 14, 22, 36, 44)):
        d, i = nearest_on_path(0, zz)
        px, pz = PATH_SAMPLES[i]
        fx = px + 5.2
        fences.append(sprite(f"Fence{n + 1}", "fence", fx, pz, yaw=yaw_towards(fx, pz, px, pz), sink=0.1))
    b = 0
    for _ in range(30):
        spot = scatter.place(-30, 36, -6, 196, 2.2, 6.0, keep=lambda x, z: not in_village_or_grid(x, z, 2))
        if not spot:
            continue
        b += 1
        bushes.append(sprite(f"Bush{b}", f"bush_{rng.randint(1, 2)}", spot[0], spot[1], scale=rng.uniform(0.8, 1.2)))
    return [obj("Meadow", children=[obj("Trees", children=trees), obj("Flowers", children=flowers),
                                     obj("Fences", children=fences), obj("Bushes", children=bushes)])]


def house(name, x, z, yaw, n, scale=1.0):
    # A house is a drawing with a solid block behind it, as deep as it is wide.
    return sprite(name, f"house_{n}", x, z, yaw=yaw, scale=scale, sink=0.1,
                  collider=box_collider((5.2, 5.0, 4.0), (0, 2.5, 2.0)))


def village(rng, scatter):
    houses, hedges = [], []
    h = 0
    # West of the street: a row of houses facing it, and the church tower.
    for zz in (70, 82, 94, 106):
        h += 1
        x = STREET_X - 9.0
        houses.append(house(f"House{h}", x, zz + rng.uniform(-1, 1), yaw_towards(x, zz, STREET_X, zz), rng.randint(1, 5)))
        scatter.take(x, zz, 4.0)
    church = sprite("ChurchTower", "church", CHURCH[0], CHURCH[1], yaw=yaw_towards(CHURCH[0], CHURCH[1], STREET_X, 60),
                    scale=2.2, sink=0.2, collider=box_collider((7.0, 13.0, 5.0), (0, 6.5, 2.5)))
    scatter.take(CHURCH[0], CHURCH[1], 9.0)
    # The back lanes: four blocks between the corridors, each with two houses and hedges on its edges.
    for bi in range(2):
        for bj in range(2):
            x0, x1 = GRID_X[bi] + 3.0, GRID_X[bi + 1] - 3.0
            z0, z1 = GRID_Z[bj] + 3.0, GRID_Z[bj + 1] - 3.0
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            # Two houses on the block's south and west lanes, both turned to the village's entrance, so the
            # lanes on either side see them at an angle and none edge on.
            for hx, hz in ((cx + 2.5, z0 + 1.2), (x0 + 1.2, cz + 1.5)):
                h += 1
                houses.append(house(f"House{h}", hx, hz, yaw_towards(hx, hz, *VILLAGE_ENTRANCE), rng.randint(1, 5), 0.9))
            # Hedges on the north and east edges.
            for k in range(3):
                hedges.append(sprite(f"Hedge{len(hedges) + 1}", "bush_1" if k % 2 else "bush_2", x0 + 1.5 + k * 4.0, z1 - 0.4,
                                     yaw=180.0, scale=1.0, sink=0.1))
                hedges.append(sprite(f"Hedge{len(hedges) + 1}", "bush_2" if k % 2 else "bush_1", x1 - 0.4, z0 + 1.5 + k * 4.0,
                                     yaw=-90.0, scale=1.0, sink=0.1))
    # The hedge between the street and the lanes, broken where each lane meets the street.
    z = 66.0
    while z < 112.0:
        if all(abs(z - gz) > 3.5 for gz in GRID_Z):
            hedges.append(sprite(f"Hedge{len(hedges) + 1}", "bush_1" if int(z) % 2 else "bush_2", 9.0, z, yaw=90.0,
                                 scale=0.9, sink=0.1))
        z += 3.4
    # East and south edges of the lanes: hedges closing the grid.
    for k in range(12):
        hedges.append(sprite(f"Hedge{len(hedges) + 1}", "bush_2", 49.5, 70.0 + k * 3.4, yaw=90.0, sink=0.1))
    for k in range(10):
        hedges.append(sprite(f"Hedge{len(hedges) + 1}", "bush_1", 16.0 + k * 3.4, 70.5, yaw=180.0, sink=0.1))
    # The square: fences on its west and east sides, houses to the north.
    x0, x1, z0, z1 = SQUARE
    fences = []
    for k in range(3):
        fences.append(sprite(f"SquareFence{k + 1}", "fence", x0 - 0.5, z0 + 3 + k * 6.0, yaw=90.0, sink=0.1,
                             collider=box_collider((8.0, 1.6, 0.4), (0, 0.8, 0))))
        fences.append(sprite(f"SquareFence{k + 4}", "fence", x1 + 0.5, z0 + 3 + k * 6.0, yaw=-90.0, sink=0.1,
                             collider=box_collider((8.0, 1.6, 0.4), (0, 0.8, 0))))
    for k, xx in enumerate((18.0, 28.0, 38.0)):
        h += 1
        houses.append(house(f"House{h}", xx + 2, z1 + 1.5, 0.0, rng.randint(1, 5)))
    # Flower beds along the square's fences and a lollipop tree in each northern corner.
    beds = []
    for side, fx in ((1, x0 + 1.2), (-1, x1 - 1.2)):
        for k in range(7):
            fz = z0 + 1.5 + k * 2.6
            beds.append(sprite(f"SquareFlower{len(beds) + 1}", f"flower_{(k + side) % 3 + 1}", fx, fz,
                               yaw=yaw_towards(fx, fz, SQUARE_MOUTH_X, z0 - 8), scale=0.7, sink=0.05))
    for n, tx in enumerate((x0 + 2.0, x1 - 2.0)):
        beds.append(sprite(f"SquareTree{n + 1}", f"tree_{n + 2}", tx, z1 - 1.5, yaw=0.0, scale=1.3, collider=trunk_collider(1.3)))
    return [obj("Village", children=[obj("Houses", children=houses), church, obj("Hedges", children=hedges),
                                      obj("SquareFences", children=fences), obj("SquareBeds", children=beds)])]


def orchard(rng):
    rows = []
    for r in range(4):
        z = 142.0 + r * 9.0
        trees = []
        d, i = nearest_on_path(0, z)
        px = PATH_SAMPLES[i][0]
        for side in (-1, 1):
            for k in range(4):
                x = px + side * (6.5 + k * 5.5)
                s = rng.uniform(1.0, 1.3)
                trees.append(sprite(f"OrchardTree{len(trees) + 1}", f"tree_{(r + k) % 4 + 1}", x, z + rng.uniform(-1, 1),
                                    yaw=0.0, scale=s, collider=trunk_collider(s), active=False))
        rows.append(obj(f"OrchardRow{r + 1}", children=trees))
    return [obj("Orchard", children=rows)]


# ---------------------------------------------------------------------------------------------------
# Drawings that turn to the camera.

# Containers whose round drawings (trees, flowers, bushes, clouds) turn about the vertical to face the
# camera, so that walking past them never shows one edge on. Houses, fences, hedges and the gate keep the
# yaw they were placed with: they are fronts and walls.
CAMERA_FACING = ("Trees", "Flowers", "Bushes", "Clouds", "SquareBeds", "GateFlowers", "OrchardRow")


def turned_to_camera(o, full=False):
    """A standing drawing made into a billboard. The drawing moves to a child turned half round (drawings
    face -z; a billboard turns its +z to the camera) under the turning object; a collider stays on the
    object itself, so the body does not turn with the picture."""
    comps = o.get("components", [])
    drawing = {"name": "Drawing", "rotation": [0, 180, 0], "components": [comps[0]]}
    turn = {"type": "Billboard" if full else "VerticalBillboard"}
    if len(comps) > 1:
        o["components"] = comps[1:]
        o["children"] = [{"name": "Turn", "components": [turn], "children": [drawing]}]
    else:
        o["components"] = [turn]
        o["children"] = [drawing]
    return o


def turn_drawings_to_camera(objects):
    """Turns the drawings of the CAMERA_FACING containers anywhere in the scene into billboards."""
    for o in objects:
        children = o.get("children", [])
        if o["name"].startswith(CAMERA_FACING):
            for c in children:
                comps = c.get("components", [])
                if comps and comps[0]["type"] == "SpriteRenderer" and "children" not in c:
                    turned_to_camera(c)
        else:
            turn_drawings_to_camera(children)


WINDMILLS = [(-27.0, 17.0, 1.5), (-33.0, 157.0, 1.7), (31.0, 199.0, 1.6), (-72.0, 44.0, 2.6), (82.0, 176.0, 2.8)]
BALLOONS = [(-30.0, 34.0, 40.0, 1.0, (1, 1, 1, 1)), (34.0, 28.0, 120.0, 1.3, (0.75, 0.95, 1.0, 1)),
            (-22.0, 38.0, 186.0, 1.15, (1.0, 0.8, 0.9, 1))]
DAWN_SUN = (40.0, 62.0, 320.0, 2.0)


def sky_and_hill_drawings(rng):
    """Landmarks that face the camera wherever the player stands: windmills on the hilltops either side
    of the path, striped balloons drifting slowly up and down over the meadow, the village and the
    orchard, and the low dawn sun ahead that comes out of the haze as the player nears the gate."""
    mills = []
    for n, (x, z, scale) in enumerate(WINDMILLS):
        mills.append(turned_to_camera(sprite(f"Windmill{n + 1}", "windmill", x, z, yaw=0.0, scale=scale, sink=0.3)))
    balloons = []
    for n, (x, y, z, scale, tint) in enumerate(BALLOONS):
        b = turned_to_camera(sprite(f"Balloon{n + 1}", "balloon", x, z, yaw=0.0, y=y, scale=scale, color=tint))
        b["components"].append({"type": "PingPongMovement", "Y": True, "YRange": 3.0, "Speed": round(rng.uniform(0.08, 0.14), 3)})
        balloons.append(b)
    sx, sy, sz, sscale = DAWN_SUN
    sun = turned_to_camera(sprite("Sun", "sun", sx, sz, yaw=0.0, y=sy, scale=sscale), full=True)
    return [obj("Landmarks", children=[obj("Windmills", children=mills), obj("Balloons", children=balloons), sun])]


def glow(name, size, colour, rate, lifetime, material, y, speed=0.0, shape=None, rise=0.0, count=20, back=0.0):
    """A particle system that keeps a soft light or a few sparkles about an object."""
    system = {"type": "ParticleSystem",
              "main": {"duration": 5, "loop": True, "playOnAwake": True, "startLifetime": lifetime, "startSpeed": speed,
                       "startSize": size, "startColor": {"mode": 0, "color": list(colour)}, "simulationSpace": 1,
                       "maxParticles": count},
              "emission": {"rateOverTime": rate},
              "colorOverLifetime": {"enabled": True, "color": {
                  "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": [1, 1, 1], "time": 1}],
                  "alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 0.4}, {"alpha": 0, "time": 1}]}}}
    if shape:
        system["shape"] = shape
    else:
        system["shape"] = {"enabled": False}
    if rise:
        system["velocityOverLifetime"] = {"enabled": True, "linear": [0, rise, 0]}
    return obj(name, (0, y, back), components=[system, {"type": "ParticleRenderer", "materials": [material]}])


def facing_approach(x, z, back=14):
    """The yaw that turns a drawing at (x, z) towards the path some metres before the point nearest to it,
    where the player walking the path first sees it."""
    _, i = nearest_on_path(x, z)
    px, pz = PATH_SAMPLES[max(0, i - back)]
    return yaw_towards(x, z, px, pz)


def item_id(n):
    return f"livello 1 ({n})"


def item(n, x, z):
    """An art item on its easel: the picture as a quad (its material blinks when taken), a warm glow that
    breathes behind it and sparkles rising round it, so it is seen from afar."""
    yaw = facing_approach(x, z)
    w, h = 2.0 * ITEM_SCALE, 2.5 * ITEM_SCALE
    picture = obj("Picture", (0, h / 2, 0), components=[
        {"type": "MeshFilter", "mesh": "builtin/Quad"},
        {"type": "MeshRenderer", "materials": [f"materials/level0/Item{n}.json"]}], scale=[w, h, 1])
    # Behind the picture (drawings sort by distance), so the light rims it rather than covering it.
    halo = glow("Glow", 5.0, (1.0, 0.82, 0.5, 0.3), 0.8, 2.5, "materials/level0/ItemGlow.json", h * 0.55, count=6, back=0.5)
    sparkles = glow("Sparkles", 0.35, (1.0, 0.97, 0.8, 1.0), 5, 1.8, "materials/level0/ItemSparkle.json", 0.3,
                    shape={"shapeType": 4, "radius": 1.6, "rotation": [90, 0, 0]}, rise=1.2, count=16)
    return obj(f"Item{n}", (x, ground(x, z) - 0.05, z), layer="Items", rotation=[0, round(yaw, 2), 0],
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [w + 0.6, h, 1.6], "center": [0, h / 2, 0]},
                           {"type": "Item", "UiItem": ref(f"Inventory/NotCarried/{item_id(n)}", "Image")}],
               children=[picture, halo, sparkles])


def items():
    return obj("Items", children=[item(n + 1, x, z) for n, (x, z) in enumerate(ITEMS)])


def marker(name, x, z, tag, size=(3, 3, 3), extra=()):
    return obj(name, (x, ground(x, z) + 1.0, z), tag=tag, layer="Waypoint",
               components=[{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + list(extra))


# The enemies: where each starts and its heading (0 north, 90 east, 180 south, 270 west), mid-corridor.
ENEMIES = [(22.0, GRID_Z[0], 90.0), (GRID_X[1], 98.0, 180.0), (GRID_X[2], 82.0, 0.0)]
ENEMY_SCALE = 1.35
# Layers the enemies' own rays look through; houses and the ground stop them.
ENEMY_RAYS_IGNORE = ["NPC", "Waypoint", "Items", "Triggers", "Particles", "Ignore Raycast"]


def enemy(n, x, z, heading):
    """A flipbook enemy on the grid: a trigger body that the markers turn, its picture turned a half-right
    angle off its heading (so no corridor sees it edge on, whichever way it walks), a sight cone for the
    square, a navigation agent switched on only there, and its looping voice."""
    name = f"Enemy{n}"
    base = "EnemyGrid/" + name
    picture = obj("Picture", (0, -1.0, 0), rotation=[0, 45, 0], scale=[ENEMY_SCALE] * 3, components=[
        {"type": "SpriteRenderer", "sprite": "art/level0/enemy_walk.json"},
        {"type": "AnimateSpriteUV", "columns": 4, "rows": 2, "framesPerSecond": 10}])
    eyes = obj("Eyes", (0, 0.6, 0.3), active=False, components=[
        {"type": "LineOfSightNew", "viewRadius": 16, "viewAngle": 110, "targetMask": ["Player"],
         "obstacleMask": ["Default", "Ground"], "Npc": ref(base, "EnemyNPC")}])
    return obj(name, (x, ground(x, z) + 1.0, z), tag="NPC", layer="NPC", rotation=[0, heading, 0], components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.8},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "enabled": False, "speed": 4.5, "angularSpeed": 360, "acceleration": 12, "radius": 0.6},
        {"type": "AudioSource", "loop": True, "spatialBlend": 1, "volume": 0.8, "minDistance": 2, "maxDistance": 24,
         "outputAudioMixerGroup": {"mixer": "audio/master.mixer.json", "group": "FX"}},
        {"type": "EnemyAudio", "aSource": ref(base, "AudioSource"),
         "TeschioLoop": ["audio/enemy/EnemyLoop1.wav", "audio/enemy/EnemyLoop2.wav"],
         "Danno": ["audio/enemy/EnemyHit1.ogg", "audio/enemy/EnemyHit2.ogg"]},
        {"type": "EnemyNPC", "speed": 5, "IgnoreMe": ENEMY_RAYS_IGNORE,
         "RespawnWayPoint": ref("EnemyGrid/Respawn"),
         "Sprite": ref(base + "/Picture", "SpriteRenderer"), "Animation": ref(base + "/Picture", "AnimateSpriteUV"),
         "agent": ref(base, "NavMeshAgent"), "lineOfSight": ref(base + "/Eyes", "LineOfSightNew"),
         "enemyAudio": ref(base, "EnemyAudio")}], children=[picture, eyes])


def enemy_grid():
    """Junctions at every crossing of the corridor lines, tagged and on the waypoint layer, with the open
    directions each one offers (up is north, +z; right is east, +x); the enemies and their respawn point
    share the grid's parent, as the enemies' moves onto junctions need."""
    junctions = []
    for j, z in enumerate(GRID_Z):
        for i, x in enumerate(GRID_X):
            name = f"Junction{'ABC'[i]}{j + 1}"
            junctions.append(marker(name, x, z, "Waypoint", extra=[dict(
                {"type": "Waypoint", "WaitSeconds": 3, "CheckTheseLayers": ["Player", "Default"], "TargetLayer": 11},
                **junction_directions(i, j))]))
    respawn = obj("Respawn", (GRID_X[2], ground(GRID_X[2], GRID_Z[0]) + 1.0, GRID_Z[0]))
    enemies = [enemy(n + 1, x, z, h) for n, (x, z, h) in enumerate(ENEMIES)]
    return obj("EnemyGrid", children=junctions + [respawn] + enemies)


def junction_directions(i, j):
    """Open directions of the junction at column i, row j: the grid's edges close it off, and the middle
    junction of the north row also opens into the square."""
    up = j < len(GRID_Z) - 1 or GRID_X[i] == SQUARE_MOUTH_X
    return {"Up": up, "Right": i < len(GRID_X) - 1, "Down": j > 0, "Left": i > 0}


def square_area():
    """The village square, the enemies' navigation area: its volume carries the area and its children are
    the markers the enemies wander between, and the exit at its mouth that sends them back south into
    the lanes. The square's floor is the only ground the navigation mesh is built from, so a chase
    ends at the square's edge."""
    x0, x1, z0, z1 = SQUARE
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2 + 1.0
    markers = []
    k = 0
    for zz in (z0 + 4.5, (z0 + z1) / 2, z1 - 4.0):
        for xx in (x0 + 5.0, (x0 + x1) / 2, x1 - 5.0):
            if abs(xx - SQUARE_MOUTH_X) < 1 and zz < z0 + 5:
                continue
            k += 1
            markers.append(obj(f"Marker{k}", (xx - cx, 0, zz - cz), tag="NavMeshWaypoint", layer="Waypoint",
                               components=[{"type": "BoxCollider", "isTrigger": True, "size": [2, 3, 2]}]))
    exit_ = obj("Exit", (SQUARE_MOUTH_X - cx, 0, z0 - 3.0 - cz), layer="Waypoint", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 3, 1.5]},
        {"type": "ExitWaypoint", "Up": False, "Right": False, "Down": True, "Left": False}])
    area = obj("Area", (cx, ground(cx, cz) + 1.0, cz), tag="WaypointArea", layer="Waypoint", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [x1 - x0, 4, z1 - z0 - 2.0]},
        {"type": "NavArea", "ExitWaypoint": [ref("Square/Area/Exit")]}], children=markers + [exit_])
    floor = obj("SquareFloor", (cx, VILLAGE_HEIGHT - 0.25, (z0 + z1) / 2 - 3.0), layer="Places",
                components=[{"type": "BoxCollider", "size": [x1 - x0, 0.5, z1 - z0 + 6.0]}])
    return obj("Square", children=[area, floor])


def end_of_level():
    gx, gz = GATE
    gate = sprite("EndGate", "end_gate", gx, gz, yaw=0.0, scale=1.35, sink=0.2)
    # The gate's two legs, so the player walks through between them.
    legs = [obj(f"GateLeg{n}", (gx + side * 4.0, ground(gx, gz) + 1.5, gz), components=[{"type": "BoxCollider", "size": [0.6, 3, 0.6]}])
            for n, side in ((1, -1), (2, 1))]
    tx, tz = END_TRIGGER
    # Walking up to the gate switches on the level's end.
    trigger = obj("EndTrigger", (tx, ground(tx, tz) + 1.5, tz), layer="Triggers",
                  components=[{"type": "BoxCollider", "isTrigger": True, "size": [7, 4, 2]},
                              {"type": "TriggerAppearDisappear", "toappear": [ref("LevelEnd")], "OnlyOnce": True}])
    flowers = []
    for k in range(14):
        a = math.radians(-80 + k * (160 / 13))
        fx, fz = gx + 8.5 * math.sin(a), gz - 6.0 * math.cos(a) + 2.0
        flowers.append(sprite(f"GateFlower{k + 1}", f"flower_{k % 3 + 1}", fx, fz, yaw=yaw_towards(fx, fz, gx, gz - 14),
                              scale=0.9, sink=0.05, active=False))
    return obj("End", children=[gate] + legs + [trigger, obj("GateFlowers", children=flowers)])


def bounds():
    """Invisible walls round the play area, beyond which the hills rise."""
    walls = []
    cx, cz = 4.0, 98.0
    for n, (x, z, sx, sz) in enumerate(((-48, cz, 1, 250), (58, cz, 1, 250), (cx, -22, 110, 1), (cx, 224, 110, 1))):
        walls.append(obj(f"Wall{n + 1}", (x, 10, z), components=[{"type": "BoxCollider", "size": [sx, 40, sz]}]))
    return obj("Bounds", children=walls)


SLOT = (112, 84)  # an item's picture in the inventory (the gallery's 4:3), in reference pixels


def inventory_interface():
    """The inventory's interface over the picture: the carried items' pictures along the bottom edge, each
    in a slot of its own (so an item sits in the same place whenever it is carried), the red flash of a
    lost item and the death background. The pictures wait, inactive, in a container beside the carried
    ones' until they are picked up, and go back there when lost."""
    slots = []
    for n in range(1, 10):
        slots.append(obj(item_id(n), active=False, components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [24 + (n - 1) * (SLOT[0] + 12), 24], "sizeDelta": list(SLOT)},
            {"type": "Image", "sprite": f"art/gallery/livello_1_{n}.png", "raycastTarget": False}]))
    carried = obj("Carried", components=[FULL_SCREEN, {"type": "CameraShake", "duration": 0.45, "strength": 14, "vibrato": 22,
                                                        "rand": 90, "_hit": ref("Inventory/HitFlash", "Image")}])
    lost = obj("NotCarried", components=[FULL_SCREEN], children=slots)
    flash = obj("HitFlash", components=[FULL_SCREEN, {"type": "Image", "sprite": "art/ui/red_flash.png", "enabled": False,
                                                      "raycastTarget": False}])
    death = obj("SfondoMorte", active=False, components=[FULL_SCREEN, {"type": "Image", "sprite": "art/ui/death_background.png",
                                                                         "raycastTarget": False}])
    return obj("Inventory", components=[{"type": "Canvas", "sortingOrder": 5},
                                        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                                         "matchWidthOrHeight": 0.5}],
               children=[flash, carried, lost, death])


def sounds():
    return obj("Sounds", components=[
        {"type": "AudioSource", "spatialBlend": 0, "outputAudioMixerGroup": {"mixer": "audio/master.mixer.json", "group": "FX"}},
        {"type": "SoundsManager", "eyeGetSound": [f"audio/effects/ItemGet{n}.ogg" for n in (1, 2, 3)],
         "eyeLostSound": [f"audio/effects/ItemLost{n}.ogg" for n in (1, 2)], "deathSound": "audio/effects/Death.ogg",
         "deathMixerGroup": {"mixer": "audio/master.mixer.json", "group": "FX"},
         "deathSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Death"}}])


def sphere(name, x, y, z, radius, component):
    return obj(name, (x, y, z), layer="Triggers", components=[{"type": "SphereCollider", "isTrigger": True, "radius": radius}, component])


def colour_journey():
    """The sky and the haze from dawn pink at the start to teal at the gate. The camera's own background
    is the player's; the first sphere, round the whole level with the player at its heart, paints it
    pink at once and never changes again. The gate's spheres then blend sky and fog from what they find
    when the player walks in (pink) to teal within 30 m of the gate, through the lavender that the short
    way round the colour wheel passes. In the orchard the haze thickens and thins again."""
    gx, gz = GATE
    gy = ground(gx, gz) + 1.0
    return obj("ColourJourney", children=[
        sphere("DawnSky", 0, ground(0, 0) + 1.0, 0, 400, {"type": "BackgroundColorSphere", "TargetColor": list(PINK_SKY), "LerpDistance": 1}),
        sphere("TealSky", gx, gy, gz, 168, {"type": "BackgroundColorSphere", "TargetColor": list(TEAL_SKY), "LerpDistance": 138}),
        sphere("TealHaze", gx, gy, gz, 168, {"type": "FogColorSphere", "TargetColor": list(TEAL_FOG), "LerpDistance": 138}),
        sphere("OrchardMist", -7, ground(-7, 156) + 1.0, 156, 30, {"type": "FogDensitySphere", "TargetDensity": 0.011, "LerpDistance": 20}),
    ])


def box_trigger(name, x, z, size, components, y=None):
    yy = ground(x, z) + size[1] / 2 - 0.5 if y is None else y
    return obj(name, (x, yy, z), layer="Triggers", components=[{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + components)


def scenery_triggers():
    """Walking into the orchard raises its rows of trees one by one; climbing the rise towards the gate
    lets them sink away behind and raises flowers round the gate."""
    rows = [ref(f"Orchard/OrchardRow{r + 1}") for r in range(4)]
    d, i = nearest_on_path(0, 136)
    ox = PATH_SAMPLES[i][0]
    d, i = nearest_on_path(0, 184)
    rx = PATH_SAMPLES[i][0]
    return obj("SceneryTriggers", children=[
        box_trigger("OrchardAppears", ox, 136, (70, 8, 3), [{"type": "TriggerAppearLoop", "containers": rows}]),
        box_trigger("OrchardSinks", rx, 184, (60, 10, 3), [{"type": "TriggerHideLoop", "containers": rows},
                                                          {"type": "TriggerAppearLoop", "containers": [ref("End/GateFlowers")]}]),
    ])


STREAMS = [(27.0, 36.0, -60.0), (13.0, 50.0, 120.0)]  # x, z, yaw of the dark streams round the east hill's item


def harmful_streams():
    """Streams of dark blots drifting across the slopes of the small hill east of the meadow, round the
    item on its top: touching a blot costs an item (or the life), and in the intense game mode they
    run twice as thick."""
    streams = []
    for n, (x, z, yaw) in enumerate(STREAMS):
        streams.append(obj(f"Stream{n + 1}", (x, ground(x, z) + 0.9, z), layer="Particles", rotation=[0, yaw, 0], components=[
            {"type": "ParticleSystem",
             "main": {"duration": 4, "loop": True, "playOnAwake": True, "startLifetime": [3.5, 4.5], "startSpeed": [2.2, 3.0],
                      "startSize": [0.5, 0.8], "startRotation": [0, 6.28], "startColor": {"mode": 0, "color": [0.24, 0.15, 0.28, 1]},
                      "simulationSpace": 1, "maxParticles": 40, "gravityModifier": 0},
             "emission": {"rateOverTime": 3},
             "shape": {"shapeType": 2, "angle": 9, "radius": 0.4},
             "colorOverLifetime": {"enabled": True, "color": {
                 "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": [1, 1, 1], "time": 1}],
                 "alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 0.1}, {"alpha": 1, "time": 0.75}, {"alpha": 0, "time": 1}]}},
             "trigger": {"enabled": True, "enter": 2, "colliders": [ref("Player", "CharacterController")]}},
            {"type": "ParticleRenderer", "materials": ["materials/level0/Blot.json"]},
            {"type": "ParticleNPCDeath", "soundsManager": ref("Sounds", "SoundsManager")}]))
    return obj("Streams", children=streams)


def soundscape():
    """The level's sound: its marimba tune, a bed of birds, calls from the trees by the village and in the
    orchard, the church tower's bells far off, and the ground underfoot: grass in the fields, sand on the
    village's paving. The start stays out of the emitters' reach, so the first steps are heard alone."""
    x0, x1, z0, z1 = VILLAGE
    return [
        sound.level_music("Level0"),
        sound.ambient_bed("Birds", "Birds", 0.25),
        sound.bird_calls("MeadowBirds", (-26, 9, 70), sound.BIRD_CALLS),
        sound.bird_calls("OrchardBirds", (-6, 6, 156), sound.BIRD_CALLS, max_wait=6),
        sound.bird_calls("ChurchBells", (CHURCH[0], 18, CHURCH[1]), sound.DISTANT_BELLS, max_wait=10, volume=0.6,
                         min_pitch=0.95, max_pitch=1.05, min_distance=12, max_distance=300),
        obj("Ground", children=[
            sound.footstep_zone("Meadow", (0, 4, (TERRAIN_Z[0] + z0) / 2), (140, 30, z0 - TERRAIN_Z[0]), sound.GRASS),
            sound.footstep_zone("Village", ((x0 + x1) / 2 - 6, 3, (z0 + z1) / 2), (x1 - x0 + 24, 8, z1 - z0), sound.SAND),
            sound.footstep_zone("North", (0, 8, (z1 + TERRAIN_Z[1]) / 2), (140, 40, TERRAIN_Z[1] - z1), sound.GRASS),
        ]),
    ]


def level(meshes, rng):
    scatter = Scatter(rng)
    # Places kept clear of props: the start, the village, the square, the rise and the orchard's rows.
    for x, z, r in ((0, 0, 6), (GATE[0], GATE[1], 12), (CHURCH[0], CHURCH[1], 8)):
        scatter.take(x, z, r)
    for x, z in ITEMS:
        scatter.take(x, z, 4.0)
    x0, x1, z0, z1 = VILLAGE
    for x in range(int(x0), int(x1), 4):
        for z in range(int(z0), int(z1), 4):
            scatter.take(x, z, 2.5)
    for z in range(138, 180, 4):
        for x in range(-36, 30, 5):
            scatter.take(x, z, 2.5)
    sx, sz = START
    player = {"template": "prefabs/player.json", "name": "Player",
              "position": [sx, round(ground(sx, sz) + 1.15, 3), sz],
              "components": [{"type": "FirstPersonDrifter", "enableRunning": True}, {"type": "NPCDeath"}]}
    objects = [
        obj("RenderSettings", components=[{"type": "RenderSettings", "settings": {
            "fog": True, "fogMode": 3, "fogColor": list(PEACH_FOG), "fogDensity": 0.0045,
            "ambientLight": [0.9, 0.85, 0.88, 1]}}]),
        obj("Sun", rotation=[50, -30, 0], components=[{"type": "Light"}]),
        obj("NavigationSettings", components=[{"type": "NavMeshSurface", "layers": ["Places"], "minRegionArea": 4}]),
        player,
        obj("InventoryManager", components=[{"type": "InventoryManager",
                                             "UiItemsContainer": ref("Inventory/Carried", "RectTransform"),
                                             "InactiveItemContainer": ref("Inventory/NotCarried", "RectTransform"),
                                             "SfondoMorte": ref("Inventory/SfondoMorte", "Image"),
                                             "Sfondo": [0.23, 0.16, 0.25, 1],
                                             "pixelNostalgia": ref("Player/Main Camera", "PixelNostalgia")}]),
        inventory_interface(),
        sounds(),
        {"name": "LevelEnd", "active": False, "components": [{"type": "LoadNextLevel", "LevelIndex": 1}]},
    ]
    objects += landscape(rng, meshes)
    objects += meadow(rng, scatter)
    objects += village(rng, scatter)
    objects += orchard(rng)
    objects += [items(), enemy_grid(), square_area(), harmful_streams(), colour_journey(), scenery_triggers(),
                end_of_level(), bounds()]
    objects += soundscape()
    objects += sky_and_hill_drawings(rng)
    turn_drawings_to_camera(objects)
    objects += tutorials.level0(tutorial_trigger())
    return objects


def tutorial_trigger():
    """Where the paged tutorial starts: across the road, past the first walk from the start."""
    sx, sz = START
    z = sz + 18.0
    x = min(PATH_SAMPLES, key=lambda p: abs(p[1] - z))[0]
    return x, ground(x, z), z


def route():
    """The autoplay's walk. First run: the meadow's first item, then into the lanes to meet the enemies:
    the first touch takes the item, the next one the life. After the restart: the meadow's item again,
    the street's, the churchyard's, the two in the orchard and the one on the rise, and into the gate.
    The item on the east hill (behind the dark streams), the lanes' and the square's are left alone."""
    def at(x, z):
        return [round(x, 2), round(z, 2)]

    def path_point(z):
        best = min(PATH_SAMPLES, key=lambda p: abs(p[1] - z))
        return at(*best)

    def take(n, via=None, run=False):
        x, z = ITEMS[n - 1]
        steps = [{"do": "walk", "to": at(*via), "run": run}] if via else []
        return steps + [{"do": "walk", "to": at(x, z), "within": 0.6}, {"do": "waitFor", "event": "itemTaken", "timeout": 5}]

    start = [{"do": "waitFor", "event": "levelStart", "timeout": 30}, {"do": "wait", "seconds": 3},
             {"do": "look", "yaw": 0, "pitch": 0}]
    first = start + [{"do": "walk", "to": path_point(14)}] + take(1) + [
        {"do": "walk", "to": path_point(40)},
        {"do": "walk", "to": path_point(66), "run": True},
        {"do": "walk", "to": at(STREET_X, GRID_Z[1])},
        {"do": "walk", "to": at(GRID_X[0], GRID_Z[1])},
        {"do": "walk", "to": at(GRID_X[1], GRID_Z[1])},
        {"do": "seek", "tag": "NPC", "radius": 14, "until": "itemLost", "timeout": 90},
        {"do": "seek", "tag": "NPC", "radius": 14, "until": "death", "timeout": 90},
        {"do": "waitFor", "event": "restart", "timeout": 40},
    ]
    second = [{"do": "wait", "seconds": 3}, {"do": "look", "yaw": 0, "pitch": 0},
              {"do": "walk", "to": path_point(14)}] + take(1) + [
        {"do": "walk", "to": path_point(40)},
        {"do": "walk", "to": path_point(64), "run": True}] + take(3, via=(STREET_X, 80)) + take(5, via=(STREET_X, 104)) + [
        {"do": "walk", "to": path_point(132)}] + take(7, via=path_point(146)) + take(8, via=path_point(160)) + [
        {"do": "jump"},
        {"do": "walk", "to": path_point(180)}] + take(9) + [
        {"do": "look", "yaw": 0},
        {"do": "walk", "to": at(END_TRIGGER[0], END_TRIGGER[1])},
        {"do": "waitFor", "event": "levelEnd", "timeout": 10},
    ]
    return {"level": 0, "gameMode": 1, "steps": first + second}


def write_json(rel, data, indent=1):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


def materials():
    write_json("materials/level0/Hills.json", {"shader": "Unlit/Texture"})
    write_json("materials/level0/Path.json", {"shader": "Unlit/Texture", "textures": {"_MainTex": "art/level0/path.png"}})
    write_json("materials/level0/SkyHaze.json", {"shader": "Unlit/Transparent", "renderQueue": 1000})
    for n in range(1, 10):
        write_json(f"materials/level0/Item{n}.json", {"shader": "Unlit/Transparent", "textures": {"_MainTex": f"art/level0/item_{n}.png"}})
    write_json("materials/level0/ItemGlow.json", {"shader": "Particles/Additive", "textures": {"_MainTex": "art/particles/soft_dot.png"}})
    write_json("materials/level0/Blot.json", {"shader": "Particles/Alpha Blended", "textures": {"_MainTex": "art/particles/ink_blot.png"}})
    write_json("materials/level0/ItemSparkle.json", {"shader": "Particles/Additive", "textures": {"_MainTex": "art/particles/sparkle.png"}})


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    args = parser.parse_args(argv)
    rng = random.Random(args.seed)
    meshes = {"terrain": terrain_mesh(), "sky": sky_dome()}
    v, uv, idx = ribbon(PATH_SAMPLES, PATH_HALF_WIDTH, rng)
    meshes["path"] = write_mesh("path.json", v, idx, uv=uv)
    # The lanes of the grid and into the square, as one mesh of strips.
    lv, luv, lidx = [], [], []

    def add(strip):
        sv, suv, sidx = strip
        base = len(lv)
        lv.extend(sv)
        luv.extend(suv)
        lidx.extend(i + base for i in sidx)

    for z in GRID_Z:
        add(ribbon([(STREET_X + PATH_HALF_WIDTH, z)] + [(x, z) for x in range(int(GRID_X[0]), int(GRID_X[-1]) + 2, 2)],
                   1.6, rng, lift=0.08))
    for x in GRID_X:
        add(ribbon([(x, zz) for zz in range(int(GRID_Z[0]) - 1, int(GRID_Z[-1]) + 2, 2)], 1.6, rng, lift=0.08))
    add(ribbon([(SQUARE_MOUTH_X, zz) for zz in range(int(GRID_Z[-1]), int(SQUARE[2]) + 1, 2)], 1.6, rng, lift=0.08))
    add(flat_quad(SQUARE[0], SQUARE[1], SQUARE[2], SQUARE[3], rng, lift=0.09))
    meshes["lanes"] = write_mesh("lanes.json", lv, lidx, uv=luv)
    materials()
    write_json("scenes/Level0.json", {"objects": level(meshes, rng)})
    write_json("scenes/Level0.route.json", route(), indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
