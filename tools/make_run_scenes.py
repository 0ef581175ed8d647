#!/usr/bin/python3
"""Writes the six run scenes (endless and the five stages) and the planet pictures.

Every run scene has the same bones: the turning planet with its piece containers, the character,
comets, the start countdown, the run display, the pause panel, the game-over panel with the revive
offer and its final page and, in a stage, the progress bar and the stage-complete panel. What
differs per planet (colours, pieces, comets) is the table below, so the scenes stay alike by
construction instead of by copying. The controls are the menus' blocks (tools/menu_scenes/blocks.py)
and every text is named by its English, its wordings coming from lang/*.po.

    tools/make_run_scenes.py            # from the repository root (tools/make_scenes.py runs it too)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_skins  # noqa: E402
import scene_json  # noqa: E402
from menu_scenes.blocks import (BLUE, GOLD, GREEN, GREY, PURPLE, SOFT, at, button, call, closing, fill,  # noqa: E402
                                notice, opening, priced, rect, show_notice, text)
from menu_scenes.settings import audio_object, open_settings, settings_panel  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FACE, BODY = 0, 1  # in make_skins.picture_paths

# index, file, planet key, shown name, planet colours (sea, land, rim), comets, pieces key
STAGES = [
    (3, "earth", "EARTH", ("#5fb8ff", "#1b4f9c", "#4caf50", "#0d2b5a"), 1),
    (4, "mars", "MARS", ("#ff8a65", "#a1391b", "#c75b39", "#4e1a0c"), 1),
    (5, "moon", "MOON", ("#c8c8c8", "#4a4a4a", "#777777", "#2e2e2e"), 2),
    (6, "viol", "VIOLET", ("#ce93d8", "#5e1f78", "#9c4dcc", "#2a0b3a"), 2),
    (7, "desert", "DESERT", ("#f0c36a", "#6e4710", "#9c6c22", "#3d2606"), 2),
]
ENDLESS = (2, "endless", "ENDLESS", ("#80deea", "#124a52", "#2f8f86", "#0b3038"), 2)
REGULAR_PIECES = 10  # per stage; the last one shown is limited[0] = 9
ENDLESS_PIECES = 100

NAV = "#menu/MenuScript"
# Canvas units at the top of a run screen that hold the score, the balances, the pause button and
# the progress bar: the comet warnings stay below it.
HUD_BAND = 300
# Where the character stands, with the finish flag beside it and the death burst on it, in the
# reference canvas (the world is framed the same way at any window size): a panel's words and
# buttons go above or below this band, from the canvas's middle (y 960).
WORLD_TOP, WORLD_BOTTOM = 580, 910
AD = [0.3, 0.7, 0.95, 1]    # a button that shows a rewarded ad
LILAC = [0.75, 0.6, 1, 1]   # the round's crystals


def centred(pos, box, anchor=(0.5, 0), pivot=(0.5, 0)):
    """The run screens' rectangles: `box` whose pivot sits `pos` from one anchor point."""
    return at(anchor, pos, box, pivot)


def planet_svg(colours):
    sea, deep, land, rim = colours
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <radialGradient id="body" cx="40%" cy="35%" r="70%">
      <stop offset="0%" stop-color="{sea}"/>
      <stop offset="100%" stop-color="{deep}"/>
    </radialGradient>
  </defs>
  <circle cx="256" cy="256" r="254" fill="url(#body)"/>
  <path d="M120 140 C160 90 240 100 260 150 C280 200 220 230 180 220 C140 210 90 190 120 140 Z" fill="{land}"/>
  <path d="M300 300 C350 260 430 280 440 340 C450 400 380 430 340 410 C300 390 260 340 300 300 Z" fill="{land}"/>
  <path d="M90 320 C110 300 150 310 150 340 C150 370 110 380 95 360 Z" fill="{land}" opacity="0.8"/>
  <path d="M330 110 C360 95 400 110 395 140 C390 165 350 160 335 145 Z" fill="{land}" opacity="0.7"/>
  <circle cx="256" cy="256" r="250" fill="none" stroke="{rim}" stroke-width="8" opacity="0.6"/>
</svg>
"""


def character_piece(oid, name, piece, order):
    """One of the character's two pictures; both share one frame, so they sit at the same place."""
    return {"id": oid, "name": name, "components": [
        {"type": "SpriteRenderer", "picture": make_skins.picture_paths(make_skins.SKINS[0][0])[piece],
         "size": [0.9, 0.9], "sortingOrder": order}]}


def character_skin():
    """Dresses the two pieces in the chosen skin every frame."""
    skin = {"type": "changeSpriteScin"}
    for name, _ in make_skins.SKINS:
        face, body, _whole = make_skins.picture_paths(name)
        skin[name + "Face"] = face
        skin[name + "Body"] = body
    skin["srFace"] = "#playerFace/SpriteRenderer"
    skin["srBody"] = "#playerBody/SpriteRenderer"
    return skin


def world(key, colours, comets, stage):
    pieces_container = {"id": "regular", "name": "RegularPieces"}
    planet_children = [pieces_container]
    if stage:
        planet_children.append({"id": "finals", "name": "FinalPieces"})
    planet_children.append({"id": "emptyMap", "name": "EmptyMap", "active": False,
                            "template": "@pieces/empty_stage" if stage else "@pieces/empty_endless"})
    objects = [
        {"id": "camera", "name": "Main Camera", "position": [0, 2.9, -10],
         "components": [
             {"type": "Camera", "orthographicSize": 7.4, "minVisibleWidth": 10,
              "background": [0.04, 0.05, 0.16, 1]},
             {"type": "Animator",
              "parameters": [{"name": "shake", "kind": "trigger"}],
              "states": [
                  {"name": "Idle", "clip": {"duration": 1, "loop": True, "tracks": []}},
                  {"name": "Shake", "clip": {"duration": 0.3, "tracks": [
                      {"property": "position", "keys": [
                          {"t": 0, "value": [0, 0, 0]}, {"t": 0.05, "value": [0.15, 0.1, 0]},
                          {"t": 0.1, "value": [-0.15, -0.05, 0]}, {"t": 0.15, "value": [0.1, -0.1, 0]},
                          {"t": 0.2, "value": [-0.08, 0.08, 0]}, {"t": 0.3, "value": [0, 0, 0]}]}]}}],
              "transitions": [{"from": "any", "to": "Shake", "when": {"trigger": "shake"}},
                              {"from": "Shake", "to": "Idle"}]},
             {"type": "CameraShake", "camShake": "#camera/Animator"}]},
    ]
    # A few still stars and two slowly turning decorations behind the planet.
    stars = [(-4.5, 9.5, 0.35), (3.8, 8.7, 0.25), (-2.2, 7.4, 0.2), (4.6, 5.6, 0.3), (-5.0, 4.2, 0.22),
             (1.2, 10.2, 0.3), (-3.6, -2.5, 0.25), (4.2, -3.1, 0.2)]
    for i, (x, y, s) in enumerate(stars):
        objects.append({"name": f"Star{i}", "position": [x, y, 1],
                        "components": [{"type": "SpriteRenderer", "picture": "art/star.svg", "size": [s, s],
                                        "sortingOrder": -10}, {"type": "Star"}]})
    objects.append({"name": "Satellite", "position": [-4.2, 8.2, 1], "components": [
        {"type": "SpriteRenderer", "picture": "art/star.svg", "size": [0.6, 0.6], "color": [1, 0.9, 0.6, 1],
         "sortingOrder": -9}, {"type": "Bird", "rotate": [0, 40, 25]}]})
    objects.append({"id": "planet", "name": "Planet", "layer": "Ground",
                    "components": [{"type": "SpriteRenderer", "picture": f"art/planet_{key}.svg", "size": [8, 8],
                                    "sortingOrder": 0},
                                   {"type": "CircleCollider", "radius": 4},
                                   {"type": "PlanetRotate"}],
                    "children": planet_children})
    # Comets start over at x 16..20 and y 26..31, so they cross the character's column between 6 and
    # 15 units up, 1.07 to 2 s later: over the head of a standing character, a danger to one that
    # jumps at the wrong moment. Where one comes into view is known from where it starts, so the
    # screen edge shows a marker from then on, at least a second before it crosses (it flies at up
    # to 15 units a second). Crossing at ground level, a comet would force a jump at a moment the
    # pieces may forbid.
    for i in range(comets):
        objects.append({"id": f"comet{i}", "name": f"Comet{i}", "layer": "Hazard",
                        "position": [17 + 4 * i, 29 + 5 * i, 0],
                        "components": [
                            # Big enough to read on a phone, its trail pointing back the way it came;
                            # the head, at the picture's centre, is the part that hits.
                            {"type": "SpriteRenderer", "picture": "art/comet.svg", "size": [2.4, 2.4],
                             "sortingOrder": 8},
                            {"type": "CircleCollider", "radius": 0.25, "isTrigger": True},
                            {"type": "Damageable"},
                            {"type": "Comet", "otX1": 16, "otX2": 21, "otY1": 26, "otY2": 32,
                             "border1": -60, "border2": -12}]})
    # The squash and stretch only changes the looks: on the body it would scale the collider and
    # the ground test with it. The looks are two pictures, a body and a face, that wear the skin.
    looks = {"id": "playerLooks", "name": "Looks", "components": [
        character_skin(),
        {"type": "Animator",
         "parameters": [{"name": "isRunning"}, {"name": "isJumping"}],
         "states": [
             {"name": "Idle", "clip": {"duration": 1, "loop": True, "tracks": []}},
             {"name": "Run", "clip": {"duration": 0.4, "loop": True, "tracks": [
                 {"property": "scale", "keys": [{"t": 0, "value": [1, 1, 1]}, {"t": 0.2, "value": [1.06, 0.94, 1]},
                                                {"t": 0.4, "value": [1, 1, 1]}]}]}},
             {"name": "Jump", "clip": {"duration": 0.3, "tracks": [
                 {"property": "scale", "keys": [{"t": 0, "value": [0.9, 1.12, 1]},
                                                {"t": 0.3, "value": [1, 1, 1]}]}]}}],
         "transitions": [
             {"from": "Idle", "to": "Run", "when": {"bool": "isRunning", "equals": True}},
             {"from": "Run", "to": "Jump", "when": {"bool": "isJumping", "equals": True}},
             {"from": "Jump", "to": "Run", "when": {"bool": "isJumping", "equals": False}}]}],
        "children": [character_piece("playerBody", "Body", BODY, 10),
                     character_piece("playerFace", "Face", FACE, 11)]}
    objects.append({
        "id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 4.45, 0],
        "components": [
            {"type": "Body", "kind": "dynamic", "gravityScale": 3, "freezeX": True, "freezeRotation": True},
            {"type": "CircleCollider", "radius": 0.4},
            {"type": "PlayerMovement", "JumpForce": 11, "extraJumpsValue": 2, "checkRadius": 0.15,
             "JumpKey": "Space", "whatIsGround": ["Ground"], "groundCheck": "#feet", "gameOverUI": "#gameOver",
             "ui": "#runUi", "jump": "@jumpEffect", "gameOverParticle": "@deathBurst",
             "anim": "#playerLooks/Animator"}],
        "children": [{"id": "feet", "name": "Feet", "position": [0, -0.45, 0]}, looks]})
    return objects


def pausing(op, switch):
    """The panel's shared sound, the pause switched (PauseOn, PauseOff), then the panel."""
    sound, panel = switch
    return [sound, call(NAV, op), panel]


def hud(stage, comets):
    # The comet warnings first, under the run display; a death or a finished stage hides them with it.
    children = [comet_warnings(comets),
        # Between the balances and the pause button, at any width.
        text("ScoreText", "0", 130, centred((0, 50), (360, 150)), oid="scoreText", bold=True, plain=True),
        {"name": "Coins", "components": [rect((0, 0), (0, 0), (40, 40), (300, 90), (0, 0))], "children": [
            {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0), (80, 80), (0, 0.5)),
                                            {"type": "Image", "picture": "art/pieces/coin.svg"}]},
            {"id": "balanceCoins", "name": "Balance",
             "components": [rect((0, 0), (1, 1), (100, 0), (-100, 0), (0, 0.5)),
                            {"type": "Text", "text": "0", "fontSize": 64, "alignment": "left"},
                            {"type": "MoneyText"}]}]},
        {"name": "Crystals", "components": [rect((0, 0), (0, 0), (40, 140), (300, 90), (0, 0))], "children": [
            {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0), (80, 80), (0, 0.5)),
                                            {"type": "Image", "picture": "art/pieces/crystal.svg"}]},
            {"id": "balanceCrystals", "name": "Balance",
             "components": [rect((0, 0), (1, 1), (100, 0), (-100, 0), (0, 0.5)),
                            {"type": "Text", "text": "0", "fontSize": 64, "alignment": "left"},
                            {"type": "CrystallText"}]}]},
        button("PauseButton", centred((-40, 40), (150, 150), (1, 0), (1, 0)), BLUE,
               pausing("PauseOn", opening("pausePanel")), "II", label_size=64, plain=True, oid="pauseButton",
               extra=[{"type": "BackButton"}]),
        # Only a revive shows the run display again (a death hides it).
        {"name": "ReviveFx", "components": [{"type": "SoundSource", "clip": "sfx/revive.ogg",
                                             "playOnReshow": True}]},
    ]
    if stage:
        children.append({"id": "progress", "name": "Progress",
                         "components": [rect((0.5, 0), (0.5, 0), (0, 250), (640, 36), (0.5, 0)),
                                        {"type": "Image", "color": [1, 1, 1, 0.18]},
                                        {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 0,
                                         "wholeNumbers": True, "interactable": False, "fill": "#progressFill"},
                                        {"type": "ProgressBar"}],
                         "children": [{"id": "progressFill", "name": "Fill",
                                       "components": [fill(), {"type": "Image", "color": [0.4, 0.9, 0.5, 1],
                                                               "raycastTarget": False}]}]})
    return {"id": "runUi", "name": "RunUi", "components": [fill()], "children": children}


def comet_warnings(comets):
    """One marker per comet, placed at the screen edge where its comet will come into view."""
    warnings = []
    for i in range(comets):
        marker = {"id": f"warnMarker{i}", "name": "Marker", "active": False,
                  "components": [rect((0, 0), (0, 0), (0, 0), (150, 150)),
                                 {"type": "Image", "picture": "art/comet_warning.svg", "raycastTarget": False},
                                 {"type": "Animator", "states": [{"name": "Pulse", "clip": {
                                     "duration": 0.4, "loop": True, "tracks": [
                                         {"property": "scale", "keys": [
                                             {"t": 0, "value": [1, 1, 1]}, {"t": 0.2, "value": [1.18, 1.18, 1]},
                                             {"t": 0.4, "value": [1, 1, 1]}]}]}}]}]}
        warnings.append({"id": f"warn{i}", "name": f"CometWarning{i}",
                         "components": [fill(),
                                        {"type": "SoundSource", "clip": "sfx/warn.ogg", "volume": 0.7},
                                        {"type": "CometWarning", "comet": f"#comet{i}", "view": "#camera/Camera",
                                         "marker": f"#warnMarker{i}", "sound": f"#warn{i}/SoundSource",
                                         "clearTop": HUD_BAND}],
                         "children": [marker]})
    return {"name": "CometWarnings", "components": [fill()], "children": warnings}


def revive_flash():
    return {"id": "flash", "name": "ReviveFlash", "active": False,
            "components": [fill(), {"type": "Image", "color": [1, 1, 1, 0.7], "raycastTarget": False}]}


def countdown():
    def figure(oid, value, active):
        o = text(f"Count{value}", value, 360, centred((0, 0), (600, 420), (0.5, 0.42), (0.5, 0.5)), oid=oid,
                 bold=True, active=active, plain=True)
        tick = "sfx/tick_last.ogg" if value == "1" else "sfx/tick.ogg"
        o["components"].append({"type": "SoundSource", "clip": tick, "playOnShow": True})
        return o
    return {"id": "countdown", "name": "Countdown", "components": [fill(), {
        "type": "InvokeStart", "text3": "#count3", "text2": "#count2", "text1": "#count1"}],
            "children": [figure("count3", "3", False), figure("count2", "2", False), figure("count1", "1", False)]}


def mid(y, box):
    """A rectangle centred `y` canvas units below the screen's middle, where the world is framed."""
    return centred((0, y), box, (0.5, 0.5), (0.5, 0.5))


def above_world(top, box):
    """A rectangle whose top is `top` in the reference canvas, wholly above the world's band."""
    assert top + box[1] <= WORLD_TOP, (top, box)
    return mid(top + box[1] / 2 - 960, box)


def below_world(top, box):
    """A rectangle whose top is `top` in the reference canvas, wholly below the world's band."""
    assert top >= WORLD_BOTTOM, (top, box)
    return mid(top + box[1] / 2 - 960, box)


def beside(x, top, box):
    """`below_world`/`above_world` moved `x` to the side."""
    r = below_world(top, box) if top >= WORLD_BOTTOM else above_world(top, box)
    r["anchoredPosition"][0] = x
    return r


def counted(name, oid, currency, x, top, size=64):
    """A number the panel shows with the icon that says what it counts, side by side."""
    icon = "art/pieces/coin.svg" if currency == "coins" else "art/pieces/crystal.svg"
    colour = GOLD if currency == "coins" else LILAC
    return [{"name": name + "Icon", "components": [beside(x - 150, top + 5, (70, 70)),
                                                   {"type": "Image", "picture": icon, "raycastTarget": False}]},
            text(name, "0", size, beside(x + 20, top, (240, 80)), oid=oid, color=colour, plain=True)]


def pause_panel():
    return {"id": "pausePanel", "name": "PausePanel", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "ObjectSwitch"}],
            "children": [
                text("PausedTitle", "PAUSED", 110, above_world(330, (860, 140)), bold=True),
                # Time runs again after a short 3-2-1, so the character is not lost at once.
                button("ResumeButton", below_world(940, (620, 170)), GREEN,
                       pausing("PauseOff", closing("pausePanel")) + [call("#countdown/InvokeStart", "Resume")],
                       "RESUME"),
                button("SettingsButton", below_world(1130, (620, 170)), [0.55, 0.5, 0.85, 1], open_settings(),
                       "SETTINGS"),
                button("MenuButton", below_world(1320, (620, 170)), BLUE, [call(NAV, "Menu")], "MENU")]}


def game_over(index, stage):
    # A restart's countdown is the short one: the player has just seen the long one.
    restart = [call("#gameOver/Cooldown", "QuickRestart")] + (
        [call(NAV, "World", index)] if stage else [call("#gameOverScore/GameOverUi", "RestartLevel")])
    offer = {"id": "offerPage", "name": "RevivePage", "components": [fill()], "children": [
        text("ReviveTitle", "CONTINUE?", 100, above_world(120, (860, 130)), bold=True),
        {"id": "ring", "name": "ReviveRing",
         "components": [above_world(265, (300, 300)),
                        {"type": "Image", "picture": "art/ring.svg", "color": [1, 0.8, 0.3, 1], "fillMethod": "radial",
                         "fillAmount": 1,
                         "raycastTarget": False}]},
        # Fewer than 5 crystals: greyed out, and a tap says so over the ring.
        priced(button("ReviveButton", below_world(930, (620, 160)), PURPLE, [call("#reviveCtl/Revive", "RevivePlayer")],
                      "5 crystals"), 5, "crystals", [show_notice("reviveNotice")]),
        notice("ReviveNotice", "Not enough crystals", above_world(360, (800, 110)), "reviveNotice"),
        # The placement greys its button out until an ad has loaded (and for good when ads are off).
        button("AdReviveButton", below_world(1110, (620, 160)), AD, [call("#adRevive/LifeAd", "ShowAd")],
               "Watch ad", oid="adRevive", interactable=False, extra=[{"type": "LifeAd"}]),
        # Pressable at once; a tap elsewhere, Space, Return or the back key decline too, a moment later.
        button("NoThanksButton", below_world(1300, (480, 130)), GREY, [call("#gameOver/Cooldown", "Decline")],
               "No thanks", label_size=52)]}
    final_page = {"id": "finalPage", "name": "FinalPage", "active": False, "components": [fill()], "children": [
        text("GameOverTitle", "GAME OVER", 110, above_world(130, (860, 140)), bold=True),
        text("OverScore", "0", 150, above_world(300, (760, 170)), oid="overScore", bold=True, plain=True),
        text("BestLabel", "BEST", 50, below_world(920, (760, 66)), color=SOFT),
        text("OverHigh", "0", 70, below_world(986, (760, 86)), oid="overHigh", color=SOFT, plain=True),
    ]}
    top = 1090
    if not stage:
        # The endless display leaves element 0 of its pairs alone: here they are the labels.
        final_page["children"] += [
            text("CoinsLabel", "COINS", 40, beside(-180, top, (340, 50)), oid="roundCoins0", color=SOFT),
            text("CrystalsLabel", "CRYSTALS", 40, beside(180, top, (340, 50)), oid="roundCrystals0", color=SOFT)]
        top += 56
    final_page["children"] += counted("RoundCoins", "roundCoins1", "coins", -180, top, 56) + counted(
        "RoundCrystals", "roundCrystals1", "crystals", 180, top, 56)
    top += 100
    final_page["children"] += [
        button("RestartButton", below_world(top, (560, 160)), GREEN, restart, "RESTART", oid="restartButton"),
        button("MenuButton", below_world(top + 180, (560, 160)), BLUE, [call(NAV, "Menu")], "MENU")]
    if not stage:
        final_page["children"].append(double_coins(top + 360))
    return {"id": "gameOver", "name": "GameOver", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]},
                           {"type": "Cooldown", "pages": ["#offerPage", "#finalPage"], "rebirth": "#ring",
                            "cooldown": 5.5, "restart": "#restartButton/Button"}],
            "children": [offer, final_page]}


def double_coins(top, stage=False):
    """The rewarded ad that pays the round's coins a second time."""
    return button("DoubleCoinsButton", below_world(top, (620, 150)), AD,
                  [call("#doubleCoins/DoubleRewAd", "ShowAd")], "x2 coins: watch ad", label_size=50,
                  oid="doubleCoins", interactable=False, extra=[{"type": "DoubleRewAd", "stage": stage}])


def complete_panel(index):
    nxt = [call(NAV, "World", index + 1)] if index < 7 else [call(NAV, "Stages")]
    return {"id": "complete", "name": "StageComplete", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]},
                           {"type": "SoundSource", "clip": "sfx/complete.ogg", "playOnShow": True}],
            "children": [
                text("CompleteTitle", "STAGE COMPLETE", 96, above_world(160, (980, 130)), bold=True),
                *counted("RoundCoins", "roundCoins0", "coins", -180, 330, 80),
                *counted("RoundCrystals", "roundCrystals0", "crystals", 180, 330, 80),
                double_coins(930, stage=True),
                button("NextButton", below_world(1100, (560, 160)), GREEN, nxt, "NEXT"),
                button("MenuButton", below_world(1280, (560, 160)), BLUE, [call(NAV, "Menu")], "MENU")]}


def controllers(index, key, name, stage):
    texts = {"goldTexts": ["#roundCoins0", "#roundCoins1"], "crystallTexts": ["#roundCrystals0", "#roundCrystals1"]}
    objs = [
        {"id": "menu", "name": "Navigation", "components": [{"type": "MenuScript"}, {"type": "AdInitialize"}]},
        # A window that loses focus or goes out of sight pauses the run.
        {"name": "FocusWatch", "components": [{"type": "FocusPause", "pauseButton": "#pauseButton/Button"}]},
        {"name": "Score", "components": [{"type": "ScoreSystem", "score": "#scoreText", "highScore": "#overHigh",
                                          "scorePerRound": "#overScore"}]},
        {"id": "gameOverScore", "name": "GameOverScore", "components": [{"type": "GameOverUi"}]},
        {"id": "reviveCtl", "name": "ReviveControl",
         "components": [{"type": "Revive", "pm": "#player/PlayerMovement", "cooldown": "#gameOver/Cooldown",
                         "player": "#player", "stage": stage, "gameOver": "#gameOver", "UI": "#runUi"}]},
        {"name": "Feedback", "components": [{"type": "RunFeedback", "player": "#player/PlayerMovement",
                                             "camShake": "#camera/CameraShake", "coinBurst": "@coinBurst",
                                             "crystalBurst": "@crystalBurst", "flash": "#flash/Image"}]},
    ]
    if stage:
        maps = [f"@pieces/{key}_{i:02d}" for i in range(REGULAR_PIECES)]
        objs += [
            {"name": "RunDisplay", "components": [dict(type="UIManager", complete="#complete", uiMenu="#runUi",
                                                       **texts)]},
            {"name": "Level", "components": [{"type": "LevelController"}]},
            {"name": "Map", "components": [{
                "type": "StageManager",
                "stages": [{"name": name, "id": index - 2, "maps": maps},
                           {"name": name + " final", "id": index - 2, "maps": [f"@pieces/{key}_final"]}],
                "stagesContainer": ["#regular", "#finals"], "emptyMap": "#emptyMap", "UI": "#progress",
                "limited": [REGULAR_PIECES - 1], "bar": "#progress"}]}]
    else:
        maps = [f"@pieces/endless_{i:02d}" for i in range(ENDLESS_PIECES)]
        objs += [
            {"name": "RunDisplay", "components": [dict(type="UIManagerInfifnity", **texts)]},
            {"name": "Map", "components": [{"type": "GameManager", "stages": [{"name": "Endless", "id": 0,
                                                                               "maps": maps}],
                                            "stagesContainer": ["#regular"], "emptyMap": "#emptyMap"}]}]
    return objs


def scene(index, key, name, colours, comets, stage):
    ui = [hud(stage, comets), revive_flash(), countdown(), game_over(index, stage)]
    if stage:
        ui.append(complete_panel(index))
    ui += [pause_panel(), settings_panel()]
    objects = [audio_object("music/run.ogg")] + world(key, colours, comets, stage)
    objects.append({"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": ui})
    objects += controllers(index, key, name, stage)
    kind = "stage" if stage else "endless run"
    return {"comment": f"{name.title()} {kind}: written by tools/make_run_scenes.py, edit that instead.",
            "objects": objects}


def generate(out):
    """Writes the files under the folder `out` (the repository root, or a scratch copy)."""
    for index, key, name, colours, comets in STAGES + [ENDLESS]:
        stage = index >= 3
        scene_json.write(out, f"scenes/{key}.json", scene(index, key, name, colours, comets, stage))
        scene_json.write_text(out, f"assets/art/planet_{key}.svg", planet_svg(colours))


def main():
    generate(ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
