"""The rewards of scene 0: the achievements button with its badge, the achievements screen, the
timed gift with its countdown, the notification switch, and the +3 crystals ad of the store panel."""
from . import store
from .blocks import (BLUE, GOLD, GREEN, GREY, PURPLE, SOFT, VIOLET, at, back_key, button, call, card, code_words, fill, hide, image, obj,
                     panel, rect, show, text)

PANEL = "achPanel"
MANAGER = "#achManager/AchievmentManager"
POPUPS = "#achRewards/RewardsContainer"
SKIN_ENTRY = 24  # its reward also unlocks the last skin

# Per entry, in the order of the game's table: name and description in both languages, crystals.
ACHIEVEMENTS = [
    ("Pocket Money", "Карманные деньги", "Collect 5000 coins in all", "Собери 5000 монет", 5),
    ("Piggy Bank", "Копилка", "Collect 10000 coins in all", "Собери 10000 монет", 10),
    ("Treasure Hunter", "Кладоискатель", "Collect 20000 coins in all", "Собери 20000 монет", 20),
    ("Home Planet", "Родная планета", "Complete the Earth stage", "Пройди Землю", 5),
    ("Red Dust", "Красная пыль", "Complete the Mars stage", "Пройди Марс", 5),
    ("Moonwalker", "Лунная походка", "Complete the Moon stage", "Пройди Луну", 10),
    ("Violet Skies", "Фиолетовое небо", "Complete the violet planet", "Пройди фиолетовую планету", 10),
    ("Sand Runner", "Бегущий по пескам", "Complete the desert planet", "Пройди пустынную планету", 15),
    ("New Look", "Новый образ", "Buy 3 skins", "Купи 3 скина", 5),
    ("Wardrobe", "Гардероб", "Buy 5 skins", "Купи 5 скинов", 10),
    ("Fashion Star", "Звезда моды", "Buy 10 skins", "Купи 10 скинов", 20),
    ("Gift Lover", "Любитель подарков", "Open the gift 5 times", "Открой подарок 5 раз", 5),
    ("Gift Collector", "Собиратель подарков", "Open the gift 10 times", "Открой подарок 10 раз", 10),
    ("Shiny", "Блестяшка", "Collect 30 crystals in runs", "Собери 30 кристаллов в забегах", 5),
    ("Crystal Cave", "Кристальная пещера", "Collect 80 crystals in runs", "Собери 80 кристаллов в забегах", 10),
    ("Double Up", "Вдвойне", "Double your coins 3 times", "Удвой монеты 3 раза", 5),
    ("Jackpot", "Джекпот", "Double your coins 7 times", "Удвой монеты 7 раз", 10),
    ("Second Wind", "Второе дыхание", "Come back to life 3 times", "Вернись к жизни 3 раза", 5),
    ("Unstoppable", "Неудержимый", "Come back to life 7 times", "Вернись к жизни 7 раз", 10),
    ("Hopper", "Прыгун", "Jump 1000 times", "Прыгни 1000 раз", 5),
    ("Kangaroo", "Кенгуру", "Jump 5000 times", "Прыгни 5000 раз", 15),
    ("Far Away", "Далеко-далеко", "Pass 50 pieces of the endless run", "Пройди 50 участков бесконечного забега", 15),
    ("High Flyer", "Высокий полёт", "Score 3000 points", "Набери 3000 очков", 10),
    ("Legend", "Легенда", "Score 5000 points", "Набери 5000 очков", 20),
    ("Master of Orbits", "Повелитель орбит", "Complete every other achievement, win a skin",
     "Получи все остальные достижения и скин", 50),
]
ENTRY_H = 190
ENTRY_GAP = 16


def achievements_button(scene):
    """The row's trophy button; its badge says a reward waits, judged by the badge itself."""
    def make(box):
        b = button("AchievementsButton", box, GOLD, [show(PANEL)], picture="art/card.svg", children=[
            image("Icon", "art/icon_trophy.svg", at((0.5, 0), (0, 18), (120, 120))),
            text("Label", "AWARDS", "НАГРАДЫ", 34, rect((0, 1), (1, 1), (0, -14), (-12, 46), (0.5, 1)), bold=True),
            image("AchievementsBadge", "art/glow.svg", at((1, 0), (-6, 6), (64, 64), (1, 0)), color=[1, 0.3, 0.3, 1],
                  oid="achBadge", active=False, children=[
                      text("Mark", "!", None, 44, fill(), bold=True)]),
        ])
        b["components"].append({"type": "AchievmentCheker", "attention": "#achBadge"})
        return b
    scene.row.append(make)


def gift_button(scene):
    """The timed gift: 1000 coins, then three hours of countdown. The countdown is the button's first
    text; code writes it every frame ("Ready!" reads in Russian where the player chose that; the
    countdown's unit letters stay as they are)."""
    def make(box):
        return obj("GiftButton", [box, {"type": "Image", "picture": "art/card.svg", "color": GREEN},
                                  {"type": "Button", "onClick": [call("#gift/Reward", "Click")],
                                   "disabledColor": [0.5, 0.5, 0.55, 0.85]},
                                  {"type": "Reward", "msToWait": 3 * 3600 * 1000, "push": "#giftPush"}], [
            code_words(text("Timer", "Ready!", None, 32, rect((0, 1), (1, 1), (0, -14), (-12, 46), (0.5, 1)),
                            bold=True), [("Ready!", "Готово!")]),
            image("Icon", "art/icon_gift.svg", at((0.5, 0), (0, 18), (120, 120))),
        ], oid="gift")
    scene.row.append(make)
    scene.controllers.append(obj("GiftNotification", [{"type": "PushNotificationsComponent"}], oid="giftPush"))


def notification_switch(scene):
    """Bells in the corner: on (with its check mark while notifications are on) and off."""
    switch = "#notifSwitch/NotificationButton"

    def bell(name, icon, op, en, ru, mark=False):
        def make(box):
            kids = [image("Icon", icon, at((0.5, 0), (0, 12), (90, 90))),
                    text("Label", en, ru, 28, at((0.5, 1), (0, -8), (150, 36)), bold=True)]
            if mark:
                kids.append(image("NotifCheck", "art/icon_check.svg", at((1, 0), (-4, 4), (52, 52), (1, 0)),
                                  oid="notifMark", active=False))
            return button(name, box, BLUE, [call(switch, op)], picture="art/card.svg", children=kids)
        return make
    scene.corner += [bell("NotifOnButton", "art/icon_bell.svg", "OnNotif", "ON", "ВКЛ", mark=True),
                     bell("NotifOffButton", "art/icon_bell_off.svg", "OffNotif", "OFF", "ВЫКЛ")]
    scene.controllers.append(obj("NotificationSwitch", [{"type": "NotificationButton", "Push": "#giftPush",
                                                         "GalkaNotif": "#notifMark"}], oid="notifSwitch"))


def entry(i, title_en, title_ru, desc_en, desc_ru, crystals):
    on_take = [call(MANAGER, "TakeReward", crystals), call(MANAGER, "SetBool", i), call(POPUPS, "TakeReward", 0)]
    if i == SKIN_ENTRY:
        on_take.insert(0, call(MANAGER, "TakeYODA"))
    y = i * (ENTRY_H + ENTRY_GAP)
    return card(f"Entry{i}", rect((0, 0), (1, 0), (0, y), (0, ENTRY_H), (0.5, 0)), [
        text("Title", title_en, title_ru, 46, at((0, 0), (36, 26), (640, 64)), bold=True, align="left",
             oid=f"achTitle{i}"),
        text("Description", desc_en, desc_ru, 34, at((0, 0), (36, 100), (640, 60)), color=SOFT, align="left",
             oid=f"achDesc{i}"),
        text("Progress", "0%", None, 56, at((1, 0.5), (-40, 0), (220, 90), (1, 0.5)), bold=True, color=VIOLET,
             oid=f"achProgress{i}"),
        button(f"RewardButton{i}", at((1, 0.5), (-30, 0), (230, 120), (1, 0.5)), PURPLE, on_take,
               f"+{crystals}", None, label_size=52, oid=f"achReward{i}", active=False,
               children=[image("Crystal", "art/pieces/crystal.svg", at((0, 0.5), (14, 0), (56, 56), (0, 0.5)))]),
        text("Taken", "Taken", None, 50, at((1, 0.5), (-40, 0), (220, 90), (1, 0.5)), bold=True, color=GREEN,
             oid=f"achTaken{i}", active=False),
    ])


def achievements_panel(scene):
    entries = [entry(i, *a) for i, a in enumerate(ACHIEVEMENTS)]
    height = len(entries) * (ENTRY_H + ENTRY_GAP)
    content = obj("Entries", [rect((0, 0), (1, 0), (0, 0), (0, height), (0.5, 0))], entries, oid="achContent")
    view = obj("AchievementsList", [rect((0, 0), (1, 1), (0, 60), (-60, -300), (0.5, 0.5)),
                                    {"type": "Image", "color": [0, 0, 0, 0.001]},
                                    {"type": "ScrollView", "content": "#achContent", "horizontal": False}],
               [content])
    popup = panel("RewardPopup", "achPopup", [card("PopupCard", at((0.5, 0.5), (0, 0), (800, 480)), [
        image("Crystal", "art/pieces/crystal.svg", at((0.5, 0), (0, 50), (130, 130))),
        text("PopupText", "Reward taken!", "Награда получена!", 64, at((0.5, 0), (0, 200), (760, 90)), bold=True,
             color=GOLD),
        button("RewardPopupClose", at((0.5, 1), (0, -40), (360, 120)), GREEN, [call(POPUPS, "CloseRew", 0)],
               "OK", "ОК", label_size=56),
    ])])
    body = [
        text("AchievementsTitle", "ACHIEVEMENTS", "ДОСТИЖЕНИЯ", 84, at((0.5, 0), (0, 40), (800, 110)), bold=True,
             color=GOLD),
        back_key(button("AchievementsBackButton", at((0, 0), (30, 30), (130, 130)), GREY, [hide(PANEL)], "←", None,
                        label_size=64)),
        view,
    ]
    scene.overlays.append(panel("AchievementsPanel", PANEL, [
        card("AchievementsCard", at((0.5, 0.5), (0, 0), (1040, 1800)), body), popup]))
    details = [{"achievementTitle": a[0], "title": f"#achTitle{i}", "achDescription": f"#achDesc{i}", "id": i,
                "progress": f"#achProgress{i}", "progressGm": f"#achProgress{i}", "reward": f"#achReward{i}",
                "iconOfReward": f"#achTaken{i}"} for i, a in enumerate(ACHIEVEMENTS)]
    scene.controllers += [
        obj("Achievements", [{"type": "AchievmentManager", "details": details}], oid="achManager"),
        obj("AchievementRewards", [{"type": "SoundSource", "volume": 0.8},
                                   {"type": "RewardsContainer", "rewards": ["#achPopup"], "myFx": "#achRewards",
                                    "RewFx": "sfx/complete.ogg"}], oid="achRewards"),
    ]


def store_ad(scene):
    """A rewarded ad for 3 crystals, at the foot of the store's card; greyed out until an ad has loaded."""
    for layer in scene.overlays:
        if layer.get("id") != store.PANEL:
            continue
        store_card = next(c for c in layer["children"] if c["name"] == "StoreCard")
        store_card["children"].append(button(
            "CrystalAdButton", at((0.5, 1), (0, -50), (660, 130)), [0.3, 0.7, 0.95, 1],
            [call("#crystalAd/RewAd", "ShowAd")], "+3 crystals: watch ad", "+3 кристалла за рекламу",
            label_size=46, oid="crystalAd", interactable=False))
        store_card["children"][-1]["components"].append({"type": "RewAd"})
    scene.controllers.append(obj("AdStart", [{"type": "AdInitialize"}]))
