"""The sound and language settings: the audio object every scene holds, and the settings panel that
the main menu and the run scenes' pause panels open.

The audio object carries the music and the sound settings' components, so the mute and the
volumes apply from a scene's first frame while the panel is hidden; the panel only shows their
controls. Its child "#fx" is the effects source the buttons' sounds play on.
"""
from .blocks import BLUE, GREEN, at, button, call, card, closing, fill, image, obj, opening, panel, text

PANEL = "settingsPanel"


def audio_object(music, with_panel=True):
    """`music`: "music/….ogg". A scene without the panel still applies the settings."""
    volume = {"type": "VolumeValue", "FXSrc": "#fx/SoundSource"}
    mute = {"type": "MusicSettings"}
    if with_panel:
        volume.update({"slider": "#musicSlider/Slider", "GalkaFX": "#fxCheck"})
        mute.update({"soundOnIcon": "#soundOn/Image", "soundOffIcon": "#soundOff/Image"})
    return obj("Audio", [
        {"type": "SoundSource", "clip": music, "loop": True, "playOnShow": True, "music": True}, mute, volume,
        {"type": "BtnFx", "myFx": "#fx/SoundSource", "OpenFx": "sfx/open.ogg", "CloseFx": "sfx/close.ogg"}],
        [obj("Fx", [{"type": "SoundSource"}], oid="fx")], oid="audio")


def open_settings():
    return opening(PANEL)


def _row_label(name, en, y, x=0, width=820):
    return text(name, en, 60, at((0.5, 0), (x, y), (width, 100), (0.5, 0)))


def chosen_mark(b, field):
    """Marks a language button while its language is the one chosen: its label reads "✓ English"
    in English (and "✓ Русский" in Russian), since a label shows the chosen language's wording."""
    label = b["children"][0]
    for c in label["components"]:
        if c["type"] == "LocalizationTextsLang":
            c[field] = "✓ " + c[field]
        if c["type"] == "Text" and field == "textEng":
            c["text"] = "✓ " + c["text"]
    return b


def settings_panel():
    """Hidden until opened; drawn over everything before it in the canvas."""
    top = (0.5, 0)
    kids = [
        text("SettingsTitle", "SETTINGS", 90, at(top, (0, 50), (840, 130), top), bold=True),
        # The mute button shows the state it is in: a speaker, or a crossed-out one.
        _row_label("SoundLabel", "Sound", 235, x=-150, width=520),
        button("MuteButton", at(top, (250, 210), (150, 150), top), BLUE, [call("#audio/MusicSettings", "OnButtonPressed")],
               picture="art/card.svg", children=[
                   image("SoundOn", "art/sound_on.svg", at((0.5, 0.5), (0, 0), (110, 110)), oid="soundOn"),
                   image("SoundOff", "art/sound_off.svg", at((0.5, 0.5), (0, 0), (110, 110)), oid="soundOff")]),
        _row_label("MusicLabel", "Music volume", 410),
        # The slider takes drags; the buttons beside it serve the keyboard and the pad.
        button("MusicDown", at(top, (-360, 520), (110, 110), top), BLUE, [call("#musicSlider/Slider", "Decrease")],
               "-", label_size=70, plain=True),
        obj("MusicSlider", [at(top, (0, 555), (520, 44), top), {"type": "Image", "color": [1, 1, 1, 0.2]},
                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "step": 0.1,
                             "fill": "#musicFill", "handle": "#musicKnob",
                             "onValueChanged": [call("#audio/VolumeValue", "SetVolume")]}],
            [image("Fill", None, fill(), color=[0.4, 0.9, 0.5, 1], oid="musicFill"),
             image("Knob", "art/knob.svg", at((1, 0.5), (0, 0), (90, 90), (0.5, 0.5)), oid="musicKnob")],
            oid="musicSlider"),
        button("MusicUp", at(top, (360, 520), (110, 110), top), BLUE, [call("#musicSlider/Slider", "Increase")],
               "+", label_size=70, plain=True),
        # The check mark lies over the box: pressing the box switches effects on and shows the mark,
        # pressing the mark switches them off and hides it.
        _row_label("FxLabel", "Sound effects", 715, x=-110, width=600),
        button("FxSwitch", at(top, (300, 690), (150, 150), top), BLUE, [call("#audio/VolumeValue", "SetFxOn")],
               picture="art/box.svg", children=[
                   obj("FxCheck", [fill(), {"type": "Image", "picture": "art/check.svg", "color": [0.5, 1, 0.6, 1]},
                                   {"type": "Button", "onClick": [call("#audio/VolumeValue", "SetFxOff")]}],
                       oid="fxCheck", active=False)]),
        _row_label("LanguageLabel", "Language", 890),
        chosen_mark(button("EnglishButton", at(top, (-215, 1000), (400, 140), top), BLUE,
                           [call(f"#{PANEL}/LocalizationManager", "Eng")], "English", label_size=56), "textEng"),
        chosen_mark(button("RussianButton", at(top, (215, 1000), (400, 140), top), BLUE,
                           [call(f"#{PANEL}/LocalizationManager", "Ru")], "Russian", label_size=56), "textRu"),
        button("CloseSettingsButton", at(top, (0, 1200), (560, 150), top), GREEN, closing(PANEL), "CLOSE"),
    ]
    # The back key closes the panel: it is drawn over whatever opened it.
    kids[-1]["components"].append({"type": "BackButton"})
    p = panel("SettingsPanel", PANEL, [card("SettingsCard", at((0.5, 0.5), (0, 0), (960, 1420)), kids)])
    p["components"].append({"type": "LocalizationManager"})
    return p


def settings(scene):
    """Scene 0's part: the audio object and the panel (the menu row's button is settings_button)."""
    scene.controllers.append(audio_object("music/menu.ogg"))
    scene.overlays.append(settings_panel())


def audio_only(scene):
    """A menu scene without the panel: its music and the settings, applied."""
    scene.controllers.append(audio_object("music/menu.ogg", with_panel=False))
