"""Scene 1, the planet selection: a swipe carousel of the five planets and the endless run, the
text of the centred one under it, the planets for sale, the way back and the reset."""
from . import backdrop
from .blocks import (BLUE, GOLD, GREEN, GREY, RED, SOFT, at, back_key, balances, button, call, card, closing, deep,
                     image, obj, opening, panel, priced, rect, show_notice, text)

LOAD = "#planets/SceneLoadManager"
NAV = "#menu/MenuScript"
PAGE = 640           # carousel page width; the view shows the centred page and the edges of its neighbours
CAROUSEL_TOP = 330
CAROUSEL_HEIGHT = 820

# key, scene, name, one line about it, price (None: opens by progress only). A text that joins them
# ("EARTH" and its line, "Finish Earth to open Mars") is translated whole: word order and cases
# differ between languages.
PLANETS = [
    ("Earth", 3, "EARTH", "Where every hop begins", None),
    ("Mars", 4, "MARS", "Red dust and steep cliffs", 1000),
    ("Moon", 5, "MOON", "Craters and two comets", 3000),
    ("Viol", 6, "VIOLET", "A world of purple crystal", 5000),
    ("Desert", 7, "DESERT", "Hot sand, the last stage", 10000),
]
ART = {"Earth": "earth", "Mars": "mars", "Moon": "moon", "Viol": "viol", "Desert": "desert"}


def sky(scene):
    scene.world += backdrop.sky(planet="endless", planet_y=-14, planet_size=10, hero=False)


def header(scene):
    scene.ui += [
        back_key(button("BackButton", at((0, 0), (40, 40), (150, 150)), BLUE, [call(NAV, "Menu")],
                        picture="art/card.svg",
                        children=[image("Icon", "art/icon_back.svg", at((0.5, 0.5), (0, 0), (90, 90)))])),
        text("StagesTitle", "PLANETS", 96, at((0.5, 0), (0, 55), (640, 120)), bold=True),
    ] + balances(y=210, x=-160, anchor=(0.5, 0))


def page(i, key, scene_index, en, price):
    """One carousel page: the planet (locked and open pictures after Earth), how it opens, PLAY."""
    art = ART[key]
    kids = []
    if i == 0:
        kids.append(image("Picture", f"art/planet_{art}.svg", at((0.5, 0), (0, 80), (400, 400))))
    else:
        prev_en = PLANETS[i - 1][2].title()
        kids += [
            image("Locked", f"art/planet_{art}.svg", at((0.5, 0), (0, 80), (400, 400)), color=[0.3, 0.32, 0.45, 1],
                  oid=f"lock{key}", children=[image("Lock", "art/lock.svg", at((0.5, 0.5), (0, 0), (140, 140)))]),
            image("Open", f"art/planet_{art}.svg", at((0.5, 0), (0, 80), (400, 400)), oid=f"open{key}",
                  active=False),
            text("Guide", f"Finish {prev_en} to open {en.title()}", 36, at((0.5, 0), (0, 490), (620, 56)), color=SOFT, oid=f"guide{key}"),
        ]
    kids.append(button(f"Play{key}", at((0.5, 1), (0, -120), (400, 130)), GREEN,
                       [call(LOAD, "LoadTo", scene_index)], "PLAY", label_size=58,
                       oid=f"play{key}", interactable=i == 0))
    return obj(f"Page{key}", [at((0.5, 0.5), ((i - 2.5) * PAGE, 0), (PAGE, CAROUSEL_HEIGHT))], kids)


def endless_page():
    return obj("PageEndless", [at((0.5, 0.5), (2.5 * PAGE, 0), (PAGE, CAROUSEL_HEIGHT))], [
        image("Picture", "art/planet_endless.svg", at((0.5, 0), (0, 80), (400, 400))),
        text("Guide", "Pieces of every planet you finished", 36,
             at((0.5, 0), (0, 490), (620, 56)), color=SOFT),
        button("PlayEndless", at((0.5, 1), (0, -120), (400, 130)), BLUE,
               [call(NAV, "OnFadeComplete")], "PLAY", label_size=58),
    ])


def carousel(scene):
    pages = [page(i, *p[:3], p[4]) for i, p in enumerate(PLANETS)] + [endless_page()]
    # As wide as the view plus five pages, from the view's left edge: scroll 0 centres Earth, 1 the
    # last page, and each page lies a fifth further on.
    content = obj("Pages", [rect((0, 0), (1, 1), (0, 0), (5 * PAGE, 0), (0, 0.5)),
                            {"type": "SwipeMenu", "scrollbar": "#planetBar", "interval": 2}], pages, oid="pages")
    view = obj("PlanetCarousel", [rect((0, 0), (1, 0), (0, CAROUSEL_TOP), (0, CAROUSEL_HEIGHT), (0.5, 0)),
                                  {"type": "ScrollView", "content": "#pages", "vertical": False, "inertia": False,
                                   "horizontalScrollbar": "#planetBar", "focusable": True,
                                   "onStep": [call("#pages/SwipeMenu", "Page")],
                                   "onSubmit": [call("#pages/SwipeMenu", "Submit")]}], [content])
    names = [text(f"About{p[0]}", f"{p[2]}\n{p[3]}", 50,
                  at((0.5, 0), (0, CAROUSEL_TOP + CAROUSEL_HEIGHT + 10), (1000, 150)), oid=f"about{p[0]}",
                  active=i == 0) for i, p in enumerate(PLANETS)]
    names.append(text("AboutEndless", "ENDLESS\nNo end, only the best score",
                      50, at((0.5, 0), (0, CAROUSEL_TOP + CAROUSEL_HEIGHT + 10), (1000, 150)), oid="aboutEndless",
                      active=False))
    bar = obj("PlanetScrollBar", [at((0.5, 0), (0, CAROUSEL_TOP + CAROUSEL_HEIGHT + 175), (560, 20)),
                                  {"type": "Image", "color": [1, 1, 1, 0.15]},
                                  {"type": "ScrollBar", "size": 0.2, "handle": "#planetHandle"}],
              [obj("Handle", [rect((0, 0), (0.2, 1)), {"type": "Image", "color": [1, 1, 1, 0.8],
                                                       "raycastTarget": False}], oid="planetHandle")],
              oid="planetBar")
    scene.ui += [view] + names + [bar]
    scene.controllers.append(obj("PlanetTexts", [{"type": "StageMenuTexts", "SkinID": "#pages/SwipeMenu",
                                                  "Texts": [f"#about{p[0]}" for p in PLANETS] + ["#aboutEndless"]}]))


def shelf(scene):
    """The planets for sale. Each buy button covers the planet's own way in (Enter...), which
    shows once the purchase hides the buy button."""
    top = CAROUSEL_TOP + CAROUSEL_HEIGHT + 230
    chips = []
    for i, (key, scene_index, en, _, price) in enumerate(PLANETS[1:]):
        x = (i - 1.5) * 250
        box = at((0.5, 0), (x, top + 70), (230, 190))
        chips.append(button(f"Enter{key}", box, deep(GREEN), [call(LOAD, "LoadTo", scene_index)], picture="art/card.svg",
                            children=[text("Name", en, 36, at((0.5, 0), (0, 22), (220, 50)), bold=True),
                                      text("Go", "PLAY ▶", 38, at((0.5, 1), (0, -26), (220, 56)),
                                           bold=True)]))
        # Too few coins: greyed out, and a tap opens the store with the line that says so.
        buy = button(f"Buy{key}", box, deep([0.85, 0.62, 0.15, 1]), [call(LOAD, "OnClick", i + 1)],
                     picture="art/card.svg", oid=f"buy{key}",
                     children=[text("Name", en, 36, at((0.5, 0), (0, 22), (220, 50)), bold=True),
                               image("Coin", "art/pieces/coin.svg", at((0.5, 1), (-62, -26), (56, 56))),
                               text("Price", str(price), 42, at((0.5, 1), (40, -26), (130, 56)),
                                    bold=True, plain=True)])
        chips.append(priced(buy, price, "coins", [call(LOAD, "OnClick", i + 1), show_notice("noCoins")]))
    scene.ui += [text("ShelfTitle", "OPEN A PLANET WITH COINS", 42,
                      at((0.5, 0), (0, top), (1000, 60)), color=SOFT)] + chips


def footer(scene):
    scene.ui += [
        button("ResetButton", at((0, 1), (40, -40), (360, 110)), GREY, opening("resetPanel"), "RESET",
               label_size=44),
        button("StoreButton", at((1, 1), (-40, -40), (360, 110)), [0.6, 0.4, 1, 1], opening("inAppPanel"), "STORE", label_size=44),
    ]


def reset_panel(scene):
    # Reset wipes everything; the screen then starts afresh so that every picture and lock is right.
    scene.overlays.append(panel("ResetPanel", "resetPanel", [card("ResetCard", at((0.5, 0.5), (0, 0), (940, 640)), [
        text("ResetTitle", "START OVER?", 76, at((0.5, 0), (0, 50), (860, 100)), bold=True,
             color=GOLD),
        text("ResetText", "Progress, coins, crystals, skins\nand settings are all erased.", 44,
             at((0.5, 0), (0, 170), (880, 150))),
        button("ResetConfirmButton", at((0.5, 1), (-215, -50), (400, 140)), RED,
               [call(LOAD, "Reset"), *closing("resetPanel"), call(NAV, "Stages")], "ERASE", label_size=54),
        back_key(button("ResetCancelButton", at((0.5, 1), (215, -50), (400, 140)), BLUE, closing("resetPanel"),
                        "KEEP", label_size=54)),
    ])]))


def controllers(scene):
    later = PLANETS[1:]
    scene.controllers += [
        obj("Navigation", [{"type": "MenuScript"}], oid="menu"),
        obj("Planets", [{
            "type": "SceneLoadManager",
            "levelButtons": [f"#play{p[0]}/Button" for p in PLANETS],
            "lockPlanets": [f"#lock{p[0]}" for p in later],
            "openPlanets": [f"#open{p[0]}" for p in later],
            "guideText": [f"#guide{p[0]}" for p in later],
            # Entry `index` is hidden by a purchase of planet `index` (1 to 4), the first
            # entries by the stored purchase on later visits: Mars stands at 0 and 1.
            "openBtn": ["#buyMars"] + [f"#buy{p[0]}" for p in later],
            "inApp": "#inAppPanel"}], oid="planets"),
    ]
