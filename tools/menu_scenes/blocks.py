"""The small pieces every menu screen is made of: rectangles, texts in both languages, buttons,
pictures, panels and the balance displays, and the scene builder that collects them."""

WHITE = [1, 1, 1, 1]
SOFT = [0.75, 0.8, 1, 1]
GOLD = [1, 0.85, 0.3, 1]
VIOLET = [0.78, 0.65, 1, 1]
GREEN = [0.3, 0.8, 0.45, 1]
BLUE = [0.35, 0.45, 0.9, 1]
PURPLE = [0.6, 0.4, 1, 1]
GREY = [0.45, 0.45, 0.55, 1]
RED = [0.9, 0.35, 0.35, 1]
CARD = [0.1, 0.13, 0.35, 0.97]
DIM = [0, 0, 0.03, 0.72]


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(anchor, pos, size, pivot=None):
    """A rectangle of `size` whose pivot (default: the anchor) sits `pos` from one anchor point."""
    return rect(anchor, anchor, pos, size, anchor if pivot is None else pivot)


def fill(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def call(target, op, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def show(oid):
    return call(f"#{oid}/ObjectSwitch", "Show")


def hide(oid):
    return call(f"#{oid}/ObjectSwitch", "Hide")


def obj(name, components, children=None, oid=None, active=True):
    o = {"name": name, "components": components}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def words(en, ru, size, color=WHITE, bold=False, align="center"):
    """A text control's components in both languages; `ru` None for what needs no translation
    (numbers, names of no language)."""
    comps = [{"type": "Text", "text": en, "fontSize": size, "color": color, "bold": bold, "alignment": align}]
    if ru is not None:
        comps.append({"type": "LocalizationTextsLang", "textEng": en, "textRu": ru})
    return comps


def text(name, en, ru, size, box, color=WHITE, bold=False, align="center", oid=None, active=True):
    """A text; `box` is the rectangle component (at(...), fill(...))."""
    return obj(name, [box] + words(en, ru, size, color, bold, align), oid=oid, active=active)


def code_words(control, pairs):
    """Russian for the English texts that code writes into `control` (a text from text(...) with no
    Russian of its own): pairs of (English, Russian)."""
    control["components"].append({"type": "LocalizedCodeText", "eng": [e for e, _ in pairs],
                                  "ru": [r for _, r in pairs]})
    return control


def image(name, picture, box, color=WHITE, oid=None, active=True, raycast=False, children=None):
    comp = {"type": "Image", "color": color, "raycastTarget": raycast}
    if picture:
        comp["picture"] = picture
    return obj(name, [box, comp], children, oid=oid, active=active)


def button(name, box, colour, on_click, en=None, ru=None, label_size=60, picture="art/button.svg", oid=None,
           interactable=True, children=None, active=True, label_color=WHITE):
    kids = []
    if en is not None:
        kids.append(text("Label", en, ru, label_size, fill(), bold=True, color=label_color))
    kids += children or []
    return obj(name, [box, {"type": "Image", "picture": picture, "color": colour},
                      {"type": "Button", "interactable": interactable, "onClick": on_click,
                       "disabledColor": [0.5, 0.5, 0.55, 0.85]}], kids, oid=oid, active=active)


def back_key(b):
    """Marks a button the back key presses: the top-most shown one is clicked (a panel's close
    button, a screen's own back button)."""
    b["components"].append({"type": "BackButton"})
    return b


def icon_button(name, box, colour, on_click, icon, icon_size, oid=None):
    return button(name, box, colour, on_click, picture="art/card.svg", oid=oid,
                  children=[image("Icon", icon, at((0.5, 0.5), (0, 0), icon_size))])


def panel(name, oid, children, active=False, dim=True):
    """A full-screen layer that blocks what lies under it and is shown and hidden by buttons."""
    comps = [fill(), {"type": "Image", "color": DIM if dim else [0, 0, 0, 0]}, {"type": "ObjectSwitch"}]
    return obj(name, comps, children, oid=oid, active=active)


def card(name, box, children, color=CARD, oid=None):
    return obj(name, [box, {"type": "Image", "picture": "art/card.svg", "color": color}], children, oid=oid)


def balance(name, box, currency):
    """A coin or crystal display: the icon and the balance, which its display component keeps."""
    icon = "art/pieces/coin.svg" if currency == "coins" else "art/pieces/crystal.svg"
    display = "MoneyText" if currency == "coins" else "CrystallText"
    return obj(name, [box], [
        image("Icon", icon, rect((0, 0.5), (0, 0.5), (0, 0), (76, 76), (0, 0.5))),
        obj("Balance", [rect((0, 0), (1, 1), (46, 0), (-92, 0), (0.5, 0.5)),
                        {"type": "Text", "text": "0", "fontSize": 60, "alignment": "left", "bold": True},
                        {"type": "" + display}])])


def balances(y=40, x=40, anchor=(0, 0)):
    """The coin and crystal balances side by side, from a corner."""
    return [balance("Coins", at(anchor, (x, y), (300, 90)), "coins"),
            balance("Crystals", at(anchor, (x + 320, y), (300, 90)), "crystals")]


class Scene:
    """What one menu scene holds; the screen functions add to it, to_json() lays it out."""

    def __init__(self, comment, background):
        self.comment = comment
        self.background = background
        self.world = []      # backdrop objects (world units)
        self.ui = []         # the screen's own controls, drawn first
        self.row = []        # the menu's row of icon buttons, laid out evenly at the bottom
        self.corner = []     # small buttons along the top, from the right-hand corner
        self.overlays = []   # panels over everything, in the order they stack
        self.controllers = []

    def to_json(self):
        ui = list(self.ui)
        if self.row:
            n = len(self.row)
            width = 1000 / max(n, 4)
            kids = []
            for i, make in enumerate(self.row):
                x = (i - (n - 1) / 2) * width
                kids.append(make(at((0.5, 1), (x, -70), (width - 40, 210), (0.5, 1))))
            ui.append(obj("MenuRow", [fill()], kids))
        if self.corner:
            # Along the top, beside the balances: a column down the corner would run into the title.
            kids = [make(at((1, 0), (-40 - 170 * i, 40), (150, 150), (1, 0))) for i, make in enumerate(self.corner)]
            ui.append(obj("Corner", [fill()], kids))
        canvas = obj("Canvas", [{"type": "Canvas", "sortingOrder": 0}], ui + self.overlays)
        camera = obj("Main Camera", [{"type": "Camera", "orthographicSize": 10, "minVisibleWidth": 11,
                                      "background": self.background}], oid="camera")
        camera["position"] = [0, 0, -10]
        return {"comment": self.comment, "objects": [camera] + self.world + [canvas] + self.controllers}
