"""Building blocks of the scenes' user interface, shared by the scene generators: rectangles,
texts and buttons in both languages, and bindings."""

WHITE = [1, 1, 1, 1]
SOFT = [0.75, 0.8, 1, 1]


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1))


def words(eng, ru):
    """The two wordings of a text control; texts that code rewrites (numbers) carry none."""
    return {"type": "LocalizationTextsLang", "textEng": eng, "textRu": ru}


def text(name, value, size, pos, box, oid=None, color=WHITE, bold=False, anchor=(0.5, 0), pivot=(0.5, 0),
         ru=None):
    components = [rect(anchor, anchor, pos, box, pivot),
                  {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}]
    if ru is not None:
        components.append(words(value, ru))
    o = {"name": name, "components": components}
    if oid:
        o["id"] = oid
    return o


def call(target, op, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, label, pos, box, colour, on_click, anchor=(0.5, 1), pivot=(0.5, 1), oid=None,
           interactable=True, label_size=60, ru=None, picture="art/button.svg", extra=()):
    """`extra`: more components on the button's object (an ad placement that drives it)."""
    label_components = [fill(), {"type": "Text", "text": label, "fontSize": label_size, "bold": True}]
    if ru is not None:
        label_components.append(words(label, ru))
    o = {"name": name,
         "components": [rect(anchor, anchor, pos, box, pivot),
                        {"type": "Image", "picture": picture, "color": colour},
                        {"type": "Button", "interactable": interactable, "onClick": on_click,
                         "disabledColor": [0.45, 0.45, 0.5, 1]}, *extra],
         "children": [{"name": "Label", "components": label_components}]}
    if oid:
        o["id"] = oid
    return o
