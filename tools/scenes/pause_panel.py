"""The pause panel on the game manager's canvas: the option controls (music and effects volumes, control
sensitivity, game mode, field of view, inverted look), the in-game buttons (continue, main menu) and the
return-home confirmation, laid out for a 1280 x 720 canvas, usable by pointer, keys, gamepad and touch.
Also the in-game pause button. make_flow_scenes.py places them in the logo scene."""

from scene_parts import ref, rect, FULL_SCREEN as FULL

PANEL = "GameManager/Canvas/PausePanel"
OPTIONS = PANEL + "/Options"
BUTTONS = PANEL + "/PauseButtons"
CONFIRM = PANEL + "/GoToMainMenu"
MANAGER = {"ref": "GameManager", "type": "GameManager"}
CONTROLLER = {"ref": PANEL, "type": "PausePanelController"}

# The game manager's canvas lays out for this size, whatever the window.
CANVAS_SCALER = {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}
# Above the levels' own interfaces (the inventory draws at 5, the tutorials at 6).
CANVAS_ORDER = 10

INK = [0.10, 0.08, 0.14, 1]
PAPER = [0.95, 0.93, 0.89, 1]
ACCENT = [1.0, 0.76, 0.38, 1]
# Mid grey, seen on the pause screen's veil and on the main menu's light and dark panels alike.
TRACK = [0.5, 0.5, 0.5, 0.45]
VEIL = [0.05, 0.04, 0.09, 0.92]

# Hover, press and selection tints (the controls' images are white, so they show these colours). The
# selection is warm and strong, so a gamepad player always sees where it is. Faces that carry a text are
# dark, for the white texts of the pause screen; the sliders' handles and the toggle's box are a mid tone,
# seen on the pause screen's veil and on the main menu's light panels.
FACES = {"normalColor": [0.25, 0.21, 0.33, 1], "highlightedColor": [0.38, 0.32, 0.48, 1],
         "pressedColor": [0.62, 0.42, 0.2, 1], "selectedColor": [0.86, 0.5, 0.16, 1],
         "disabledColor": [0.3, 0.3, 0.3, 0.5], "fadeDuration": 0.08}
# The drop-down's face is see-through, so that its caption reads in white and in black (the main menu
# tints the options' texts to suit its panel).
CHOICES = dict(FACES, normalColor=[0.25, 0.21, 0.33, 0.55], highlightedColor=[0.38, 0.32, 0.48, 0.7])
HANDLES = {"normalColor": [0.66, 0.62, 0.70, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.75, 0.6, 0.35, 1],
           "selectedColor": ACCENT, "disabledColor": [0.5, 0.5, 0.5, 0.5], "fadeDuration": 0.08}

ROW_LABEL_X, ROW_CONTROL_X = -150, 150
ROW_HEIGHT = 56
CONTROL_SIZE = (250, 30)



def text(name, value, size, pos=(0, 0), box=(400, 60), alignment=4, colour=PAPER, anchor=(0.5, 0.5), active=True):
    o = {"name": name, "components": [rect(pos, box, anchor), {"type": "Text", "text": value, "fontSize": size,
                                                              "alignment": alignment, "color": list(colour),
                                                              "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def image(name, pos, size, colour, anchor=(0.5, 0.5), pivot=(0.5, 0.5), raycast=False, extra=()):
    return {"name": name, "components": [rect(pos, size, anchor, pivot),
                                         {"type": "Image", "color": list(colour), "raycastTarget": raycast}] + list(extra)}


def nav(up=None, down=None, left=None, right=None):
    n = {"mode": 4}
    for key, target in (("selectOnUp", up), ("selectOnDown", down), ("selectOnLeft", left), ("selectOnRight", right)):
        if target:
            n[key] = ref(target[0], target[1])
    return n


def button(name, path, label, pos, size, on_click, navigation, hover_depth=False):
    comps = [rect(pos, size), {"type": "Image", "color": [1, 1, 1, 1]},
             {"type": "Button", "targetGraphic": ref(path, "Image"), "colors": FACES, "navigation": navigation,
              "onClick": on_click}]
    if hover_depth:
        comps.append({"type": "ChangButtonOnHover"})
    return {"name": name, "components": comps,
            "children": [text("Label", label, 26, box=size)]}


def marker(row_path):
    """The option cursor's marker: a warm bar at the row's left edge, shown to gamepad and touch players."""
    return image("Cursor", (-292, 0), (8, 34), ACCENT, extra=[{"type": "CanvasGroup", "alpha": 0}])


def row(name, label, y, control):
    path = OPTIONS + "/" + name
    return {"name": name, "components": [rect((0, y), (600, ROW_HEIGHT))], "children": [
        marker(path), text("Label", label, 24, (ROW_LABEL_X + 10, 0), (280, ROW_HEIGHT), alignment=3),
        control(path)]}


def slider(path, value, minimum, maximum, on_change, navigation):
    """A horizontal slider: a track, a warm fill up to the value and a pale handle."""
    me = path + "/Slider"
    return {"name": "Slider", "components": [
        rect((ROW_CONTROL_X, 0), CONTROL_SIZE),
        {"type": "Slider", "minValue": minimum, "maxValue": maximum, "value": value, "colors": HANDLES,
         "targetGraphic": ref(me + "/HandleArea/Handle", "Image"), "navigation": navigation,
         "fillRect": ref(me + "/FillArea/Fill", "RectTransform"),
         "handleRect": ref(me + "/HandleArea/Handle", "RectTransform"),
         "onValueChanged": on_change},
        {"type": "OptionsCursor", "_cursor": ref(path + "/Cursor", "CanvasGroup")}],
        "children": [
            image("Track", (0, 0), (CONTROL_SIZE[0], 8), TRACK, raycast=True),
            {"name": "FillArea", "components": [rect((0, 0), (CONTROL_SIZE[0], 8))], "children": [
                {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                                 "sizeDelta": [0, 0]},
                                                {"type": "Image", "color": ACCENT, "raycastTarget": False}]}]},
            {"name": "HandleArea", "components": [rect((0, 0), (CONTROL_SIZE[0] - 18, CONTROL_SIZE[1]))], "children": [
                {"name": "Handle", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                                                   "sizeDelta": [18, 0]},
                                                  {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": True}]}]}]}


def call(target, method, arg=None):
    c = {"target": target, "call": method}
    if arg is not None:
        c["arg"] = arg
    return c


def dropdown(path, navigation):
    """The game-mode drop-down: its caption, and the list it opens below itself."""
    me = path + "/Dropdown"
    item = {"name": "Item", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
         "sizeDelta": [0, 36]},
        {"type": "Image", "color": [1, 1, 1, 1]},
        {"type": "Toggle", "targetGraphic": ref(me + "/List/Item", "Image"), "graphic": ref(me + "/List/Item/Check", "Image"),
         "colors": CHOICES}],
        "children": [image("Check", (14, 0), (10, 10), ACCENT, anchor=(0, 0.5)),
                     text("ItemLabel", "Standard", 22, (12, 0), (200, 36))]}
    listing = {"name": "List", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "anchoredPosition": [0, -4],
         "sizeDelta": [0, 108]},
        {"type": "Image", "color": [0.2, 0.18, 0.25, 0.6]}], "children": [item]}
    return {"name": "Dropdown", "components": [
        rect((ROW_CONTROL_X, 0), (CONTROL_SIZE[0], 38)),
        {"type": "Image", "color": [1, 1, 1, 1]},
        {"type": "Dropdown", "options": ["No enemies", "Standard", "Intense"], "value": 1, "colors": CHOICES,
         "targetGraphic": ref(me, "Image"), "navigation": navigation, "captionText": ref(me + "/Caption", "Text"),
         "template": ref(me + "/List", "RectTransform"),
         "onValueChanged": [call(MANAGER, "GameModeChange")]},
        {"type": "OptionsCursor", "_cursor": ref(path + "/Cursor", "CanvasGroup")}],
        "children": [text("Caption", "Standard", 22, box=(CONTROL_SIZE[0], 38)), listing]}


def toggle(path, navigation):
    me = path + "/Toggle"
    return {"name": "Toggle", "components": [
        rect((ROW_CONTROL_X - CONTROL_SIZE[0] / 2 + 20, 0), (40, 40)),
        {"type": "Image", "color": [1, 1, 1, 1]},
        {"type": "Toggle", "isOn": False, "targetGraphic": ref(me, "Image"), "graphic": ref(me + "/Check", "Image"),
         "colors": HANDLES, "navigation": navigation,
         "onValueChanged": [call(ref(OPTIONS, "ViewOptions"), "SetInvertY", "$value")]},
        {"type": "OptionsCursor", "_cursor": ref(path + "/Cursor", "CanvasGroup")}],
        "children": [image("Check", (0, 0), (24, 24), INK)]}


def control(row_name, kind):
    return OPTIONS + "/" + row_name + "/" + kind


MUSIC = (control("Music", "Slider"), "Slider")
EFFECTS = (control("Effects", "Slider"), "Slider")
SENSITIVITY = (control("Sensitivity", "Slider"), "Slider")
MODE = (control("GameMode", "Dropdown"), "Dropdown")
FOV = (control("FieldOfView", "Slider"), "Slider")
INVERT = (control("InvertLook", "Toggle"), "Toggle")
CONTINUE = (BUTTONS + "/Continue", "Button")
MAIN_MENU = (BUTTONS + "/MainMenu", "Button")
YES = (CONFIRM + "/Yes", "Button")
NO = (CONFIRM + "/No", "Button")


def options():
    """The option controls, a column of labelled rows. Up from the first reaches the continue button in
    a level (the panel sets that); left and right change a slider's value."""
    top = 150
    rows = [
        row("Music", "Music volume", top, lambda p: slider(
            p, 1, 0.0001, 1, [call(MANAGER, "SetMusicVolume", "$value")], nav(down=EFFECTS))),
        row("Effects", "Effects volume", top - ROW_HEIGHT, lambda p: slider(
            p, 1, 0.0001, 1, [call(MANAGER, "SetFxVolume", "$value")], nav(up=MUSIC, down=SENSITIVITY))),
        # Slower and faster around the scenes' own rates.
        row("Sensitivity", "Control sensitivity", top - 2 * ROW_HEIGHT, lambda p: slider(
            p, 1, 0.1, 1.9, [call(MANAGER, "SetMouseSensitivity", "$value")], nav(up=EFFECTS, down=FOV))),
        row("FieldOfView", "Field of view", top - 3 * ROW_HEIGHT, lambda p: slider(
            p, 60, 45, 100, [call(ref(OPTIONS, "ViewOptions"), "SetFOV", "$value")], nav(up=SENSITIVITY, down=INVERT))),
        row("InvertLook", "Invert vertical look", top - 4 * ROW_HEIGHT, lambda p: toggle(p, nav(up=FOV, down=MODE, left=CONTINUE))),
        # Last, so that the list it opens below itself covers no other control.
        row("GameMode", "Game mode", top - 5 * ROW_HEIGHT, lambda p: dropdown(p, nav(up=INVERT, left=CONTINUE))),
    ]
    return {"name": "Options", "components": [
        rect((170, -10), (600, 420)), {"type": "CanvasGroup"},
        {"type": "ViewOptions", "fovSlider": ref(FOV[0], "Slider"), "invertYToggle": ref(INVERT[0], "Toggle")}],
        "children": rows}


def pause_buttons():
    # The options' heading is the pause screen's: in the main menu the Options tab names them. It stands
    # over the (scaled) option column.
    return {"name": "PauseButtons", "active": False, "components": [rect((-420, 0), (320, 420))], "children": [
        text("Title", "Paused", 56, (0, 150), (320, 80)),
        text("Heading", "Options", 44, (590, 250), (780, 65), alignment=3),
        image("Rule", (0, 104), (220, 3), ACCENT),
        button("Continue", CONTINUE[0], "Continue", (0, 30), (280, 64), [call(CONTROLLER, "Resume")],
               nav(down=MAIN_MENU, right=MUSIC), hover_depth=True),
        button("MainMenu", MAIN_MENU[0], "Main menu", (0, -50), (280, 64), [call(CONTROLLER, "OpenReturnHomePanel")],
               nav(up=CONTINUE, right=MUSIC), hover_depth=True),
    ]}


def confirmation():
    # In the options' place, which it hides while open.
    return {"name": "GoToMainMenu", "components": [rect((170, 0), (560, 260)), {"type": "CanvasGroup", "alpha": 0,
                                                                               "interactable": False, "blocksRaycasts": False}],
            "children": [
                image("Card", (0, 0), (560, 260), [0.16, 0.13, 0.22, 0.96]),
                text("Question", "Back to the main menu?", 32, (0, 70), (520, 50)),
                text("Note", "What you carry in this level will be left behind.", 20, (0, 28), (520, 36),
                     colour=[0.8, 0.78, 0.74, 1]),
                button("Yes", YES[0], "Yes", (-110, -60), (180, 60), [call(CONTROLLER, "LoadHome")], nav(right=NO)),
                button("No", NO[0], "No", (110, -60), (180, 60), [call(CONTROLLER, "CloseReturnHomePanel")], nav(left=YES)),
            ]}


def panel():
    """The panel object (a child of the game manager's canvas)."""
    return {"name": "PausePanel", "components": [
        FULL, {"type": "Image", "color": VEIL, "enabled": False}, {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                                   "blocksRaycasts": False},
        {"type": "PausePanelController",
         "_optionContainer": ref(OPTIONS, "CanvasGroup"), "_goToMainMenu": ref(CONFIRM, "CanvasGroup"),
         "_pauseButtons": ref(BUTTONS), "_instructions": ref(PANEL + "/Instructions"), "_controls": ref(PANEL + "/Controls"),
         "_contiueButton": ref(*CONTINUE), "_mainMenuButton": ref(*MAIN_MENU), "_noButton": ref(*NO),
         "_mouseSensitivityText": ref(OPTIONS + "/Sensitivity/Label"), "_mouseSensitivitySlider": ref(SENSITIVITY[0]),
         "musicSlider": ref(*MUSIC)}],
        "children": [
            options(), pause_buttons(), confirmation(),
            text("Instructions", "Choose with the arrows, a stick or a finger: the options are kept for your next visit.",
                 20, (0, 36), (1000, 40), anchor=(0.5, 0)),
            # The key list of the desktop build, switched off when the panel is created.
            text("Controls", "WASD move, mouse look, Shift run, Space jump, Esc pause", 18, (0, 12), (1000, 30),
                 anchor=(0.5, 0)),
        ]}


def pause_button():
    """The in-game pause button, top right: a pale disc with two bars, for the pointer and the touch screen."""
    path = "GameManager/Canvas/PauseButton"
    return {"name": "PauseButton", "active": False, "components": [
        rect((-56, -56), (64, 64), anchor=(1, 1)), {"type": "CanvasGroup"},
        {"type": "Image", "color": [1, 1, 1, 0.55]},
        {"type": "Button", "targetGraphic": ref(path, "Image"), "navigation": {"mode": 0},
         "onClick": [call(MANAGER, "DoPause")]}],
        "children": [image("BarLeft", (-9, 0), (8, 30), INK), image("BarRight", (9, 0), (8, 30), INK)]}


def manager_refs():
    """The game manager's references into the panel."""
    return {"Mouse": ref(*SENSITIVITY), "MusicVolume": ref(*MUSIC), "FXVolume": ref(*EFFECTS), "GameMode": ref(*MODE),
            "_pausePanel": CONTROLLER, "_pauseButton": ref("GameManager/Canvas/PauseButton")}
