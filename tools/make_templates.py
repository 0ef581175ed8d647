"""Writes the small templates that code spawns: the pickup and jump effects of the runs and the
house ad's card.

Run through tools/make_scenes.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scene_json  # noqa: E402
from menu_scenes.blocks import call, obj  # noqa: E402
from menu_scenes.texts import translated  # noqa: E402

GOLD = [1, 0.85, 0.3]
LILAC = [0.8, 0.6, 1]


def keys(*pairs):
    return [{"t": t, "value": v} for t, v in pairs]


def once(name, duration, tracks):
    """An animator that plays one clip once, from the moment its object is shown."""
    return {"type": "Animator", "states": [{"name": name, "clip": {"duration": duration, "tracks": tracks}}]}


def sound(clip, volume=None):
    s = {"type": "SoundSource", "clip": clip}
    if volume is not None:
        s["volume"] = volume
    s["playOnShow"] = True
    return s


def burst(name, rgb):
    """The sparkle where a coin or a crystal was taken: it grows, turns and fades in 0.35 s."""
    return obj(name, [
        {"type": "SpriteRenderer", "picture": "art/sparkle.svg", "size": [1.2, 1.2], "sortingOrder": 11,
         "color": rgb + [1]},
        once("Burst", 0.35, [
            {"property": "scale", "keys": keys((0, [0.5, 0.5, 1]), (0.35, [1.6, 1.6, 1]))},
            {"property": "rotation", "keys": keys((0, 0), (0.35, 40))},
            {"property": "tint", "keys": keys((0, rgb + [1]), (0.35, rgb + [0]))}]),
        {"type": "EffectLifetime", "seconds": 0.35}])


def money_up():
    """A taken coin rises, shrinks and fades while its sound plays."""
    return obj("MoneyUp", [
        {"type": "SpriteRenderer", "picture": "art/pieces/coin.svg", "size": [0.45, 0.45], "sortingOrder": 7},
        once("Rise", 0.8, [
            {"property": "position", "keys": keys((0, [0, 0, 0]), (0.8, [0, 1.6, 0]))},
            {"property": "scale", "keys": keys((0, [1, 1, 1]), (0.8, [0.6, 0.6, 1]))},
            {"property": "tint", "keys": keys((0, [1, 1, 1, 1]), (0.5, [1, 1, 1, 0.9]), (0.8, [1, 1, 1, 0]))}]),
        sound("sfx/coin.ogg", 0.7),
        {"type": "EffectLifetime", "seconds": 1}])


def gem_up():
    return obj("GemUp", [sound("sfx/crystal.ogg", 0.8), {"type": "EffectLifetime", "seconds": 1}])


def death_burst():
    return obj("DeathBurst", [
        {"type": "SpriteRenderer", "picture": "art/burst.svg", "size": [1.4, 1.4], "sortingOrder": 6},
        sound("sfx/death.ogg")], [obj("Hit", [sound("sfx/hit.ogg")])])


def jump_effect():
    """A puff of light dust under the feet, gone in a third of a second. No animator: held Space
    spawns one every frame, and a puff that only shows and goes costs a spawn little more than its
    picture."""
    return obj("JumpEffect", [
        {"type": "SpriteRenderer", "picture": "art/jump_ring.svg", "size": [1.2, 0.9], "sortingOrder": 5,
         "color": [1, 1, 1, 0.9]},
        sound("sfx/jump.ogg", 0.6),
        {"type": "EffectLifetime", "seconds": 0.35},
        {"type": "JumpDestroy"}])


def centre(pos, size):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def corner(pos, size, side):
    """A rectangle whose pivot sits on a bottom corner (side 0 left, 1 right)."""
    return {"type": "RectTransform", "anchorMin": [side, 0], "anchorMax": [side, 0], "pivot": [side, 0],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def whole():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def ad_card():
    """The house ad: a card of the game's own over the whole screen, spawned by the house ad
    service. HouseAdCard sits on the root: it counts down and closes the card."""
    def label(name, en, size, box, oid=None, context=None, **style):
        return obj(name, [box, {"type": "Text", "text": en, "fontSize": size, **style},
                          translated(en, context)], oid=oid)
    close = obj("AdCloseButton", [
        corner((-40, 50), (140, 140), 1),
        {"type": "Image", "picture": "art/button.svg", "color": [0.3, 0.3, 0.4, 1]},
        {"type": "Button", "onClick": [call("#adCard/HouseAdCard", "Close")]}],
        [obj("Label", [whole(), {"type": "Text", "text": "✕", "fontSize": 72, "bold": True}])])
    background = obj("AdBackground", [whole(), {"type": "Image", "color": [0.05, 0.07, 0.2, 1]}], [
        obj("AdPlanet", [centre((0, 60), (760, 760)),
                         {"type": "Image", "picture": "art/planet_viol.svg", "raycastTarget": False}]),
        obj("AdHero", [centre((0, -430), (220, 220)),
                       {"type": "Image", "picture": "art/skins/Brunk.svg", "raycastTarget": False}]),
        # The game's name in its own letters on the card, in either language.
        label("AdTitle", "ORBIT HOP", 120, centre((0, -720), (1000, 150)), context="ad card", bold=True),
        label("AdTagline", "Five planets. One button.", 60, centre((0, 560), (1000, 100)), oid="adTagline",
              color=[0.75, 0.8, 1, 1]),
        label("AdLabel", "AD", 48, corner((40, 50), (300, 80), 0), oid="adLabel", alignment="left",
              color=[1, 1, 1, 0.7]),
        obj("AdCountdown", [corner((-210, 50), (120, 120), 1), {"type": "Text", "text": "5", "fontSize": 72,
                                                                "bold": True}], oid="adCountdown"),
        close])
    return obj("AdCard", [{"type": "Canvas", "sortingOrder": 1000},
                          {"type": "HouseAdCard", "countdown": "#adCountdown", "seconds": 5}], [background],
               oid="adCard")


def save_notice():
    """Shown once a session when progress is not being saved (a full disk, a save that cannot be
    written), spawned by the engine over whatever scene is on. SaveNotice sits on the root and takes
    the notice away after a few seconds; nothing in it catches taps."""
    band = obj("SaveNoticeBand", [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 200], "sizeDelta": [-48, 150]},
        {"type": "Image", "picture": "art/panel.svg", "color": [0.55, 0.1, 0.12, 0.92], "raycastTarget": False}], [
        obj("SaveNoticeText", [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -20]},
            {"type": "Text", "text": "Progress is not being saved", "fontSize": 54, "bold": True},
            translated("Progress is not being saved")])])
    return obj("SaveNotice", [{"type": "Canvas", "sortingOrder": 2000}, {"type": "SaveNotice", "seconds": 6}],
               [band])


TEMPLATES = {
    "coinBurst": lambda: burst("CoinBurst", GOLD),
    "crystalBurst": lambda: burst("CrystalBurst", LILAC),
    "moneyUp": money_up,
    "gemUp": gem_up,
    "deathBurst": death_burst,
    "jumpEffect": jump_effect,
    "adCard": ad_card,
    "saveNotice": save_notice,
}


def generate(out):
    for name, make in TEMPLATES.items():
        template = make()
        template["comment"] = "Written by tools/make_templates.py, edit that instead."
        scene_json.write(out, f"scenes/templates/{name}.json", template)
