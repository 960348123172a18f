"""The first level's tutorial: the movement and run prompts at the top of the screen when the level
starts, each in a keyboard, gamepad and touch variant, and the paged tutorial about pictures, the gate
and the figures, which holds the game still from the moment the player first walks up the road until its
last phrase. TutorialCheck removes all of it for a player who has been past the first level."""

from scene_parts import ref, rect, FULL_SCREEN as FULL

ROOT = "Tutorial"
CONTENT = ROOT + "/Content"
ALTRO = CONTENT + "/Altro"
GLYPHS = "art/ui/controller_glyphs.json"
CARD = [0.08, 0.06, 0.12, 0.72]
PAPER = [0.96, 0.94, 0.9, 1]
ACCENT = [1.0, 0.76, 0.38, 1]
MIXER = "audio/master.mixer.json"
def glyph(name):
    """A controller glyph inlined a size larger than the words around it."""
    return f'<size=150%><sprite name="{name}"></size>'


PHRASES = [
    f'Pictures are hidden in this landscape {glyph("item")}<br>Walk into one to carry it with you.',
    "Carry them through the gate at the end of the road:<br>there they join your gallery.",
    "Beware of the figures in the village lanes.<br>Their touch takes the last picture you carry,<br>"
    "and when you carry none, your life.",
]



def text(name, value, size=26, box=(700, 80), pos=(0, 0), active=True, colour=PAPER, scale=None):
    o = {"name": name, "components": [rect(pos, box), {"type": "Text", "text": value, "fontSize": size, "alignment": 4,
                                                       "color": list(colour), "spriteAsset": GLYPHS,
                                                       "raycastTarget": False}]}
    if not active:
        o["active"] = False
    if scale:
        o["scale"] = [scale, scale, 1]
    return o


def card(size):
    return {"name": "Card", "components": [rect((0, 0), size), {"type": "Image", "color": CARD, "raycastTarget": False}]}


def variants(path, keyboard, gamepad, box, card_size):
    """A prompt whose text and card follow the controller in use; on a touch screen it shows nothing."""
    def variant(name, value):
        t = text("Text", value, box=box)
        return {"name": name, "active": name == "Keyboard", "components": [rect((0, 0), box)], "children": [card(card_size), t]}
    return {"name": "Prompt", "components": [rect((0, 0), box),
                                            {"type": "ControllerPrompt", "keyboard": ref(path + "/Prompt/Keyboard"),
                                             "gamepad": ref(path + "/Prompt/Gamepad"), "touch": ref(path + "/Prompt/Touch")}],
            "children": [variant("Keyboard", keyboard), variant("Gamepad", gamepad),
                         {"name": "Touch", "active": False, "components": [rect((0, 0), box)]}]}


# Both prompts are placed for the tutorial check, which enlarges the content by 1.3 about the screen's
# centre and raises the movement prompt by 100: they end at the top of the screen, the run prompt below
# the movement one.


def movement():
    path = CONTENT + "/Movement"
    box = (780, 70)
    controller = {"name": "ControllerContent", "components": [rect((0, 0), box),
                  {"type": "ControllerPrompt", "keyboard": ref(path + "/ControllerContent/Keyboard"),
                   "gamepad": ref(path + "/ControllerContent/Gamepad")}],
                  "children": [
                      text("Keyboard", f'{glyph("key")} <b>W A S D</b> to walk     {glyph("mouse")} the mouse to look',
                           box=box),
                      text("Gamepad", f'{glyph("pad_stick")} the left stick to walk, the right one to look', box=box,
                           active=False)]}
    return {"name": "Movement", "components": [
        rect((0, -268), (820, 84), anchor=(0.5, 1)), {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                     "blocksRaycasts": False},
        {"type": "TutorialMovement", "_mouseContent": ref(path + "/MouseContent"),
         "_controllerContent": ref(path + "/ControllerContent"), "_touchContent": ref(path + "/TouchContent"),
         "_runText": ref(CONTENT + "/Run/Prompt/Gamepad/Text", "Text")}],
        "children": [card((820, 84)),
                     text("MouseContent", "Move the mouse to look around", box=box, active=False),
                     controller,
                     text("TouchContent", f'{glyph("touch_stick")} the left thumb to walk     '
                                          f'{glyph("touch_look")} the right thumb to look', box=box, active=False)]}


def run():
    path = CONTENT + "/Run"
    box = (600, 60)
    return {"name": "Run", "components": [
        rect((0, -268), (640, 70), anchor=(0.5, 1)), {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                      "blocksRaycasts": False},
        {"type": "TutorialRun", "run": ref(path, "CanvasGroup")}],
        # A touch screen walks at a brisk pace without a run button: nothing to show there.
        "children": [variants(path, f'Hold {glyph("key")} <b>Shift</b> to run',
                              f'Hold {glyph("pad_trigger")} <b>[B]</b> to run', box, (640, 70))]}


def altro():
    """The paged tutorial, switched on by the trigger on the road."""
    phrases = []
    for n, p in enumerate(PHRASES):
        o = text(f"Phrase{n + 1}", p, 28, box=(780, 150), pos=(0, 40), active=n == 0)
        o["components"].append({"type": "CanvasGroup", "alpha": 1 if n == 0 else 0})
        phrases.append(o)
    button_path = ALTRO + "/Next"
    target = {"ref": ALTRO, "type": "TutorialAltro"}
    button = {"name": "Next", "components": [
        rect((0, -95), (220, 70)),
        {"type": "Button", "targetGraphic": ref(button_path + "/Text", "Text"),
         "colors": {"normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.8, 0.7, 0.5, 1],
                    "selectedColor": ACCENT, "fadeDuration": 0.08},
         "onClick": [{"target": target, "call": "Advance"}]},
        {"type": "EventTrigger", "pointerEnter": [{"target": target, "call": "OnPointerEnter"}],
         "pointerExit": [{"target": target, "call": "OnPointerExit"}]}],
        "children": [
            # Drawn at the tutorial's own size of 150, scaled down to a button label.
            text("Text", "Next", 150, box=(1000, 300), scale=0.22),
            {"name": "Glyph", "active": False, "components": [rect((0, 0), (64, 64)),
                                                             {"type": "Image", "sprite": "art/ui/glyphs/pad_south.png",
                                                              "raycastTarget": False}]}]}
    return {"name": "Altro", "active": False, "components": [
        FULL, {"type": "CanvasGroup"},
        {"type": "TutorialAltro", "_button": ref(button_path, "Button"), "_textButton": ref(button_path + "/Text", "Text"),
         "_imageButton": ref(button_path + "/Glyph", "Image"), "_buttonsSprites": ["art/ui/glyphs/pad_south.png"],
         "Frasi": [ref(f"{ALTRO}/Phrase{n + 1}", "CanvasGroup") for n in range(len(PHRASES))],
         "NormalSnapshot": {"mixer": MIXER, "snapshot": "Normal"}, "PauseSnapshot": {"mixer": MIXER, "snapshot": "Pause"}}],
        "children": [{"name": "Veil", "components": [FULL, {"type": "Image", "color": [0.05, 0.04, 0.08, 0.55]}]},
                     card((860, 320))] + phrases + [button]}


def level0(trigger_position):
    """The tutorial's canvas and the road trigger (at trigger_position, across the road) that starts the
    paged tutorial."""
    canvas = {"name": ROOT, "components": [
        {"type": "Canvas", "sortingOrder": 6},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "TutorialCheck", "_content": ref(CONTENT, "RectTransform")}],
        "children": [{"name": "Content", "components": [FULL], "children": [movement(), run(), altro()]}]}
    x, y, z = trigger_position
    trigger = {"name": "TutorialTrigger", "layer": "Triggers", "position": [round(x, 3), round(y + 1.5, 3), round(z, 3)],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [40, 6, 2]},
                              {"type": "TriggerAppearDisappear", "toappear": [ref(ALTRO)], "OnlyOnce": True}]}
    return [canvas, trigger]
