#!/usr/bin/env python3
"""Writes the flow scenes (boot, logo, empty; the home scene through make_home.py), the skeletons of levels 1 to 6 and the walking
course (a test scene outside the build list) into assets/scenes, and the build list into
assets/build.json. Level scenes grow with their set pieces; this script only lays out what every level
needs for the flow to run, and the stand-ins' sound (soundscape.py). Level 0 has a generator of its own
(make_level0.py)."""
import json
import math
import os
import sys

import make_home
import pause_panel
import soundscape
import touch_controls
from scene_parts import ref, FULL_SCREEN

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
LEVELS = [f"Level{i}" for i in range(7)]
BUILD = ["Boot", "Logo", "EmptyScene", "Home"] + LEVELS



def write(name, objects):
    path = os.path.join(ROOT, "scenes", name + ".json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def boot():
    return [
        {"name": "Boot", "components": [
            {"type": "PlatformInitializerManager", "_firstSceneToLoad": "Logo", "_sceneToLoadOnUserChanged": "Logo"},
            {"type": "AchievementManager"}]},
        {"name": "ControllerManager", "components": [{"type": "ControllerManager",
                                                      "_mobileControllerRef": ref(touch_controls.NAME)}]},
        touch_controls.template(),
    ]



def camera(background, extra=()):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
            "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": background}, {"type": "AudioListener"}]
                          + list(extra)}


def label(name, text, size, colour=(1, 1, 1, 1)):
    return {"name": name, "components": [FULL_SCREEN, {"type": "Text", "text": text, "fontSize": size, "alignment": 4,
                                                       "color": list(colour)}]}


def logo():
    game_scenes = LEVELS + ["Home", "Home"]
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": pause_panel.CANVAS_ORDER},
                                               pause_panel.CANVAS_SCALER], "children": [
        # Only a picture: over every scene's interface, it must not catch the pointer.
        {"name": "Fade", "components": [FULL_SCREEN, {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                                         {"type": "CanvasGroup", "alpha": 1}]},
        pause_panel.pause_button(),
        pause_panel.panel(),
        {"name": "MissingController", "active": False, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
    ]}
    manager = {"name": "GameManager", "components": [
        {"type": "GameManager",
         "_fade": ref("GameManager/Canvas/Fade", "CanvasGroup"),
         "_missingController": ref("GameManager/Canvas/MissingController"),
         "_gameScenes": game_scenes,
         "masterMixer": "audio/master.mixer.json",
         "NormalSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Normal"},
         "PauseSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Pause"},
         "ItemBloccato": "art/gallery/locked.png",
         **pause_panel.manager_refs()}],
        "children": [canvas, {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]},
                     soundscape.interface_sounds()]}
    logo_obj = {"name": "LogoCanvas", "components": [{"type": "Canvas", "sortingOrder": -1}, {"type": "CanvasScaler"}],
                "children": [{"name": "Logo", "components": [FULL_SCREEN, {"type": "CanvasGroup", "alpha": 0},
                                                             {"type": "Text", "text": "a gallery walk", "fontSize": 72,
                                                              "alignment": 4}, {"type": "Loghi"}]}]}
    return [manager, camera([0, 0, 0, 1]), logo_obj]


def box(name, position, size, rotation=(0, 0, 0), tag=None):
    # A unit cube scaled to size, drawn and solid.
    o = {"name": name, "layer": "Ground", "position": list(position), "rotation": list(rotation), "scale": list(size),
         "components": [{"type": "BoxCollider"}, {"type": "MeshFilter", "mesh": "builtin/Cube"},
                        {"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]}
    if tag:
        o["tag"] = tag
    return o


def ramp(name, start, degrees, length, width, tag=None):
    """A ramp rising along +z from start (its lower edge on the floor), as a tilted 1-unit-thick slab."""
    a = math.radians(degrees)
    # Centre of a slab whose top face's lower edge lies at start.
    centre = (start[0], start[1] + math.sin(a) * length / 2 - math.cos(a) * 0.5,
              start[2] + math.cos(a) * length / 2 + math.sin(a) * 0.5)
    return box(name, centre, (width, 1, length), (-degrees, 0, 0), tag)


def test_course():
    """The walking course (the floor's top is at y = 0.5): ramps below and above the slope limit, steps,
    a ledge to walk off and a "Slide" surface."""
    top = 0.5
    objects = [
        ramp("RampGentle", (-12, top, 4), 20, 10, 4),
        ramp("RampSteep", (-6, top, 4), 55, 6, 4),
        ramp("SlideSurface", (6, top, 4), 15, 10, 4, tag="Slide"),
        box("Ledge", (12, top + 1, 8), (6, 2, 8)),
        ramp("LedgeRamp", (12, top, -2), 18.43, 6.32, 4),
    ]
    for k in range(4):
        h = 0.25 * (k + 1)
        objects.append(box(f"Step{k + 1}", (0, top + h / 2, 6 + k * 0.6 + 0.3), (4, h, 0.6)))
    return [{"name": "Course", "children": objects}]


def level(i, course=False):
    next_index = i + 1 if i < 6 else 8
    player = {"template": "prefabs/player.json", "name": "Player", "position": [0, 1.6, 0]}
    if course:
        player["components"] = [{"type": "FirstPersonDrifter", "enableRunning": True, "slideWhenOverSlopeLimit": True,
                                 "slideOnTaggedObjects": True}]
    objects = [
        {"name": "Floor", "layer": "Ground", "scale": [40, 1, 40], "components": [
            {"type": "BoxCollider"}, {"type": "MeshFilter", "mesh": "builtin/Cube"},
            {"type": "MeshRenderer", "materials": ["materials/Ground.json"]}]},
        {"name": "RenderSettings", "components": [{"type": "RenderSettings", "settings": {
            "fog": True, "fogMode": 1, "fogColor": [0.75, 0.8, 0.9, 1], "fogStartDistance": 5, "fogEndDistance": 45}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
        player,
        {"name": "InventoryManager", "components": [{"type": "InventoryManager"}]},
        {"name": "LevelEnd", "active": False, "components": [{"type": "LoadNextLevel", "LevelIndex": next_index}]},
    ]
    return objects + (test_course() if course else pillars(i) + soundscape.soundscape(f"Level{i}"))


def pillars(i):
    """A ring of pillars so a level without its set pieces yet still has something to walk among."""
    ring = []
    for k in range(8):
        a = math.radians(k * 45 + i * 10)
        r = 9 + (k % 3) * 3
        h = 2 + (k * 7 + i * 3) % 5
        ring.append(box(f"Pillar{k + 1}", (math.sin(a) * r, 0.5 + h / 2, math.cos(a) * r), (1.2, h, 1.2)))
    return [{"name": "Pillars", "children": ring}]


def main():
    os.makedirs(os.path.join(ROOT, "scenes"), exist_ok=True)
    write("Boot", boot())
    write("Logo", logo())
    write("EmptyScene", [])
    make_home.main()
    for i, name in enumerate(LEVELS):
        if i > 0:
            write(name, level(i))
    # The walking course: the player's movement tests walk it; it is in no slot of the build list.
    write("WalkingCourse", level(0, course=True))
    with open(os.path.join(ROOT, "build.json"), "w") as f:
        json.dump({"scenes": BUILD}, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
