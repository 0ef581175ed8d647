"""The skin shop screen of the main menu: twelve slots in a grid that fits the reference canvas (so
every slot is on screen at any window size), the chosen skin large with its name and description,
the live balances and a back button.

Each slot shows the skin's picture, grey until owned; a buy button with the price, laid over the
choose button so that a skin not yet owned cannot be chosen; once bought, the buy button hides and
the choose button ("Select" / "Selected") shows. Slot 1 is owned from the start; slot 12, the
achievement skin, has a cover in place of a buy button until "LastSkin" is 1.
"""
import textwrap

import make_skins
from make_run_scenes import call, rect

# Slot 2 to 11: price and currency, as the shop sells them.
PRICES = [(1000, "coins"), (1500, "coins"), (2000, "coins"), (2500, "coins"), (3000, "coins"),
          (5000, "coins"), (35, "crystals"), (35, "crystals"), (45, "crystals"), (55, "crystals")]

# Shown name and description of each skin number, in English and Russian.
SKIN_TEXTS = [
    ("Brunk", "Брунк",
     "The first hopper of the planets: round, cheerful and never tired of jumping.",
     "Первый прыгун на планетах: круглый, весёлый и никогда не устаёт прыгать."),
    ("Frost", "Иней",
     "Born in the tail of a comet. Leaves a little frost wherever it lands.",
     "Родился в хвосте кометы. Оставляет немного инея там, где приземлится."),
    ("Specs", "Очкарик",
     "Counts every jump and every coin. The big glasses spot comets early.",
     "Считает каждый прыжок и каждую монету. Большие очки издалека замечают кометы."),
    ("Patch", "Заплатка",
     "Sewn back together after a bad landing. Slow to smile, quick to jump.",
     "Сшит заново после неудачной посадки. Улыбается редко, прыгает быстро."),
    ("Shadow", "Тень",
     "Jumps without a sound. Nobody has ever seen it land.",
     "Прыгает бесшумно. Никто ещё не видел, как он приземляется."),
    ("Sir Hop", "Сэр Прыг",
     "A knight in shining armour who guards the planets from comets.",
     "Рыцарь в сияющих доспехах, который охраняет планеты от комет."),
    ("Old King", "Старый король",
     "Rules five planets from a very small throne. The crown never falls off.",
     "Правит пятью планетами с очень маленького трона. Корона никогда не падает."),
    ("Night Wing", "Ночное крыло",
     "A bat from the dark side of the Moon. Sleeps all day, hops all night.",
     "Летучая мышь с тёмной стороны Луны. Днём спит, ночью прыгает."),
    ("Ranger", "Следопыт",
     "Rides the dunes of the desert planet. The hat keeps off sun and comet dust.",
     "Скачет по дюнам пустынной планеты. Шляпа спасает от солнца и кометной пыли."),
    ("Button", "Пуговка",
     "A stitched toy with button eyes that came to life for one more jump.",
     "Сшитая игрушка с глазами-пуговицами, ожившая ради ещё одного прыжка."),
    ("Cosmo", "Космо",
     "Flew in on a small rocket and stayed for the view.",
     "Прилетел на маленькой ракете и остался ради вида."),
    ("Golden Mask", "Золотая маска",
     "Only the best hoppers earn this mask. Nobody knows who is behind it.",
     "Эту маску получают только лучшие прыгуны. Никто не знает, кто под ней."),
]

GREY = [0.3, 0.3, 0.36, 1]
GOLD = [1, 0.78, 0.2, 1]
VIOLET = [0.55, 0.4, 0.95, 1]
GREEN = [0.3, 0.75, 0.45, 1]
COLUMNS, ROWS = 3, 4
CELL_W, CELL_H = 340, 330
GRID_TOP = 560
DESCRIPTION_LINE = 30  # characters per line of a description


def at(pos, size, anchor=(0.5, 0), pivot=(0.5, 0)):
    return rect(anchor, anchor, pos, size, pivot)


def words(eng, ru):
    return {"type": "LocalizationTextsLang", "textEng": eng, "textRu": ru}


def text_box(name, value, size, where, oid=None, bold=False, align="center", localised=None, extra=()):
    comps = [where, {"type": "Text", "text": value, "fontSize": size, "bold": bold, "alignment": align}]
    if localised:
        comps.append(words(*localised))
    comps += list(extra)
    o = {"name": name, "components": comps}
    if oid:
        o["id"] = oid
    return o


def picture(name, art, where, oid=None, colour=None, extra=()):
    img = {"type": "Image", "picture": art, "raycastTarget": False}
    if colour:
        img["color"] = colour
    o = {"name": name, "components": [where, img] + list(extra)}
    if oid:
        o["id"] = oid
    return o


def shop_button(name, where, colour, on_click, children, oid=None):
    o = {"name": name, "components": [where, {"type": "Image", "picture": "art/button.svg", "color": colour},
                                      {"type": "Button", "onClick": on_click}],
         "children": children}
    if oid:
        o["id"] = oid
    return o


def whole(skin):
    return make_skins.picture_paths(make_skins.SKINS[skin][0])[2]


def balance(name, icon, y, component):
    """A live balance: the display reads the shared counter every frame."""
    return {"name": name, "components": [at((-30, y), (260, 70), (1, 0), (1, 0))], "children": [
        picture("Icon", icon, rect((0, 0.5), (0, 0.5), (0, 0), (64, 64), (0, 0.5))),
        text_box("Balance", "0", 54, rect((0, 0), (1, 1), (80, 0), (-80, 0), (0, 0.5)), align="left",
                 extra=[{"type": component}])]}


def slot(n):
    """Slot n (1..12) of the grid: skin number n - 1."""
    skin = n - 1
    col, row = skin % COLUMNS, skin // COLUMNS
    x = (col - (COLUMNS - 1) / 2) * CELL_W
    y = GRID_TOP + row * CELL_H
    owned_from_start = n == 1
    children = [
        {"name": "Card", "components": [at((0, 0), (CELL_W - 20, CELL_H - 16)),
                                        {"type": "Image", "picture": "art/panel.svg", "raycastTarget": False}]},
        picture(f"SkinPicture{n}", whole(skin), at((0, 14), (180, 180)), oid=f"skinPic{n}",
                colour=None if owned_from_start else GREY),
        shop_button(f"SelectSkin{n}", at((0, 210), (280, 96)), GREEN, [call("#skinShop/SkinShopSelector",
                                                                           f"BtnSelector_{n}")],
                    [text_box("Label", "Select", 46, rect((0, 0), (1, 1)), oid=f"selectLabel{n}", bold=True)]),
    ]
    if 2 <= n <= 11:
        price, currency = PRICES[n - 2]
        icon = "art/pieces/coin.svg" if currency == "coins" else "art/pieces/crystal.svg"
        op = "BthBuySkinForGold" if currency == "coins" else "BthBuySkinForCrystal"
        children.append(shop_button(f"BuySkin{n}", at((0, 210), (280, 96)), GOLD if currency == "coins" else VIOLET,
                                    [call("#skinShop/SkinShopPurchase", op, n - 2)],
                                    [picture("Icon", icon, rect((0, 0.5), (0, 0.5), (30, 0), (60, 60), (0, 0.5))),
                                     text_box("Price", str(price), 50, rect((0, 0), (1, 1), (30, 0), (-60, 0)),
                                              bold=True)], oid=f"buySkin{n}"))
    if n == 12:
        # The achievement skin cannot be bought: its cover blocks the choose button until "LastSkin" is 1.
        children.append({"id": "lastBtn", "name": "LastBtn",
                         "components": [at((0, 210), (280, 96)),
                                        {"type": "Image", "picture": "art/button.svg", "color": [0.16, 0.13, 0.3, 1]}],
                         "children": [text_box("Label", "Achievement", 38, rect((0, 0), (1, 1)),
                                               localised=("Achievement", "Достижение"))]})
    return {"name": f"Slot{n}", "components": [at((x, y), (CELL_W, CELL_H))], "children": children}


def description():
    """The chosen skin, large, with its name and description in the player's language."""
    names, descs = [], []
    for skin, (eng, ru, desc_eng, desc_ru) in enumerate(SKIN_TEXTS):
        names.append(text_box(f"SkinName{skin + 1}", eng, 64, rect((0, 0), (1, 0), (0, 0), (0, 90), (0.5, 0)),
                              oid=f"skinName{skin}", bold=True, align="left", localised=(eng, ru)))
        # Texts do not wrap by themselves.
        desc_eng, desc_ru = (textwrap.fill(d, DESCRIPTION_LINE) for d in (desc_eng, desc_ru))
        descs.append(text_box(f"SkinDescription{skin + 1}", desc_eng, 40,
                              rect((0, 0), (1, 1), (0, 50), (0, -100), (0.5, 0.5)),
                              oid=f"skinDesc{skin}", align="left", localised=(desc_eng, desc_ru)))
    return {"name": "Description",
            "components": [at((0, 180), (1020, 340)),
                           {"type": "Image", "picture": "art/panel.svg", "raycastTarget": False},
                           {"type": "Description", "Skin": "#skinShop/SkinShopSelector",
                            "Names": [f"#skinName{i}" for i in range(12)],
                            "Descs": [f"#skinDesc{i}" for i in range(12)]}],
            "children": [
                picture("Worn", whole(0), rect((0, 0.5), (0, 0.5), (30, 0), (280, 280), (0, 0.5)), oid="wornSkin",
                        extra=[{"type": "PLaySkin", "spriteRenderer": "#wornSkin/Image",
                                "sprites": [whole(i) for i in range(12)]}]),
                {"name": "Words", "components": [rect((0, 0), (1, 1), (170, 0), (-380, -60))],
                 "children": names + descs}]}


def skin_shop(store_panel):
    """The shop panel, hidden until "SkinsButton" shows it; store_panel is "#id" of the store panel."""
    purchase = {
        "type": "SkinShopPurchase", "InApp": store_panel,
        "btnBuys": [f"#buySkin{n}" for n in range(2, 12)] + ["#lastBtn"],
        "skinGrey": [f"#skinPic{n}/Image" for n in range(2, 13)],
        "isGrey": [f"isGray_{n - 1}" for n in range(2, 13)],
        "isPurchasedSkin": [f"isPurchasedSkin_{n}" for n in range(2, 13)],
        "skinPrices": [price for price, _ in PRICES] + [0],
    }
    selector = {"type": "SkinShopSelector", "LastBtn": "#lastBtn"}
    for n in range(1, 13):
        selector[f"txtSelector_{n}"] = f"#selectLabel{n}/Text"
    return {"id": "skinShop", "name": "SkinShop", "active": False,
            "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.04, 0.05, 0.16, 1]},
                           {"type": "ObjectSwitch"}, selector, purchase],
            "children": [
                {"name": "Reference", "components": [at((0, 0), (1080, 1920), (0.5, 0.5), (0.5, 0.5))],
                 "children": [
                     shop_button("ShopBackButton", at((40, 40), (220, 110), (0, 0), (0, 0)), [0.35, 0.45, 0.9, 1],
                                 [call("#skinShop/ObjectSwitch", "Hide")],
                                 [text_box("Label", "Back", 52, rect((0, 0), (1, 1)), bold=True,
                                           localised=("Back", "Назад"))]),
                     text_box("Title", "Skins", 80, at((0, 50), (360, 100)), bold=True, localised=("Skins", "Скины")),
                     balance("Coins", "art/pieces/coin.svg", 30, "MoneyText"),
                     balance("Crystals", "art/pieces/crystal.svg", 105, "CrystallText"),
                     description(),
                 ] + [slot(n) for n in range(1, 13)]}]}
