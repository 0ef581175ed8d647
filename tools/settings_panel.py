"""The sound and language settings as scene data: the audio object that every scene holds, and the
settings panel that the main menu and the run scenes' pause panels open.

The audio object carries the music and the sound settings' components, so the mute and the
volumes apply from a scene's first frame even while the panel is hidden; the panel only shows
their controls. Its children: the effects source ("#fx") that the menu buttons' sounds play on.
"""
from ui_blocks import button, call, fill, rect, text

PANEL_BLUE = [0.35, 0.45, 0.9, 1]
GREEN = [0.3, 0.8, 0.45, 1]


def audio_object(music, panel=True):
    """`music`: "music/….wav". Without a panel in the scene, the settings still apply."""
    volume = {"type": "VolumeValue", "FXSrc": "#fx/SoundSource"}
    mute = {"type": "MusicSettings"}
    if panel:
        volume.update({"slider": "#musicSlider/Slider", "GalkaFX": "#fxCheck"})
        mute.update({"soundOnIcon": "#soundOn/Image", "soundOffIcon": "#soundOff/Image"})
    return {"id": "audio", "name": "Audio", "components": [
        {"type": "SoundSource", "clip": music, "loop": True, "playOnShow": True, "music": True},
        mute, volume,
        {"type": "BtnFx", "myFx": "#fx/SoundSource", "OpenFx": "sfx/open.wav", "CloseFx": "sfx/close.wav"}],
            "children": [{"id": "fx", "name": "Fx", "components": [{"type": "SoundSource"}]}]}


def open_settings():
    """The bindings of a button that opens the panel."""
    return [call("#audio/BtnFx", "OpenSound"), call("#settingsPanel/ObjectSwitch", "Show")]


def _icon(oid, name, picture, enabled=True):
    return {"id": oid, "name": name, "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)),
        {"type": "Image", "picture": picture, "enabled": enabled, "raycastTarget": False}]}


def _label(name, eng, ru, y, x=0, width=820, size=60):
    return text(name, eng, size, (x, y), (width, 100), ru=ru)


def settings_panel():
    """Hidden until opened; drawn over everything before it in the canvas."""
    card = [
        text("SettingsTitle", "SETTINGS", 90, (0, 50), (840, 130), bold=True, ru="НАСТРОЙКИ"),
        # The mute button shows the state it is in: a speaker, or a crossed-out one.
        _label("SoundLabel", "Sound", "Звук", 235, x=-150, width=520),
        dict(button("MuteButton", "", (250, 210), (150, 150), PANEL_BLUE,
                    [call("#audio/MusicSettings", "OnButtonPressed")], anchor=(0.5, 0), pivot=(0.5, 0),
                    picture="art/panel.svg"),
             children=[_icon("soundOn", "SoundOn", "art/sound_on.svg"),
                       _icon("soundOff", "SoundOff", "art/sound_off.svg", enabled=False)]),
        _label("MusicLabel", "Music volume", "Громкость музыки", 410),
        # The slider takes drags; the buttons beside it serve the keyboard and the pad.
        button("MusicDown", "-", (-360, 520), (110, 110), PANEL_BLUE, [call("#musicSlider/Slider", "Decrease")],
               anchor=(0.5, 0), pivot=(0.5, 0), label_size=70),
        {"id": "musicSlider", "name": "MusicSlider",
         "components": [rect((0.5, 0), (0.5, 0), (0, 555), (520, 44), (0.5, 0)),
                        {"type": "Image", "color": [1, 1, 1, 0.2]},
                        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "step": 0.1,
                         "fill": "#musicFill", "handle": "#musicKnob",
                         "onValueChanged": [call("#audio/VolumeValue", "SetVolume")]}],
         "children": [
             {"id": "musicFill", "name": "Fill", "components": [
                 fill(), {"type": "Image", "color": [0.4, 0.9, 0.5, 1], "raycastTarget": False}]},
             {"id": "musicKnob", "name": "Knob", "components": [
                 rect((1, 0.5), (1, 0.5), (0, 0), (90, 90)),
                 {"type": "Image", "picture": "art/knob.svg", "raycastTarget": False}]}]},
        button("MusicUp", "+", (360, 520), (110, 110), PANEL_BLUE, [call("#musicSlider/Slider", "Increase")],
               anchor=(0.5, 0), pivot=(0.5, 0), label_size=70),
        # The check mark lies over the box: pressing the box switches effects on and shows the
        # mark, pressing the mark switches them off and hides it.
        _label("FxLabel", "Sound effects", "Звуковые эффекты", 715, x=-110, width=600),
        dict(button("FxSwitch", "", (300, 690), (150, 150), PANEL_BLUE, [call("#audio/VolumeValue", "SetFxOn")],
                    anchor=(0.5, 0), pivot=(0.5, 0), picture="art/box.svg"),
             children=[{"id": "fxCheck", "name": "FxCheck", "active": False, "components": [
                 fill(), {"type": "Image", "picture": "art/check.svg", "color": [0.5, 1, 0.6, 1]},
                 {"type": "Button", "onClick": [call("#audio/VolumeValue", "SetFxOff")]}]}]),
        _label("LanguageLabel", "Language", "Язык", 890),
        button("EnglishButton", "English", (-215, 1000), (400, 140), PANEL_BLUE,
               [call("#settingsPanel/LocalizationManager", "Eng")], anchor=(0.5, 0), pivot=(0.5, 0),
               label_size=56, ru="Английский"),
        button("RussianButton", "Russian", (215, 1000), (400, 140), PANEL_BLUE,
               [call("#settingsPanel/LocalizationManager", "Ru")], anchor=(0.5, 0), pivot=(0.5, 0),
               label_size=56, ru="Русский"),
        button("CloseSettingsButton", "CLOSE", (0, 1200), (560, 150), GREEN,
               [call("#audio/BtnFx", "CloseSound"), call("#settingsPanel/ObjectSwitch", "Hide")],
               anchor=(0.5, 0), pivot=(0.5, 0), ru="ЗАКРЫТЬ"),
    ]
    return {"id": "settingsPanel", "name": "SettingsPanel", "active": False,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.7]}, {"type": "ObjectSwitch"},
                           {"type": "LocalizationManager"}],
            "children": [{"name": "SettingsCard", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (960, 1420)),
                {"type": "Image", "picture": "art/panel.svg"}], "children": card}]}
