"""Pieces every scene generator writes the same way: references to objects and components, and the
interface's rectangles."""


def ref(path, type_=None):
    """A reference to the object at path, or to its component of type_."""
    r = {"ref": path}
    if type_:
        r["type"] = type_
    return r


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A rectangle of size at pos from one anchor point of its parent."""
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


# A rectangle that fills its parent.
FULL_SCREEN = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
