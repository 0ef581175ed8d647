"""The small pieces every screen is made of, menus and runs alike: rectangles, texts in every
language, buttons, pictures, panels and the balance displays, and the scene builder that collects
them. A text is named by its English; its wordings come from lang/*.po (texts.py)."""
import textwrap

from .texts import english, translated

WHITE = [1, 1, 1, 1]
SOFT = [0.75, 0.8, 1, 1]
GOLD = [1, 0.85, 0.3, 1]
VIOLET = [0.78, 0.65, 1, 1]
GREEN = [0.2, 0.62, 0.34, 1]  # deep enough under white words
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


FX = "#audio/BtnFx"  # the scene's button sounds (settings.audio_object)


def opening(oid):
    """The bindings of a button that opens a panel: the shared opening sound, then the panel."""
    return [call(FX, "OpenSound"), call(f"#{oid}/ObjectSwitch", "Show")]


def closing(oid):
    """The bindings of a button that closes a panel: the shared closing sound, then the panel."""
    return [call(FX, "CloseSound"), call(f"#{oid}/ObjectSwitch", "Hide")]


def obj(name, components, children=None, oid=None, active=True):
    o = {"name": name, "components": components}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def words(en, size, color=WHITE, bold=False, align="center", plain=False, context=None, wrap=None):
    """A text control's components in every language. `plain`: the same in every language, with no
    translation (numbers, symbols, what code rewrites); `context`: the msgctxt of lang/*.po where one
    English text has two translations; `wrap`: characters per line, for each wording (texts do not
    wrap by themselves)."""
    def lines(wording):
        return textwrap.fill(wording, wrap) if wrap else wording
    shown = en if plain else english(en, context)
    comps = [{"type": "Text", "text": lines(shown), "fontSize": size, "color": color, "bold": bold,
              "alignment": align}]
    if plain:
        # Said on purpose, so the test that plays every screen in both languages lets it be.
        comps.append({"type": "SameInEveryLanguage"})
    else:
        comps.append({k: lines(v) if k != "type" else v for k, v in translated(en, context).items()})
    return comps


def text(name, en, size, box, color=WHITE, bold=False, align="center", oid=None, active=True, plain=False,
         context=None, wrap=None):
    """A text; `box` is the rectangle component (at(...), fill(...))."""
    return obj(name, [box] + words(en, size, color, bold, align, plain, context, wrap), oid=oid, active=active)


def code_words(control, texts):
    """The wordings of the English texts that code writes into `control` (a plain text), so that
    they follow the language too."""
    words_of = [translated(en) for en in texts]
    control["components"].append({"type": "LocalizedCodeText", "eng": [w["textEng"] for w in words_of],
                                  "ru": [w["textRu"] for w in words_of]})
    return control


def image(name, picture, box, color=WHITE, oid=None, active=True, raycast=False, children=None):
    comp = {"type": "Image", "color": color, "raycastTarget": raycast}
    if picture:
        comp["picture"] = picture
    return obj(name, [box, comp], children, oid=oid, active=active)


# A button that cannot be pressed, on every screen; opaque, so that what it covers (the Select under a
# price) never shows through.
DISABLED = [0.5, 0.5, 0.55, 1]


def button(name, box, colour, on_click, en=None, label_size=60, picture="art/button.svg", oid=None,
           interactable=True, children=None, active=True, label_color=WHITE, plain=False, extra=()):
    """`extra`: further components of the button's object (its back key, an ad placement)."""
    kids = []
    if en is not None:
        kids.append(text("Label", en, label_size, fill(), bold=True, color=label_color, plain=plain))
    kids += children or []
    return obj(name, [box, {"type": "Image", "picture": picture, "color": colour},
                      {"type": "Button", "interactable": interactable, "onClick": on_click,
                       "disabledColor": DISABLED}, *extra], kids, oid=oid, active=active)


def priced(b, price, currency, refusal):
    """A price button: interactable only while the balance of `currency` ("coins" or "crystals")
    covers `price` (Affordable), and greyed out otherwise; a tap then runs `refusal`, the bindings
    that say why (a notice, the store)."""
    b["components"].append({"type": "Affordable", "price": price, "currency": currency})
    next(c for c in b["components"] if c["type"] == "Button")["onRefused"] = refusal
    return b


def notice(name, en, box, oid, size=48, wrap=None):
    """A short line that says why a tap was refused: hidden until its Notice shows it for a few
    seconds. It takes no taps itself."""
    line = image(name, None, box, color=[0.05, 0.04, 0.15, 0.92], oid=oid, active=False,
                 children=[text("Line", en, size, fill(), bold=True, color=GOLD, wrap=wrap)])
    line["components"].append({"type": "Notice"})
    return line


def show_notice(oid):
    return call(f"#{oid}/Notice", "Show")


def back_key(b):
    """Marks a button the back key presses: the top-most shown one is clicked (a panel's close
    button, a screen's own back button)."""
    b["components"].append({"type": "BackButton"})
    return b


ROW_BUTTON = (160, 210)  # a button of the menu's row
ROW_WIDTH = 1000         # the row's span, centred at the foot of the screen
ROW_GAP = 40             # at least this between two of its buttons
CORNER_BUTTON = 150      # the square buttons along the top, from the right-hand corner
CORNER_STEP = 170
CORNER_CLEAR = 680       # the corner's buttons stay right of this: the balances lie to its left


def row_icon(picture):
    return image("Icon", picture, at((0.5, 0), (0, 18), (120, 120)))


def deep(colour):
    """A card's colour dark enough that small white words on it read (4.5:1 and more)."""
    return [round(c * 0.5, 3) for c in colour[:3]] + list(colour[3:])


def row_label(en, name="Label", size=34, plain=False):
    """The words along the foot of a row button (its label, or what code writes there). They may
    reach a little past the card's sides, into the gap to the next one, so that a long word (the
    Russian ones) keeps a size that reads."""
    return text(name, en, size, rect((0, 1), (1, 1), (0, -14), (ROW_GAP - 4, 46), (0.5, 1)), bold=True,
                plain=plain)


def row_button(name, box, colour, on_click, children, oid=None, extra=()):
    """A button of the menu's row: a deep-coloured card with its icon over its label (row_icon, row_label)."""
    return button(name, box, deep(colour), on_click, picture="art/card.svg", children=children, oid=oid,
                  extra=extra)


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


class LayoutError(Exception):
    """A screen whose controls do not fit: said when it is generated, never shrunk to fit."""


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
            step = ROW_WIDTH / n
            if step < ROW_BUTTON[0] + ROW_GAP:
                raise LayoutError(f"{self.comment.split(':')[0]}: the menu row holds "
                                  f"{int(ROW_WIDTH // (ROW_BUTTON[0] + ROW_GAP))} buttons of {ROW_BUTTON[0]} px; "
                                  f"{n} do not fit")
            kids = [make(at((0.5, 1), ((i - (n - 1) / 2) * step, -70), ROW_BUTTON, (0.5, 1)))
                    for i, make in enumerate(self.row)]
            ui.append(obj("MenuRow", [fill()], kids))
        if self.corner:
            # Along the top, beside the balances: a column down the corner would run into the title.
            n = len(self.corner)
            if 1080 - 40 - CORNER_STEP * (n - 1) - CORNER_BUTTON < CORNER_CLEAR:
                raise LayoutError(f"{self.comment.split(':')[0]}: {n} corner buttons run into the balances")
            kids = [make(at((1, 0), (-40 - CORNER_STEP * i, 40), (CORNER_BUTTON, CORNER_BUTTON), (1, 0)))
                    for i, make in enumerate(self.corner)]
            ui.append(obj("Corner", [fill()], kids))
        canvas = obj("Canvas", [{"type": "Canvas", "sortingOrder": 0}], ui + self.overlays)
        camera = obj("Main Camera", [{"type": "Camera", "orthographicSize": 10, "minVisibleWidth": 11,
                                      "background": self.background}], oid="camera")
        camera["position"] = [0, 0, -10]
        return {"comment": self.comment, "objects": [camera] + self.world + [canvas] + self.controllers}
