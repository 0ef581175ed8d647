"""The skin shop of the main menu, opened by "SkinsButton": twelve slots in a grid that fits the
reference canvas, so every slot is on screen at any window size; the worn skin large with its name
and description; the live balances and a back button.

Each slot shows the skin's picture, grey until owned, and a buy button with the price laid over the
choose button, so that a skin not yet owned cannot be chosen; a purchase hides the buy button and
uncovers "Select" / "Selected". Slot 1 is owned from the start; slot 12, the achievement skin, has a
cover instead of a buy button until "LastSkin" is 1. A purchase the balance cannot pay for opens the
store panel, which stacks over the shop.
"""
import make_skins

from .blocks import (BLUE, GOLD, GREEN, PURPLE, SOFT, at, balance, button, call, card, closing, code_words, deep, fill,
                     image, obj, panel, priced, rect, show_notice, text)
from .main_menu import opens
from .rewards import ACHIEVEMENTS, SKIN_ENTRY
from .store import PANEL as STORE_PANEL

PANEL = "skinShop"
SELECTOR = f"#{PANEL}/SkinShopSelector"
PURCHASE = f"#{PANEL}/SkinShopPurchase"

# Slots 2 to 11: the price and what it is paid in.
PRICES = [(1000, "coins"), (1500, "coins"), (2000, "coins"), (2500, "coins"), (3000, "coins"),
          (5000, "coins"), (35, "crystals"), (35, "crystals"), (45, "crystals"), (55, "crystals")]

# The shown name and description of each skin number.
SKIN_TEXTS = [
    ("Brunk",
     "The first hopper of the planets: round, cheerful and never tired of jumping."),
    ("Frost",
     "Born in the tail of a comet. Leaves a little frost wherever it lands."),
    ("Specs",
     "Counts every jump and every coin. The big glasses spot comets early."),
    ("Patch",
     "Sewn back together after a bad landing. Slow to smile, quick to jump."),
    ("Shadow",
     "Jumps without a sound. Nobody has ever seen it land."),
    ("Sir Hop",
     "A knight in shining armour who guards the planets from comets."),
    ("Old King",
     "Rules five planets from a very small throne. The crown never falls off."),
    ("Night Wing",
     "A bat from the dark side of the Moon. Sleeps all day, hops all night."),
    ("Ranger",
     "Rides the dunes of the desert planet. The hat keeps off sun and comet dust."),
    ("Button",
     "A stitched toy with button eyes that came to life for one more jump."),
    ("Cosmo",
     "Flew in on a small rocket and stayed for the view."),
    ("Golden Mask",
     "Only the best hoppers earn this mask. Nobody knows who is behind it."),
]

UNOWNED = [0.3, 0.3, 0.36, 1]  # the tint of a slot picture until its skin is owned
COLUMNS = 3
CELL = (340, 330)
GRID_TOP = 560
DESCRIPTION_LINE = 30  # characters per line: texts do not wrap by themselves
BUTTON = (280, 96)


def whole(skin):
    """The one-picture form of a skin."""
    return make_skins.picture_paths(make_skins.SKINS[skin][0])[2]


def wears_skin(o, oid, component="CharacterControllerSkins", renderer="Image"):
    """Makes a one-picture object wear the chosen skin."""
    o["id"] = oid
    o["components"].append({"type": component, "spriteRenderer": f"#{oid}/{renderer}",
                            "sprites": [whole(i) for i in range(12)]})
    return o


def buy_button(n):
    price, currency = PRICES[n - 2]
    coins = currency == "coins"
    op = "BthBuySkinForGold" if coins else "BthBuySkinForCrystal"
    icon = "art/pieces/coin.svg" if coins else "art/pieces/crystal.svg"
    # Too few coins or crystals: greyed out, and a tap opens the store with the line that says so.
    return priced(button(f"BuySkin{n}", at((0.5, 0), (0, 210), BUTTON), deep(GOLD if coins else PURPLE),
                  [call(PURCHASE, op, n - 2)], oid=f"buySkin{n}", children=[
                      image("Icon", icon, rect((0, 0.5), (0, 0.5), (30, 0), (60, 60), (0, 0.5))),
                      text("Price", str(price), 50, rect((0, 0), (1, 1), (50, 0), (-100, 0)), bold=True, plain=True)]),
                  price, "coins" if coins else "crystals",
                  [call(PURCHASE, op, n - 2), show_notice("noCoins" if coins else "noCrystals")])


def achievement_cover():
    """Blocks the last slot's choose button until the achievement unlocks the skin."""
    cover = image("LastBtn", "art/button.svg", at((0.5, 0), (0, 210), BUTTON), color=[0.16, 0.13, 0.3, 1],
                  oid="lastBtn", raycast=True)
    cover["children"] = [image("Lock", "art/lock.svg", rect((0, 0.5), (0, 0.5), (24, 0), (52, 52), (0, 0.5))),
                         # Which achievement opens it, by its name on the achievements screen.
                         text("Label", ACHIEVEMENTS[SKIN_ENTRY][0], 30, rect((0, 0), (1, 1), (40, 0), (-96, -8)),
                              bold=True, color=SOFT, wrap=12)]
    return cover


def slot(n):
    """Slot n (1 to 12) of the grid, skin number n - 1."""
    skin = n - 1
    col, row = skin % COLUMNS, skin // COLUMNS
    x = (col - (COLUMNS - 1) / 2) * CELL[0]
    # A tap on the picture shows the skin large above, owned or not.
    picture = image(f"SkinPicture{n}", whole(skin), at((0.5, 0), (0, 14), (180, 180)), oid=f"skinPic{n}",
                    color=[1, 1, 1, 1] if n == 1 else UNOWNED, raycast=True)
    picture["components"].append({"type": "Button", "onClick": [call(SELECTOR, "Preview", n)]})
    kids = [
        picture,
        # Code writes the label in English; it reads in Russian where the player chose that.
        # White: the selector tints it, chosen or not.
        button(f"SelectSkin{n}", at((0.5, 0), (0, 210), BUTTON), [1, 1, 1, 1], [call(SELECTOR, f"BtnSelector_{n}")],
               children=[code_words(text("Label", "Select", 46, fill(), bold=True, oid=f"selectLabel{n}", plain=True),
                                    ["Select", "Selected"])]),
    ]
    if 2 <= n <= 11:
        kids.append(buy_button(n))
    if n == 12:
        kids.append(achievement_cover())
    return card(f"Slot{n}", at((0.5, 0), (x, GRID_TOP + row * CELL[1]), (CELL[0] - 20, CELL[1] - 16)), kids)


def preview(worn):
    """The large picture follows the skin in view: the worn one, or the one whose picture was tapped."""
    worn["components"].append({"type": "SkinPreview", "selector": SELECTOR, "picture": "#wornSkin/Image",
                               "sprites": [whole(i) for i in range(12)]})
    return worn


def description():
    """The chosen skin, large, with its name and description; Description shows only its pair."""
    names, descs = [], []
    for skin, (en, desc_en) in enumerate(SKIN_TEXTS):
        names.append(text(f"SkinName{skin + 1}", en, 64, rect((0, 0), (1, 0), (0, 0), (0, 90), (0.5, 0)),
                          bold=True, align="left", color=GOLD, oid=f"skinName{skin}"))
        descs.append(text(f"SkinDescription{skin + 1}", desc_en, 40,
                          rect((0, 0), (1, 1), (0, 50), (0, -100)), align="left", oid=f"skinDesc{skin}",
                          wrap=DESCRIPTION_LINE))
    box = card("Description", at((0.5, 0), (0, 196), (1020, 330)), [
        preview(wears_skin(image("WornSkin", whole(0), rect((0, 0.5), (0, 0.5), (30, 0), (280, 280), (0, 0.5))),
                           "wornSkin", "PLaySkin")),
        obj("Words", [rect((0, 0), (1, 1), (170, 0), (-380, -60))], names + descs),
    ])
    box["components"].append({"type": "Description", "Skin": SELECTOR,
                              "Names": [f"#skinName{i}" for i in range(12)],
                              "Descs": [f"#skinDesc{i}" for i in range(12)]})
    return box


def skins_button(scene):
    """The menu row's button that opens the shop; its icon wears the chosen skin."""
    make = opens(PANEL, "SkinsButton", whole(0), "SKINS", BLUE)

    def dressed(box):
        b = make(box)
        wears_skin(b["children"][0], "skinsIcon")
        return b
    scene.row.append(dressed)


def shop(scene):
    # "Select" asks, "Selected" tells: a blue button to press, a green one that is worn.
    selector = {"type": "SkinShopSelector", "LastBtn": "#lastBtn", "selectColor": deep(BLUE),
                "selectedColor": GREEN}
    for n in range(1, 13):
        selector[f"txtSelector_{n}"] = f"#selectLabel{n}/Text"
    # Entries 0 to 9 are slots 2 to 11; entry 10 is the achievement skin, which is never sold.
    purchase = {
        "type": "SkinShopPurchase", "InApp": f"#{STORE_PANEL}",
        "btnBuys": [f"#buySkin{n}" for n in range(2, 12)] + ["#lastBtn"],
        "skinGrey": [f"#skinPic{n}/Image" for n in range(2, 13)],
        "isGrey": [f"isGray_{n - 1}" for n in range(2, 13)],
        "isPurchasedSkin": [f"isPurchasedSkin_{n}" for n in range(2, 13)],
        "skinPrices": [price for price, _ in PRICES] + [0],
    }
    back = button("ShopBackButton", at((0, 0), (40, 40), (220, 110)), BLUE, closing(PANEL), "BACK",
                  label_size=48)
    back["components"].append({"type": "BackButton"})  # the back key closes the shop
    body = [
        back,
        text("ShopTitle", "SKINS", 80, at((0.5, 0), (0, 50), (360, 100)), bold=True),
        balance("Coins", at((1, 0), (-30, 24), (290, 80)), "coins"),
        balance("Crystals", at((1, 0), (-30, 110), (290, 80)), "crystals"),
        description(),
    ] + [slot(n) for n in range(1, 13)]
    layer = panel("SkinShop", PANEL, [obj("Page", [at((0.5, 0.5), (0, 0), (1080, 1920))], body)])
    layer["components"][1]["color"] = [0.03, 0.04, 0.13, 1]
    layer["components"] += [selector, purchase]
    scene.overlays.append(layer)
