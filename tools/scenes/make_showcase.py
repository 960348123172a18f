#!/usr/bin/env python3
"""Writes the world showcase (assets/scenes/WorldShowcase.json, outside the build list; started with
`game --scene WorldShowcase`) and its few materials. It puts the living world's components side by side
on one floor, with the player free to walk among them:

- north: a row of standing drawings, one per billboard flavour, the walking forest, then the flipbooks
  and the texture switch;
- around the start: a directional walker on a ring of markers, visited in order;
- west: the monster roaming its markers inside its zone, two camels following it;
- east: a locomotive with two wagons on a loop, and a side-view box on a ledge course beside a rolling
  sphere that chases the player;
- south: particle fields that rise and fade by distance, a pulsing glow, props that are pushed, woken or
  thrown, and a small junction grid with a moving item;
- a music, an ambient sphere and a cross-fading zone, and a distance sphere tinting the fog.

Everything is placed by rule (no randomness): run it again and the same file comes out. A picture of it
with the debug overlay (cones, spheres with their shells, paths, trigger volumes, the mesh):

    game --headless --scene WorldShowcase --debug-overlay --seconds 8 --screenshot showcase.png"""
import json
import math
import os

import soundscape
from scene_parts import ref

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
NAME = "WorldShowcase"
LOOKOUT = (10.0, 6.0, 2.0)  # the top of the platform the player starts on
MATERIALS = "materials/showcase"



def obj(name, position=(0, 0, 0), components=(), children=None, rotation=None, scale=None, tag=None, layer=None, active=True):
    o = {"name": name, "position": [round(c, 3) for c in position], "components": list(components)}
    if rotation:
        o["rotation"] = [round(c, 3) for c in rotation]
    if scale:
        o["scale"] = list(scale)
    if children:
        o["children"] = children
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    return o


def cube(name, position, size, material="Pillar", layer="Ground", extra=()):
    return obj(name, position, [{"type": "BoxCollider"}, {"type": "MeshFilter", "mesh": "builtin/Cube"},
                                {"type": "MeshRenderer", "materials": [f"materials/{material}.json"]}] + list(extra),
               scale=size, layer=layer)


def drawing(art, extra=()):
    return [{"type": "SpriteRenderer", "sprite": f"art/world/{art}.json"}] + list(extra)


# ---- materials


def write_materials():
    folder = os.path.join(ROOT, MATERIALS)
    os.makedirs(folder, exist_ok=True)
    mats = {
        "Flame": {"shader": "Unlit/Transparent", "textures": {"_MainTex": "art/world/flame.png"}},
        "Water": {"shader": "Unlit/Transparent", "textures": {"_MainTex": "art/world/water.png"}},
        "Switch": {"shader": "Unlit/Transparent", "textures": {"_MainTex": "art/world/ink_cow.png"}},
        "Glow": {"shader": "Particles/Alpha Blended", "textures": {"_MainTex": "art/particles/soft_dot.png"}},
        "Sparkle": {"shader": "Particles/Alpha Blended", "textures": {"_MainTex": "art/particles/sparkle.png"}},
        "Seen": {"shader": "Standard", "colors": {"_Color": [0.95, 0.2, 0.2, 1]}},
        "Unseen": {"shader": "Standard", "colors": {"_Color": [0.4, 0.4, 0.45, 1]}},
        "Crate": {"shader": "Standard", "colors": {"_Color": [0.75, 0.55, 0.3, 1]}},
    }
    for name, m in mats.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")


def mat(name):
    return f"{MATERIALS}/{name}.json"


# ---- north: the billboards


def billboard_row():
    z = 14.0
    flavours = [
        ("Billboard", "card_castle", [{"type": "Billboard"}], False),
        ("VerticalBillboard", "fog_tree", [{"type": "VerticalBillboard"}], True),
        ("PositionBillboard", "jungle_palm", [{"type": "PositionBillboard"}], False),
        ("MostroBillboard", "charcoal_camel", [{"type": "MostroBillboard"}], False),
        ("LookAtCamera", "ink_cow", [{"type": "LookAtCamera"}], False),
        ("RotaiaBillboard", "desert_cactus", [{"type": "RotaiaBillboard"}], False),
    ]
    row = []
    for k, (kind, art, comps, on_child) in enumerate(flavours):
        x = -15 + k * 4.0
        if on_child:
            row.append(obj(kind, (x, 0, z), comps, children=[obj("Drawing", components=drawing(art))]))
        else:
            row.append(obj(kind, (x, 0, z), drawing(art, comps)))
    # Pivots that freeze while the player stands inside their trigger and swing back as the player leaves.
    for k, kind in enumerate(["DynamicPositionBillboard", "DynamicBillboardMontagnetta"]):
        x = 9 + k * 4.0
        row.append(obj(kind, (x, 0, z), [
            {"type": "BoxCollider", "isTrigger": True, "size": [3, 3, 3], "center": [0, 1.5, 0]},
            {"type": kind, "BillboardTarget": ref(f"Billboards/{kind}/Drawing"), "MaxDistance": 6}],
            children=[obj("Drawing", components=drawing("card_castle" if k == 0 else "desert_cactus"))], layer="Triggers"))
    # Flipbooks: a 2 × 2 flame, a 4 × 1 water running while the player is near, a texture switch, and
    # a drawing whose hue and saturation shift while the player stands by.
    z2 = z + 5
    row += [
        obj("AnimatedTextureUV", (-12, 1, z2), [{"type": "MeshFilter", "mesh": "builtin/Quad"},
                                                {"type": "MeshRenderer", "materials": [mat("Flame")]},
                                                {"type": "AnimatedTextureUV", "columns": 2, "rows": 2, "framesPerSecond": 5},
                                                {"type": "VerticalBillboard"}], scale=(2, 2, 1)),
        obj("AnimazioneAcqua", (-6, 0.05, z2), [
            {"type": "MeshFilter", "mesh": "builtin/Quad"}, {"type": "MeshRenderer", "materials": [mat("Water")]},
            {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 4], "center": [0, 0, -1]},
            {"type": "AnimazioneAcqua", "columns": 4, "rows": 1, "framesPerSecond": 4, "randomRange": 2,
             "rend": ref("Billboards/AnimazioneAcqua", "MeshRenderer")}],
            rotation=(90, 0, 0), scale=(4, 4, 1), layer="Triggers"),
        obj("AnimatedTextureSwitch", (0, 1.2, z2), [
            {"type": "MeshFilter", "mesh": "builtin/Quad"}, {"type": "MeshRenderer", "materials": [mat("Switch")]},
            {"type": "AnimatedTextureSwitch", "framesPerSecond": 2,
             "textures": ["art/world/ink_cow.png", "art/world/charcoal_camel.png", "art/world/fog_tree.png"]}],
            scale=(2.4, 2.4, 1), rotation=(0, 180, 0)),
        obj("HSVSprite", (6, 0, z2), drawing("jungle_palm", [
            {"type": "SphereCollider", "isTrigger": True, "radius": 3},
            {"type": "HSVSprite", "Seconds": 3}]), layer="Triggers"),
    ]
    return obj("Billboards", children=row)


def walking_forest():
    """A forest drawing that turns to the player once a second and rides along while the player is in
    its trigger."""
    return [obj("ForestaBillboard", (-16, 0, 24), [
        {"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 5], "center": [0, 1.5, 0]},
        {"type": "ForestaBillboard", "Foresta": ref("ForestDrawing"), "Player": ref("Player")}], layer="Triggers"),
        obj("ForestDrawing", (-16, 0, 27), drawing("fog_tree"), scale=(1.6, 1.6, 1.6))]


# ---- the directional characters


def sprite_child(sheet, state_index_field=True, scale=1.0):
    """A sprite child with its directional sprite manager, driven by the character's animator."""
    return obj("Sprite", components=[{"type": "SpriteRenderer"},
                                      {"type": "SpriteManager", "stateTemplate": f"art/characters/{sheet}_sheet.json"}],
               scale=(scale, scale, scale) if scale != 1.0 else None)


def animator(path, moving_state, frames, fps):
    """Idle at once into the moving state: the sprite manager shows its frames, the pace sets the speed."""
    return {"type": "Animator", "target": ref(f"{path}/Sprite", "SpriteManager"),
            "stateIndexField": "currentStateIndex", "frameField": "currentFrame",
            "states": [{"name": "Idle", "frameCount": 1}, {"name": moving_state, "frameCount": frames, "framesPerSecond": fps}],
            "transitions": [{"from": "Idle", "to": moving_state}]}


def walker_body(name, position, path, components, speed, sheet, moving_state="Walk", frames=4, fps=8, tag=None, scale=1.0):
    """A character walking with a navigation agent: a kinematic body with a small trigger sphere, the
    agent turning it the way it goes, its animator and pace, and its sprite."""
    return obj(name, position, [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "speed": speed, "acceleration": 12, "angularSpeed": 360, "baseOffset": 0, "radius": 0.5},
        animator(path, moving_state, frames, fps),
        {"type": "AgentDynamicAnimationSpeed", "animator": ref(path, "Animator"), "MinValue": 0.2, "MaxValue": 1}]
        + list(components), children=[sprite_child(sheet, scale=scale)], tag=tag)


def marker(name, x, z, tag="Waypoint"):
    return obj(name, (x, 1, z), [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2, 1.2]}], tag=tag, layer="Waypoint")


def walker_ring():
    """A little-man walker visiting a ring of eight markers around the start, in order."""
    markers = [marker(f"Ring{k + 1}", 7 * math.sin(math.radians(k * 45)), 7 * math.cos(math.radians(k * 45))) for k in range(8)]
    walker = walker_body("Walker", (0, 0, 7), "Walker", [
        {"type": "Omino", "VisitWaypointsInOrder": True, "WayPoints": [ref("WalkerRing/" + m["name"]) for m in markers]}], 2.2, "walker")
    return [obj("WalkerRing", children=markers), walker]


def desert():
    """The monster roams four markers inside its zone with its sight cone; two camels follow it."""
    cx, cz = -20.0, 6.0
    spots = [(-8, -8), (8, -6), (6, 9), (-7, 8)]
    markers = [marker(f"Dune{k + 1}", cx + dx, cz + dz) for k, (dx, dz) in enumerate(spots)]
    monster = walker_body("Monster", (cx, 0, cz), "Monster", [
        {"type": "MostroNPC", "Sprite": ref("Monster/Sprite", "SpriteRenderer"), "Caduta": "audio/effects/MonsterFall.ogg",
         "WayPoints": [ref("Dunes/" + m["name"]) for m in markers]}], 3.0, "hound", fps=10, tag="NPC")
    monster["layer"] = "NPC"
    monster["children"] += [
        obj("Body", components=[{"type": "CapsuleCollider", "radius": 0.4, "height": 1.2, "center": [0, 0.6, 0]}]),
        obj("Cone", (0, 0.8, 0), [{"type": "LineOfSightMostro", "viewRadius": 9, "viewAngle": 100, "targetMask": ["Player"],
                                   "obstacleMask": ["Ground"]}], active=False),
    ]
    zone = obj("MonsterZone", (cx, 1, cz), [{"type": "BoxCollider", "isTrigger": True, "size": [24, 4, 24]},
                                             {"type": "CheckCane", "cane": ref("Monster"), "LineOfSight": ref("Monster/Cone")}],
               layer="Triggers")
    camels = [walker_body(f"Camel{k + 1}", (cx + 3 + 2.5 * k, 0, cz - 4 - 2.5 * k), f"Camel{k + 1}", [
        {"type": "Cammello", "animator": ref(f"Camel{k + 1}", "Animator"), "Mostro": ref("Monster"), "EndDestination": ref("CamelHome")}],
        2.6, "camel", fps=6) for k in range(2)]
    return [obj("Dunes", children=markers), monster, zone, obj("CamelHome", (cx - 8, 0, cz - 14))] + camels


def train():
    """A locomotive on a loop of markers in order, and two wagons each following the one ahead."""
    cx, cz = 26.0, 4.0
    loop = [(-6, -6), (6, -6), (6, 6), (-6, 6)]
    markers = [marker(f"Stop{k + 1}", cx + dx, cz + dz) for k, (dx, dz) in enumerate(loop)]
    engine_car = walker_body("Locomotive", (cx - 6, 0, cz - 3), "Locomotive", [
        {"type": "Omino", "VisitWaypointsInOrder": True, "WayPoints": [ref("TrainLoop/" + m["name"]) for m in markers]}], 2.5, "wagon",
        moving_state="Roll", frames=2, fps=8)
    wagons = []
    ahead = "Locomotive"
    for k in range(2):
        name = f"Wagon{k + 1}"
        w = walker_body(name, (cx - 6, 0, cz - 6 - 2.5 * k), name, [
            {"type": "VagoneNavMeshNPC", "CapoTreno": ref(ahead), "WaitSeconds": 1 + k * 0.5}], 2.7, "wagon",
            moving_state="Roll", frames=2, fps=8)
        w["components"][2]["stoppingDistance"] = 2.2
        wagons.append(w)
        ahead = name
    return [obj("TrainLoop", children=markers), engine_car] + wagons


def prototypes():
    """The side-view box on a little course in its x-y plane at z = -14 (a ledge with a crate it can
    see and jump to), and the rolling sphere chasing the player beside it."""
    x0, z = 22.0, -14.0
    course = [
        cube("Ledge", (x0 + 4, 0.75, z), (3, 1.5, 1.5)),
        cube("Wall", (x0 - 4, 1, z), (0.6, 2, 1.5)),
        obj("Crate2D", (x0 + 4.6, 1.9, z), [{"type": "BoxCollider2D", "size": [0.6, 0.6]},
                                             {"type": "MeshFilter", "mesh": "builtin/Cube"},
                                             {"type": "MeshRenderer", "materials": [mat("Crate")]}],
            scale=(0.6, 0.6, 0.6), layer="Player"),
    ]
    box = obj("RedBox2D", (x0, 0.6, z), [
        {"type": "Rigidbody2D", "mass": 1, "gravityScale": 1, "constraints": 64},
        {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "MeshFilter", "mesh": "builtin/Cube"}, {"type": "MeshRenderer", "materials": [mat("Unseen")]},
        {"type": "RedBox2DAI", "lineOfSight": ref("RedBox2D/Cone", "LineOfSight"), "attackRange": 0,
         "seenMaterial": mat("Seen"), "unseenMaterial": mat("Unseen")}],
        children=[obj("Cone", rotation=(0, 90, 0), components=[
            {"type": "LineOfSight", "Use2DPhysics": True, "viewRadius": 7, "viewAngle": 90, "targetMask": ["Player"],
             "obstacleMask": ["Ground"]}])])
    sphere = obj("RedSphere", (x0 - 2, 0.6, z + 5), [
        # Held upright about x and z, so that its sight stays level while it chases.
        {"type": "Rigidbody", "mass": 1, "useGravity": True, "constraints": 80},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "MeshFilter", "mesh": "builtin/Sphere"}, {"type": "MeshRenderer", "materials": [mat("Unseen")]},
        {"type": "RedSphereAI", "lineOfSight": ref("RedSphere/Cone", "LineOfSight"), "attackRange": 1.5,
         "seenMaterial": mat("Seen"), "unseenMaterial": mat("Unseen")}],
        children=[obj("Cone", components=[{"type": "LineOfSight", "viewRadius": 8, "viewAngle": 120, "targetMask": ["Player"],
                                           "obstacleMask": ["Ground"]}])])
    return [obj("SideViewCourse", children=course), box, sphere]


# ---- south: particles and props


def particle_system(rate, size, colour, lifetime, shape, count, speed=0.0, emit=True):
    return {"type": "ParticleSystem",
            "main": {"duration": 5, "loop": True, "playOnAwake": True, "startLifetime": lifetime, "startSpeed": speed,
                     "startSize": size, "startColor": {"mode": 0, "color": list(colour)}, "simulationSpace": 1,
                     "maxParticles": count},
            "emission": {"enabled": emit, "rateOverTime": rate},
            "shape": shape}


def particles():
    z = -18.0
    rising = obj("RisingField", (-8, 0, z), [
        particle_system(60, 0.35, (0.95, 0.8, 0.3, 0.9), 6, {"shapeType": 3, "scale": [10, 0.1, 6]}, 400),
        {"type": "ParticleRenderer", "materials": [mat("Glow")]},
        {"type": "ParticlesPositionRange", "player": ref("Player"), "distance": 6, "LerpDistance": 3, "PositionRange": 2.5,
         "transformY": 0.3}])
    fading = obj("VertexEmitter", (4, 2, z), [
        particle_system(0, 0.3, (1, 1, 1, 1), 600, {"enabled": False}, 800),
        {"type": "ParticleRenderer", "materials": [mat("Sparkle")]},
        {"type": "EmitParticlesOnMeshVertices", "meshF": ref("VertexEmitter/Shape", "MeshFilter"),
         "sphere": ref("FadeZone", "SphereCollider"), "LerpDistance": 1.5, "loopTime": 20}],
        children=[obj("Shape", components=[{"type": "MeshFilter", "mesh": "builtin/Sphere"}], scale=(3, 3, 3))])
    fade_zone = obj("FadeZone", (4, 2, z), [{"type": "SphereCollider", "isTrigger": True, "radius": 1.2}], layer="Triggers")
    pulse = obj("PulsingGlow", (12, 1.5, z), [
        particle_system(30, 0.5, (0.5, 0.8, 1, 0.8), 2, {"shapeType": 0, "radius": 1}, 120, speed=0.4),
        {"type": "ParticleRenderer", "materials": [mat("Glow")]},
        {"type": "ParticleEmissionPingPong", "PingPongSpeed": 20}])
    return [rising, fading, fade_zone, pulse]


def props():
    x0, z0 = -14.0, -10.0
    crates = []
    for k in range(4):
        crates.append(cube(f"Pushed{k + 1}", (x0 + k * 1.6, 0.5, z0), (1, 1, 1), "showcase/Crate", "Default", [
            {"type": "Rigidbody", "mass": 2}, {"type": "MultiplyCollisionForce", "DesiredTag": "Player", "forceMultiplier": 10}]))
    crates.append(cube("Sleeper", (x0, 0.5, z0 - 3), (1, 1, 1), "showcase/Crate", "Default", [
        {"type": "Rigidbody", "mass": 2, "isKinematic": True}, {"type": "SwitchKinematicOnCollision", "DesiredTag": "Player"}]))
    crates.append(cube("Thrown", (x0 + 3, 2, z0 - 3), (0.7, 0.7, 0.7), "showcase/Crate", "Default", [
        {"type": "Rigidbody", "mass": 1}, {"type": "ForceOnStart", "RangeX": [-2, 2], "RangeY": [3, 5], "RangeZ": [-2, 2],
                                           "TorqueX": [-1, 1], "TorqueY": [-1, 1], "TorqueZ": [-1, 1]}]))
    # A small junction grid, two corridors crossing, and a moving item walking it.
    gx, gz = 2.0, -8.0
    junctions = []
    for i, (dx, dz, up, right, down, left) in enumerate([(0, 0, True, True, False, False), (6, 0, True, False, False, True),
                                                         (0, 6, False, True, True, False), (6, 6, False, False, True, True)]):
        junctions.append(obj(f"Junction{i + 1}", (gx + dx, 0.5, gz + dz), [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 1, 0.6]},
            {"type": "Waypoint", "Up": up, "Right": right, "Down": down, "Left": left}], tag="Waypoint", layer="Waypoint"))
    mover = obj("MovingItem", (gx, 0.5, gz + 2), [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.25},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "MeshFilter", "mesh": "builtin/Sphere"}, {"type": "MeshRenderer", "materials": [mat("Crate")]},
        {"type": "MovingItemNPC", "speed": 2}], scale=(0.5, 0.5, 0.5))
    return [obj("Props", children=crates), obj("Junctions", children=junctions), mover]


# ---- the scene


def sound_and_spheres():
    return [
        soundscape.level_music("Level5"),
        soundscape.ambient_sphere("WindSphere", "Wind", (-20, 1, 6), 14, lerp_distance=6, inside=0.5),
        soundscape.cross_fade("TrainYard", (26, 1, 4), (18, 4, 18), "Birds", "Insects"),
        obj("FogTint", (0, 1, -18), [{"type": "SphereCollider", "isTrigger": True, "radius": 12},
                                      {"type": "FogColorSphere", "TargetColor": [0.55, 0.75, 0.9, 1], "LerpDistance": 6}],
            layer="Triggers"),
    ]


def scene():
    # The start is a lookout east of the walker's ring, looking west over it towards the monster and its
    # camels; the player steps off it onto the floor.
    player = {"template": "prefabs/player.json", "name": "Player", "position": [LOOKOUT[0], LOOKOUT[1] + 1.15, LOOKOUT[2]],
              "rotation": [0, -78, 0],
              "components": [{"type": "FirstPersonDrifter", "enableRunning": True}]}
    objects = [
        obj("RenderSettings", components=[{"type": "RenderSettings", "settings": {
            "fog": True, "fogMode": 1, "fogColor": [0.8, 0.78, 0.86, 1], "fogStartDistance": 20, "fogEndDistance": 80,
            "ambientLight": [0.85, 0.85, 0.9, 1]}}]),
        obj("Sun", rotation=(50, -30, 0), components=[{"type": "Light"}]),
        obj("NavigationSettings", components=[{"type": "NavMeshSurface", "layers": ["Ground"], "minRegionArea": 4}]),
        cube("Floor", (0, -0.5, 0), (80, 1, 80), "Ground"),
        cube("Lookout", (LOOKOUT[0], LOOKOUT[1] / 2, LOOKOUT[2]), (3, LOOKOUT[1], 3), "Pillar", "Default"),
        player,
        {"name": "InventoryManager", "components": [{"type": "InventoryManager"}]},
        billboard_row(),
    ] + walking_forest()
    objects += walker_ring() + desert() + train() + prototypes() + particles() + props() + sound_and_spheres()
    return {"objects": objects}


def main():
    write_materials()
    with open(os.path.join(ROOT, "scenes", NAME + ".json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
