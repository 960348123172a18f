"""The touch controls of the Android configuration: a canvas with the stick under the left thumb and the
look under the right one. It waits inactive in the boot scene; the controller manager runs a copy of it
under itself. The stick works unseen (its opacities are 0), so only its size matters: a base of 220 and a
knob of 90 reference units give the knob 65 units of travel."""

NAME = "TouchControls"
# Look turn per density-independent point of thumb travel, in look-axis units.
LOOK_SCALE = 0.9


def template():
    stick = {"name": "LeftStick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
         "anchoredPosition": [200, 200], "sizeDelta": [220, 220]},
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "Image", "color": [1, 1, 1, 0.25], "raycastTarget": False},
        {"type": "MobileStick"}],
        "children": [{"name": "Knob", "components": [
            {"type": "RectTransform", "sizeDelta": [90, 90]},
            {"type": "Image", "color": [1, 1, 1, 0.6], "raycastTarget": False}]}]}
    return {"name": NAME, "active": False, "components": [
        {"type": "Canvas", "sortingOrder": 20},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "MobileCustomController", "_leftStick": {"ref": NAME + "/LeftStick", "type": "MobileStick"},
         "deltaScaler": LOOK_SCALE}],
        "children": [stick]}
