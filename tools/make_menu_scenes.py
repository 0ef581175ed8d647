#!/usr/bin/python3
"""Writes the menu scenes: scene 0 (scenes/menu.json, the main menu), scene 1 (scenes/stages.json,
the planet selection) and the templates their panels spawn.

Each screen or panel is one function under tools/menu_scenes/ that adds its objects to a Scene;
the lists below say what each scene holds, in drawing order. A new panel of the main menu is its
own function and one line in MAIN_MENU.

    tools/make_menu_scenes.py            # from the repository root
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scene_json  # noqa: E402
from menu_scenes import main_menu, rewards, settings, skin_shop, stages, store  # noqa: E402
from menu_scenes.blocks import Scene  # noqa: E402
from menu_scenes.main_menu import opens  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BACKGROUND = [0.03, 0.04, 0.13, 1]


def store_button(scene):
    scene.row.append(opens(store.PANEL, "StoreButton", "art/icon_store.svg", "STORE", [0.6, 0.4, 1, 1]))


def settings_button(scene):
    scene.row.append(opens(settings.PANEL, "SettingsButton", "art/icon_settings.svg", "SETTINGS", [0.35, 0.45, 0.9, 1]))


MAIN_MENU = [
    main_menu.sky,
    main_menu.title,
    main_menu.play_buttons,
    store_button,
    skin_shop.skins_button,
    settings_button,
    rewards.achievements_button,
    rewards.gift_button,
    rewards.notification_switch,
    main_menu.info_card,
    skin_shop.shop,
    store.store_panel,
    rewards.store_ad,
    rewards.achievements_panel,
    settings.settings,
    store.refusal_notices,
    main_menu.loading_cover,
    main_menu.navigation,
]

STAGES = [
    stages.sky,
    stages.header,
    stages.carousel,
    stages.shelf,
    stages.footer,
    store.store_panel,
    rewards.store_ad,
    stages.reset_panel,
    store.refusal_notices,
    settings.audio_only,
    stages.controllers,
]


def build(parts, comment):
    scene = Scene(comment, BACKGROUND)
    for part in parts:
        part(scene)
    return scene.to_json()


def generate(out):
    """Writes the files under the folder `out` (the repository root, or a scratch copy)."""
    note = "written by tools/make_menu_scenes.py, edit that instead."
    scene_json.write(out, "scenes/menu.json", build(MAIN_MENU, "Main menu: " + note))
    scene_json.write(out, "scenes/stages.json", build(STAGES, "Planet selection: " + note))
    for name, template in store.templates().items():
        scene_json.write(out, f"scenes/templates/{name}.json", template)


def main():
    generate(ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
