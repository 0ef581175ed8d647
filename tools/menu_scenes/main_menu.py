"""Scene 0, the main menu: the title over the turning planet, the balances, PLAY and ENDLESS, the
row of icon buttons, the first-run how-to-play card and the loading cover."""
from . import backdrop
from .blocks import (BLUE, GOLD, GREEN, SOFT, at, balances, button, call, card, closing, fill, obj, opening, panel,
                     row_button, row_icon, row_label, text)

NAV = "#menu/MenuScript"


def sky(scene):
    scene.world += backdrop.sky()


def title(scene):
    scene.ui += [
        text("Title", "ORBIT HOP", 150, at((0.5, 0), (0, 200), (1040, 170)), bold=True),
        text("Subtitle", "one button, one planet, no way but up", 44,
             at((0.5, 0), (0, 375), (1040, 66)), color=SOFT),
    ] + balances()


def play_buttons(scene):
    scene.ui += [
        # The planet selection loads in the background behind the cover.
        button("PlayButton", at((0.5, 1), (0, -560), (660, 190)), GREEN,
               [call(NAV, "FadeToLevel"), call(NAV, "MenuS")], "PLAY", label_size=78),
        button("EndlessButton", at((0.5, 1), (0, -360), (660, 160)), BLUE,
               [call(NAV, "FadeToLevel"), call(NAV, "OnFadeComplete")], "ENDLESS", label_size=62),
    ]


def info_card(scene):
    """The first-run card. InfoScript hides it and its tip once "InfoID" is 1; the card's button
    stores that and closes the card. It sits over the planet, clear of the buttons, and reaches up over
    the character standing on it, so the tip along its top is clear of it too."""
    lines = ["Tap, or press Space, to jump.", "One more jump works in the air.", "Take coins and crystals,",
             "and keep clear of the comets.", "Finish a planet to open the next."]
    body = [text(f"Line{i}", en, 46, at((0.5, 0), (0, 210 + 62 * i), (860, 60))) for i, en in enumerate(lines)]
    tip = text("InfoTip", "NEW HERE? READ THIS", 50, at((0.5, 0), (0, 20), (860, 70)),
               bold=True, color=GOLD, oid="infoTip")
    info = card("InfoCard", at((0.5, 0.5), (0, -165), (920, 710)), [
        tip,
        text("InfoTitle", "HOW TO PLAY", 70, at((0.5, 0), (0, 110), (860, 90)), bold=True, color=GOLD),
    ] + body + [
        # Effects are off on a fresh install: the switch is where a new player looks first. The box
        # switches them on and shows its mark; the mark, pressed, switches them off and hides.
        button("SoundOnSwitch", at((0.5, 1), (-390, -40), (100, 100)), BLUE,
               [call("#audio/VolumeValue", "SetFxOn"), call("#infoFxCheck/ObjectSwitch", "Show")],
               picture="art/box.svg", children=[
                   obj("SoundOnCheck", [fill(), {"type": "Image", "picture": "art/check.svg", "color": [0.5, 1, 0.6, 1]},
                                        {"type": "Button", "onClick": [call("#audio/VolumeValue", "SetFxOff"),
                                                                       call("#infoFxCheck/ObjectSwitch", "Hide")]},
                                        {"type": "ObjectSwitch"}], oid="infoFxCheck", active=False)]),
        text("SoundOnLabel", "Sound on", 44, at((0.5, 1), (-190, -55), (270, 70)), align="left"),
        button("InfoCloseButton", at((0.5, 1), (210, -30), (400, 120)), GREEN,
               [call("#infoCtl/InfoScript", "InfoClose")] + closing("infoCard"), "GOT IT", label_size=56),
    ], oid="infoCard")
    info["components"].append({"type": "ObjectSwitch"})
    tip["components"].append({
        "type": "Animator", "unscaled": True, "parameters": [{"name": "TipOn"}],
        "states": [{"name": "Still", "clip": {"duration": 1, "loop": True, "tracks": []}},
                   {"name": "Pulse", "clip": {"duration": 1.2, "loop": True, "tracks": [
                       {"property": "scale", "keys": [{"t": 0, "value": [1, 1, 1]}, {"t": 0.6, "value": [1.08, 1.08, 1]},
                                                      {"t": 1.2, "value": [1, 1, 1]}]}]}}],
        "transitions": [{"from": "Still", "to": "Pulse", "when": {"bool": "TipOn", "equals": True}},
                        {"from": "Pulse", "to": "Still", "when": {"bool": "TipOn", "equals": False}}]})
    scene.ui.append(info)
    scene.controllers.append(obj("InfoControl", [{"type": "InfoScript", "Info": "#infoCard", "Tip": "#infoTip",
                                                  "TipAnim": "#infoTip/Animator"}], oid="infoCtl"))


def loading_cover(scene):
    scene.overlays.append(obj("LoadingCover", [fill(), {"type": "Image", "color": [0.03, 0.04, 0.13, 1]}], [
        text("LoadingText", "LOADING…", 70, at((0.5, 0.5), (0, 0), (900, 100)), bold=True, color=SOFT),
    ], oid="loadingCover", active=False))


def navigation(scene):
    # Its start sets the time scale to 1: a menu reached from a paused run runs.
    scene.controllers.append(obj("Navigation", [{"type": "MenuScript", "loadingScreen": "#loadingCover"}],
                                 oid="menu"))


def opens(panel_id, name, icon, en, colour):
    """An icon button of the menu row that shows a panel, with its label under it."""
    def make(box):
        return row_button(name, box, colour, opening(panel_id), [row_icon(icon), row_label(en)])
    return make


__all__ = ["sky", "title", "play_buttons", "info_card", "loading_cover", "navigation", "opens", "panel", "obj"]
