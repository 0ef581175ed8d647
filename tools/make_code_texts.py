"""Writes scenes/texts.json: the texts that the game's code puts together itself (the gift's
countdown and notification), by key, in every language, from lang/*.po. The game reads the table
at start; code asks it for a key in the chosen language.

Run through tools/make_scenes.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scene_json  # noqa: E402
from menu_scenes import texts  # noqa: E402


# key the code asks for: (English text, its context in lang/*.po or None)
CODE_TEXTS = {
    "giftHours": ("h", "gift countdown"),
    "giftMinutes": ("m", "gift countdown"),
    "giftSeconds": ("s", "gift countdown"),
    "giftTitle": ("Gift!", None),
    "giftText": ("The gift is ready, take it", None),
    "giftChannel": ("Gift!", None),
    "giftChannelDescription": ("The gift is ready, take it!", None),
}


def table():
    return {"comment": "Written by tools/make_code_texts.py from lang/*.po, edit those instead.",
            "languages": [code for _, _, code in texts.LANGUAGES],
            "texts": {key: {code: texts.word(en, lang, context) for lang, _, code in texts.LANGUAGES}
                      for key, (en, context) in CODE_TEXTS.items()}}


def generate(out):
    scene_json.write(out, "scenes/texts.json", table())
