#!/usr/bin/env python3
"""Writes the six run scenes (endless and the five stages) and the planet pictures.

Every run scene has the same bones: the turning planet with its piece containers, the character,
comets, the start countdown, the run display, the pause panel, the game-over panel with the revive
offer and its final page and, in a stage, the progress bar and the stage-complete panel. What
differs per planet (colours, pieces, comets) is the table below, so the scenes stay alike by
construction instead of by copying.

    tools/make_run_scenes.py            # from the repository root
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_skins  # noqa: E402
from menu_scenes.blocks import call, fill, rect  # noqa: E402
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

WHITE = [1, 1, 1, 1]
SOFT = [0.75, 0.8, 1, 1]


def text(name, value, size, pos, box, oid=None, color=WHITE, bold=False, anchor=(0.5, 0), pivot=(0.5, 0),
         ru=None):
    """`ru`: the Russian wording; None for what code rewrites (numbers)."""
    o = {"name": name, "components": [rect(anchor, anchor, pos, box, pivot),
                                      {"type": "Text", "text": value, "fontSize": size, "color": color,
                                       "bold": bold}]}
    if ru is not None:
        o["components"].append(translated(value, ru))
    if oid:
        o["id"] = oid
    return o


def translated(eng, ru):
    """Both wordings of a text; the language component shows the chosen one."""
    return {"type": "LocalizationTextsLang", "textEng": eng, "textRu": ru}


def button(name, label, pos, box, colour, on_click, anchor=(0.5, 1), pivot=(0.5, 1), oid=None,
           interactable=True, label_size=60, extra=(), ru=None):
    o = {"name": name,
         "components": [rect(anchor, anchor, pos, box, pivot),
                        {"type": "Image", "picture": "art/button.svg", "color": colour},
                        {"type": "Button", "interactable": interactable, "onClick": on_click,
                         "disabledColor": [0.45, 0.45, 0.5, 1]}, *extra],
         "children": [{"name": "Label", "components": [fill(), {"type": "Text", "text": label,
                                                                "fontSize": label_size, "bold": True}]}]}
    if ru is not None:
        o["children"][0]["components"].append(translated(label, ru))
    if oid:
        o["id"] = oid
    return o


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
                            {"type": "SpriteRenderer", "picture": "art/burst.svg", "size": [0.6, 0.6],
                             "color": [1, 0.55, 0.3, 1], "sortingOrder": 8},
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


def hud(stage):
    children = [
        text("ScoreText", "0", 130, (0, 50), (700, 150), oid="scoreText", bold=True),
        {"name": "Coins", "components": [rect((0, 0), (0, 0), (40, 40), (380, 90), (0, 0))], "children": [
            {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0), (80, 80), (0, 0.5)),
                                            {"type": "Image", "picture": "art/pieces/coin.svg"}]},
            {"id": "balanceCoins", "name": "Balance",
             "components": [rect((0, 0), (1, 1), (100, 0), (-100, 0), (0, 0.5)),
                            {"type": "Text", "text": "0", "fontSize": 64, "alignment": "left"},
                            {"type": "MoneyText"}]}]},
        {"name": "Crystals", "components": [rect((0, 0), (0, 0), (40, 140), (380, 90), (0, 0))], "children": [
            {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (0, 0), (80, 80), (0, 0.5)),
                                            {"type": "Image", "picture": "art/pieces/crystal.svg"}]},
            {"id": "balanceCrystals", "name": "Balance",
             "components": [rect((0, 0), (1, 1), (100, 0), (-100, 0), (0, 0.5)),
                            {"type": "Text", "text": "0", "fontSize": 64, "alignment": "left"},
                            {"type": "CrystallText"}]}]},
        button("PauseButton", "II", (-40, 40), (150, 150), [0.35, 0.45, 0.9, 1],
               [call("#audio/BtnFx", "OpenSound"), call("#menu/MenuScript", "PauseOn"),
                call("#pausePanel/ObjectSwitch", "Show")],
               anchor=(1, 0), pivot=(1, 0), label_size=64, extra=({"type": "BackButton"},)),
        # Only a revive shows the run display again (a death hides it).
        {"name": "ReviveFx", "components": [{"type": "SoundSource", "clip": "sfx/revive.ogg",
                                             "playOnReshow": True}]},
    ]
    if stage:
        children.append({"id": "progress", "name": "Progress",
                         "components": [rect((0.5, 0), (0.5, 0), (0, 220), (640, 36), (0.5, 0)),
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
                                         "marker": f"#warnMarker{i}", "sound": f"#warn{i}/SoundSource"}],
                         "children": [marker]})
    return {"name": "CometWarnings", "components": [fill()], "children": warnings}


def revive_flash():
    return {"id": "flash", "name": "ReviveFlash", "active": False,
            "components": [fill(), {"type": "Image", "color": [1, 1, 1, 0.7], "raycastTarget": False}]}


def countdown():
    def figure(oid, value, active):
        o = text(f"Count{value}", value, 360, (0, 0), (600, 420), oid=oid, bold=True, anchor=(0.5, 0.42),
                 pivot=(0.5, 0.5))
        o["active"] = active
        tick = "sfx/tick_last.ogg" if value == "1" else "sfx/tick.ogg"
        o["components"].append({"type": "SoundSource", "clip": tick, "playOnShow": True})
        return o
    return {"id": "countdown", "name": "Countdown", "components": [fill(), {
        "type": "InvokeStart", "text3": "#count3", "text2": "#count2", "text1": "#count1"}],
            "children": [figure("count3", "3", False), figure("count2", "2", False), figure("count1", "1", False)]}


def pause_panel():
    return {"id": "pausePanel", "name": "PausePanel", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "ObjectSwitch"}],
            "children": [
                text("PausedTitle", "PAUSED", 110, (0, -340), (860, 140), bold=True, anchor=(0.5, 0.5),
                     pivot=(0.5, 0.5), ru="ПАУЗА"),
                button("ResumeButton", "RESUME", (0, -120), (620, 170), [0.3, 0.8, 0.45, 1],
                       [call("#audio/BtnFx", "CloseSound"), call("#menu/MenuScript", "PauseOff"),
                        call("#pausePanel/ObjectSwitch", "Hide")],
                       anchor=(0.5, 0.5), pivot=(0.5, 0.5), ru="ПРОДОЛЖИТЬ"),
                button("SettingsButton", "SETTINGS", (0, 90), (620, 170), [0.55, 0.5, 0.85, 1], open_settings(),
                       anchor=(0.5, 0.5), pivot=(0.5, 0.5), ru="НАСТРОЙКИ"),
                button("MenuButton", "MENU", (0, 300), (620, 170), [0.35, 0.45, 0.9, 1],
                       [call("#menu/MenuScript", "Menu")], anchor=(0.5, 0.5), pivot=(0.5, 0.5), ru="МЕНЮ")]}


def game_over(index, stage):
    restart = [call("#menu/MenuScript", "World", index)] if stage else [call("#gameOverScore/GameOverUi",
                                                                             "RestartLevel")]
    offer = {"id": "offerPage", "name": "RevivePage", "components": [fill()], "children": [
        text("ReviveTitle", "CONTINUE?", 100, (0, 330), (860, 130), bold=True, ru="ПРОДОЛЖИТЬ?"),
        {"id": "ring", "name": "ReviveRing",
         "components": [rect((0.5, 0), (0.5, 0), (0, 500), (420, 420), (0.5, 0)),
                        {"type": "Image", "picture": "art/ring.svg", "color": [1, 0.8, 0.3, 1], "fillMethod": "radial",
                         "fillAmount": 1,
                         "raycastTarget": False}]},
        button("ReviveButton", "5 crystals", (0, 1000), (620, 170), [0.6, 0.4, 1, 1],
               [call("#reviveCtl/Revive", "RevivePlayer")], anchor=(0.5, 0), pivot=(0.5, 0), ru="5 кристаллов"),
        # The placement greys its button out until an ad has loaded (and for good when ads are off).
        button("AdReviveButton", "Watch ad", (0, 1200), (620, 170), [0.3, 0.7, 0.95, 1],
               [call("#adRevive/LifeAd", "ShowAd")], anchor=(0.5, 0), pivot=(0.5, 0), oid="adRevive",
               interactable=False, extra=[{"type": "LifeAd"}], ru="Смотреть рекламу")]}
    final_page = {"id": "finalPage", "name": "FinalPage", "active": False, "components": [fill()], "children": [
        text("GameOverTitle", "GAME OVER", 110, (0, 330), (860, 140), bold=True, ru="ИГРА ОКОНЧЕНА"),
        text("OverScore", "0", 150, (0, 520), (760, 170), oid="overScore", bold=True),
        text("BestLabel", "BEST", 50, (0, 720), (760, 70), color=SOFT, ru="РЕКОРД"),
        text("OverHigh", "0", 70, (0, 790), (760, 90), oid="overHigh", color=SOFT),
        text("RoundCoins", "", 56, (-180, 920), (340, 80), oid="roundCoins1", color=[1, 0.85, 0.3, 1]),
        text("RoundCrystals", "", 56, (180, 920), (340, 80), oid="roundCrystals1", color=[0.75, 0.6, 1, 1]),
    ]}
    if not stage:
        # The endless display leaves element 0 of its pairs alone: here they are the labels.
        final_page["children"] += [
            text("CoinsLabel", "COINS", 40, (-180, 870), (340, 50), oid="roundCoins0", color=SOFT, ru="МОНЕТЫ"),
            text("CrystalsLabel", "CRYSTALS", 40, (180, 870), (340, 50), oid="roundCrystals0", color=SOFT,
                 ru="КРИСТАЛЛЫ")]
        final_page["children"].append(double_coins((0, 1460), stage=False))
    final_page["children"] += [
        button("RestartButton", "RESTART", (0, 1060), (560, 170), [0.3, 0.8, 0.45, 1], restart,
               anchor=(0.5, 0), pivot=(0.5, 0), ru="ЗАНОВО"),
        button("MenuButton", "MENU", (0, 1260), (560, 170), [0.35, 0.45, 0.9, 1],
               [call("#menu/MenuScript", "Menu")], anchor=(0.5, 0), pivot=(0.5, 0), ru="МЕНЮ")]
    return {"id": "gameOver", "name": "GameOver", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]},
                           {"type": "Cooldown", "pages": ["#offerPage", "#finalPage"], "rebirth": "#ring",
                            "cooldown": 5.5}],
            "children": [offer, final_page]}


def double_coins(pos, stage):
    """The rewarded ad that pays the round's coins a second time."""
    return button("DoubleCoinsButton", "x2 coins: watch ad", pos, (620, 150), [0.3, 0.7, 0.95, 1],
                  [call("#doubleCoins/DoubleRewAd", "ShowAd")], anchor=(0.5, 0), pivot=(0.5, 0),
                  oid="doubleCoins", interactable=False, label_size=50,
                  extra=[{"type": "DoubleRewAd", "stage": stage}], ru="x2 монет за рекламу")


def complete_panel(index):
    nxt = [call("#menu/MenuScript", "World", index + 1)] if index < 7 else [call("#menu/MenuScript", "Stages")]
    return {"id": "complete", "name": "StageComplete", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]},
                           {"type": "SoundSource", "clip": "sfx/complete.ogg", "playOnShow": True}],
            "children": [
                text("CompleteTitle", "STAGE COMPLETE", 96, (0, 420), (980, 130), bold=True, ru="УРОВЕНЬ ПРОЙДЕН"),
                {"name": "CoinIcon", "components": [rect((0.5, 0), (0.5, 0), (-200, 640), (100, 100), (0.5, 0)),
                                                    {"type": "Image", "picture": "art/pieces/coin.svg"}]},
                text("RoundCoins", "0", 80, (0, 640), (260, 100), oid="roundCoins0", color=[1, 0.85, 0.3, 1]),
                {"name": "CrystalIcon", "components": [rect((0.5, 0), (0.5, 0), (-200, 780), (100, 100), (0.5, 0)),
                                                       {"type": "Image", "picture": "art/pieces/crystal.svg"}]},
                text("RoundCrystals", "0", 80, (0, 780), (260, 100), oid="roundCrystals0",
                     color=[0.75, 0.6, 1, 1]),
                double_coins((0, 900), stage=True),
                button("NextButton", "NEXT", (0, 1080), (560, 170), [0.3, 0.8, 0.45, 1], nxt,
                       anchor=(0.5, 0), pivot=(0.5, 0), ru="ДАЛЕЕ"),
                button("MenuButton", "MENU", (0, 1280), (560, 170), [0.35, 0.45, 0.9, 1],
                       [call("#menu/MenuScript", "Menu")], anchor=(0.5, 0), pivot=(0.5, 0), ru="МЕНЮ")]}


def controllers(index, key, name, stage):
    texts = {"goldTexts": ["#roundCoins0", "#roundCoins1"], "crystallTexts": ["#roundCrystals0", "#roundCrystals1"]}
    objs = [
        {"id": "menu", "name": "Navigation", "components": [{"type": "MenuScript"}, {"type": "AdInitialize"}]},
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
    # The markers go under the run display: one at the top edge must not hide the score.
    ui = [comet_warnings(comets), hud(stage), revive_flash(), countdown(), game_over(index, stage)]
    if stage:
        ui.append(complete_panel(index))
    ui += [pause_panel(), settings_panel()]
    objects = [audio_object("music/run.ogg")] + world(key, colours, comets, stage)
    objects.append({"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": ui})
    objects += controllers(index, key, name, stage)
    kind = "stage" if stage else "endless run"
    return {"comment": f"{name.title()} {kind}: written by tools/make_run_scenes.py, edit that instead.",
            "objects": objects}


def main():
    for index, key, name, colours, comets in STAGES + [ENDLESS]:
        stage = index >= 3
        with open(os.path.join(ROOT, "scenes", key + ".json"), "w", encoding="utf-8") as f:
            json.dump(scene(index, key, name, colours, comets, stage), f, ensure_ascii=False, indent=1)
            f.write("\n")
        with open(os.path.join(ROOT, "assets", "art", f"planet_{key}.svg"), "w", encoding="utf-8") as f:
            f.write(planet_svg(colours))
    return 0


if __name__ == "__main__":
    sys.exit(main())
