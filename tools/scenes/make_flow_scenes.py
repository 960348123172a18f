#!/usr/bin/env python3
"""Writes the flow scenes (boot, logo, empty, home) and the seven level scenes' skeletons into
assets/scenes, and the build list into assets/build.json. Level scenes grow with their set pieces; this
script only lays out what every level needs for the flow to run."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
LEVELS = [f"Level{i}" for i in range(7)]
BUILD = ["Boot", "Logo", "EmptyScene", "Home"] + LEVELS


def ref(path, type_=None):
    r = {"ref": path}
    if type_:
        r["type"] = type_
    return r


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
        {"name": "ControllerManager", "components": [{"type": "ControllerManager"}]},
    ]


def slider(name, value, minimum, on_change):
    return {"name": name, "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "minValue": minimum, "maxValue": 1, "value": value,
         "onValueChanged": [{"target": ref("GameManager", "GameManager"), "call": on_change, "arg": "$value"}]}]}


def logo():
    game_scenes = LEVELS + ["Home", "Home"]
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Fade", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 1]},
                                         {"type": "CanvasGroup", "alpha": 1}]},
        {"name": "PauseButton", "active": False, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                                                                 {"type": "Button"}]},
        {"name": "PausePanel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
                                               {"type": "PausePanelController", "_canvasGroup": ref("GameManager/Canvas/PausePanel", "CanvasGroup")}],
         "children": [
             slider("Music", 0.5, 0.0001, "SetMusicVolume"),
             slider("Effects", 0.5, 0.0001, "SetFxVolume"),
             slider("Sensitivity", 1, 0.1, "SetMouseSensitivity"),
             {"name": "GameMode", "components": [
                 {"type": "RectTransform"},
                 {"type": "Dropdown", "options": ["No enemies", "Standard", "Intense"], "value": 1,
                  "onValueChanged": [{"target": ref("GameManager", "GameManager"), "call": "GameModeChange"}]}]},
         ]},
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
         "Mouse": ref("GameManager/Canvas/PausePanel/Sensitivity", "Slider"),
         "MusicVolume": ref("GameManager/Canvas/PausePanel/Music", "Slider"),
         "FXVolume": ref("GameManager/Canvas/PausePanel/Effects", "Slider"),
         "GameMode": ref("GameManager/Canvas/PausePanel/GameMode", "Dropdown"),
         "_pausePanel": ref("GameManager/Canvas/PausePanel", "PausePanelController"),
         "_pauseButton": ref("GameManager/Canvas/PauseButton")}],
        "children": [canvas, {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]}
    logo_obj = {"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
                                                {"type": "Text", "text": "a gallery walk"}, {"type": "Loghi"}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10]}
    return [manager, camera, logo_obj]


def home():
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10]},
        {"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Home"}]},
    ]


def level(i):
    next_index = i + 1 if i < 6 else 8
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 0]},
        {"name": "Floor", "scale": [40, 1, 40]},
        {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 1, 0]},
        {"name": "InventoryManager", "components": [{"type": "InventoryManager"}]},
        {"name": "LevelEnd", "active": False, "components": [{"type": "LoadNextLevel", "LevelIndex": next_index}]},
    ]


def main():
    os.makedirs(os.path.join(ROOT, "scenes"), exist_ok=True)
    write("Boot", boot())
    write("Logo", logo())
    write("EmptyScene", [])
    write("Home", home())
    for i, name in enumerate(LEVELS):
        write(name, level(i))
    with open(os.path.join(ROOT, "build.json"), "w") as f:
        json.dump({"scenes": BUILD}, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
