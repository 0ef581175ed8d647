"""The rewards of scene 0: the achievements button with its badge, the achievements screen, the
timed gift with its countdown, the notification switch, and the +3 crystals ad of the store panel."""
from . import store
from .blocks import (BLUE, GOLD, GREEN, GREY, PURPLE, SOFT, VIOLET, at, back_key, button, call, card, closing,
                     code_words, deep, fill, image, obj, opening, panel, rect, row_button, row_icon, row_label, text)

PANEL = "achPanel"
MANAGER = "#achManager/AchievmentManager"
POPUPS = "#achRewards/RewardsContainer"
SKIN_ENTRY = 24  # its reward also unlocks the last skin

# Per entry, in the order of the game's table: name, description, crystals.
ACHIEVEMENTS = [
    ("Pocket Money", "Collect 5000 coins in all", 5),
    ("Piggy Bank", "Collect 10000 coins in all", 10),
    ("Treasure Hunter", "Collect 20000 coins in all", 20),
    ("Home Planet", "Complete the Earth stage", 5),
    ("Red Dust", "Complete the Mars stage", 5),
    ("Moonwalker", "Complete the Moon stage", 10),
    ("Violet Skies", "Complete the violet planet", 10),
    ("Sand Runner", "Complete the desert planet", 15),
    ("New Look", "Buy 3 skins", 5),
    ("Wardrobe", "Buy 5 skins", 10),
    ("Fashion Star", "Buy 10 skins", 20),
    ("Gift Lover", "Open the gift 5 times", 5),
    ("Gift Collector", "Open the gift 10 times", 10),
    ("Shiny", "Collect 30 crystals in runs", 5),
    ("Crystal Cave", "Collect 80 crystals in runs", 10),
    ("Double Up", "Double your coins 3 times", 5),
    ("Jackpot", "Double your coins 7 times", 10),
    ("Second Wind", "Come back to life 3 times", 5),
    ("Unstoppable", "Come back to life 7 times", 10),
    ("Hopper", "Jump 1000 times", 5),
    ("Kangaroo", "Jump 5000 times", 15),
    ("Far Away", "Pass 50 pieces of the endless run", 15),
    ("High Flyer", "Score 3000 points", 10),
    ("Legend", "Score 5000 points", 20),
    ("Master of Orbits", "Complete every other achievement, win a skin", 50),
]
ENTRY_H = 190
ENTRY_GAP = 16


def achievements_button(scene):
    """The row's trophy button; its badge says a reward waits, judged by the badge itself."""
    def make(box):
        badge = image("AchievementsBadge", "art/glow.svg", at((1, 0), (-6, 6), (64, 64), (1, 0)),
                      color=[1, 0.3, 0.3, 1], oid="achBadge", active=False,
                      children=[text("Mark", "!", 44, fill(), bold=True, plain=True)])
        return row_button("AchievementsButton", box, GOLD, opening(PANEL),
                          [row_icon("art/icon_trophy.svg"), row_label("AWARDS"), badge],
                          extra=[{"type": "AchievmentCheker", "attention": "#achBadge"}])
    scene.row.append(make)


def gift_button(scene):
    """The timed gift: 1000 coins, then three hours of countdown. The countdown is the button's first
    text; code writes it every frame, its units in the player's language (scenes/texts.json), and
    "Ready!" reads in Russian where the player chose that."""
    def make(box):
        timer = code_words(row_label("Ready!", name="Timer", size=32, plain=True), ["Ready!"])
        # The gift says what it gave, with a sound: the pop-up over the menu.
        return row_button("GiftButton", box, GREEN, [call("#gift/Reward", "Click")] + opening_quietly("giftPopup"),
                          [timer, row_icon("art/icon_gift.svg")], oid="gift",
                          extra=[{"type": "Reward", "msToWait": 3 * 3600 * 1000, "push": "#giftPush"}])
    scene.row.append(make)
    popup = panel("GiftPopup", "giftPopup", [card("GiftCard", at((0.5, 0.5), (0, 0), (760, 520)), [
        text("GiftTitle", "YOUR GIFT", 70, at((0.5, 0), (0, 40), (700, 90)), bold=True, color=GOLD),
        image("Coin", "art/pieces/coin.svg", at((0.5, 0), (-150, 170), (120, 120))),
        text("GiftAmount", "+1000", 96, at((0.5, 0), (70, 170), (300, 120)), bold=True, color=GOLD, plain=True),
        button("GiftPopupClose", at((0.5, 1), (0, -40), (360, 120)), GREEN, closing("giftPopup"), "OK",
               label_size=56),
    ])])
    popup["components"].append({"type": "SoundSource", "clip": "sfx/coin.ogg", "playOnShow": True})
    scene.overlays.append(popup)
    scene.controllers.append(obj("GiftNotification", [{"type": "PushNotificationsComponent"}], oid="giftPush"))


def opening_quietly(oid):
    """Shows a panel that plays its own sound."""
    return [call(f"#{oid}/ObjectSwitch", "Show")]


def notification_switch(scene):
    """Bells in the corner: on (with its check mark while notifications are on) and off."""
    switch = "#notifSwitch/NotificationButton"

    def bell(name, icon, op, en, mark=False):
        def make(box):
            kids = [image("Icon", icon, at((0.5, 0), (-16, 14), (80, 80))),
                    text("Label", en, 28, at((0.5, 1), (0, -8), (150, 36)), bold=True)]
            # Each side carries the mark while it is the one in force.
            kids.append(image("NotifCheck", "art/icon_check.svg", at((1, 0), (-4, 6), (44, 44), (1, 0)),
                              oid="notifMark" if mark else "notifOffMark", active=False))
            return button(name, box, deep(BLUE), [call(switch, op)], picture="art/card.svg", children=kids)
        return make
    scene.corner += [bell("NotifOnButton", "art/icon_bell.svg", "OnNotif", "ON", mark=True),
                     bell("NotifOffButton", "art/icon_bell_off.svg", "OffNotif", "OFF")]
    scene.controllers.append(obj("NotificationSwitch", [{"type": "NotificationButton", "Push": "#giftPush",
                                                         "GalkaNotif": "#notifMark", "offMark": "#notifOffMark"}], oid="notifSwitch"))


# The crystal rewards there are; each has its pop-up, which says how many were taken.
AMOUNTS = sorted({a[2] for a in ACHIEVEMENTS})


def entry(i, title_en, desc_en, crystals):
    on_take = [call(MANAGER, "TakeReward", crystals), call(MANAGER, "SetBool", i),
               call(POPUPS, "TakeReward", AMOUNTS.index(crystals))]
    if i == SKIN_ENTRY:
        on_take.insert(0, call(MANAGER, "TakeYODA"))
    y = i * (ENTRY_H + ENTRY_GAP)
    # Its icon, its words, and on the right what it pays, with the progress towards it (a bar and
    # its percentage, hidden once reached, when the reward button takes its place).
    progress = obj("ProgressShown", [at((1, 0.5), (-30, 0), (300, 140), (1, 0.5))], [
        text("Progress", "0%", 48, at((0, 0), (0, 4), (140, 64)), bold=True, color=VIOLET, align="left",
             oid=f"achProgress{i}", plain=True),
        image("RewardCrystal", "art/pieces/crystal.svg", at((1, 0), (-100, 10), (44, 54), (1, 0))),
        text("RewardAmount", f"+{crystals}", 44, at((1, 0), (0, 8), (96, 60), (1, 0)), bold=True, color=VIOLET,
             align="right", plain=True),
        image("ProgressBack", None, at((0, 1), (0, -18), (300, 30), (0, 1)), color=[1, 1, 1, 0.15], children=[
            image("ProgressFill", None, fill(), color=[0.55, 0.85, 1, 1])]),
    ], oid=f"achBar{i}")
    progress["children"][3]["children"][0]["components"][1].update({"fillMethod": "horizontal", "fillAmount": 0})
    return card(f"Entry{i}", rect((0, 0), (1, 0), (0, y), (0, ENTRY_H), (0.5, 0)), [
        image("Icon", "art/icon_trophy.svg", at((0, 0.5), (26, 0), (96, 96), (0, 0.5))),
        text("Title", title_en, 46, at((0, 0), (140, 26), (480, 64)), bold=True, align="left",
             oid=f"achTitle{i}"),
        text("Description", desc_en, 34, at((0, 0), (140, 100), (480, 60)), color=SOFT, align="left",
             oid=f"achDesc{i}"),
        progress,
        button(f"RewardButton{i}", at((1, 0.5), (-30, 0), (230, 120), (1, 0.5)), PURPLE, on_take,
               f"+{crystals}", label_size=52, oid=f"achReward{i}", active=False,
               children=[image("Crystal", "art/pieces/crystal.svg", at((0, 0.5), (14, 0), (56, 56), (0, 0.5)))], plain=True),
        text("Taken", "Taken", 50, at((1, 0.5), (-40, 0), (220, 90), (1, 0.5)), bold=True, color=GREEN,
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
    def popup(k, amount):
        return panel("RewardPopup" if k == 0 else f"RewardPopup{k}", "achPopup" if k == 0 else f"achPopup{k}", [
            card("PopupCard", at((0.5, 0.5), (0, 0), (800, 480)), [
                text("PopupText", "Reward taken!", 64, at((0.5, 0), (0, 40), (760, 90)), bold=True, color=GOLD),
                image("Crystal", "art/pieces/crystal.svg", at((0.5, 0), (-120, 160), (110, 110))),
                text("PopupAmount", f"+{amount}", 90, at((0.5, 0), (70, 160), (240, 110)), bold=True, color=VIOLET,
                     plain=True),
                button("RewardPopupClose", at((0.5, 1), (0, -40), (360, 120)), GREEN,
                       [call(POPUPS, "CloseRew", k)], "OK", label_size=56)])])
    body = [
        text("AchievementsTitle", "ACHIEVEMENTS", 84, at((0.5, 0), (0, 40), (680, 110)), bold=True,
             color=GOLD),
        back_key(button("AchievementsBackButton", at((0, 0), (30, 30), (130, 130)), GREY, closing(PANEL), "←",
                        label_size=64, plain=True)),
        view,
    ]
    scene.overlays.append(panel("AchievementsPanel", PANEL, [
        card("AchievementsCard", at((0.5, 0.5), (0, 0), (1040, 1800)), body),
        *[popup(k, amount) for k, amount in enumerate(AMOUNTS)]]))
    details = [{"achievementTitle": a[0], "title": f"#achTitle{i}", "achDescription": f"#achDesc{i}", "id": i,
                "progress": f"#achProgress{i}", "progressGm": f"#achBar{i}", "reward": f"#achReward{i}",
                "iconOfReward": f"#achTaken{i}"} for i, a in enumerate(ACHIEVEMENTS)]
    scene.controllers += [
        obj("Achievements", [{"type": "AchievmentManager", "details": details}], oid="achManager"),
        obj("AchievementRewards", [{"type": "SoundSource", "volume": 0.8},
                                   {"type": "RewardsContainer",
                                    "rewards": ["#achPopup"] + [f"#achPopup{k}" for k in range(1, len(AMOUNTS))],
                                    "myFx": "#achRewards", "RewFx": "sfx/complete.ogg"}], oid="achRewards"),
    ]


def store_ad(scene):
    """A rewarded ad for 3 crystals, at the foot of the store's card; greyed out until an ad has loaded."""
    for layer in scene.overlays:
        if layer.get("id") != store.PANEL:
            continue
        store_card = next(c for c in layer["children"] if c["name"] == "StoreCard")
        store_card["children"].append(button(
            "CrystalAdButton", at((0.5, 1), (0, -50), (660, 130)), [0.3, 0.7, 0.95, 1],
            [call("#crystalAd/RewAd", "ShowAd")], "+3 crystals: watch ad",
            label_size=46, oid="crystalAd", interactable=False))
        store_card["children"][-1]["components"].append({"type": "RewAd"})
    scene.controllers.append(obj("AdStart", [{"type": "AdInitialize"}]))
