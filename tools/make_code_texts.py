"""Writes scenes/texts.json: the texts that the game's code puts together itself (the gift's
countdown and notification) in every language, from lang/*.po. The game reads the table at start;
code asks it for a text, by its English, in the chosen language.

Run through tools/make_scenes.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scene_json  # noqa: E402
from menu_scenes import texts  # noqa: E402


# The texts the code asks for, as (English, context in lang/*.po or None): code names them the same
# way, by their English, so a text the table lacks still reads in English.
CODE_TEXTS = [
    ("h", "gift countdown"),
    ("m", "gift countdown"),
    ("s", "gift countdown"),
    ("Gift!", None),                         # the notification's title and its channel's name
    ("The gift is ready, take it", None),    # the notification's text
    ("The gift is ready, take it!", None),   # the channel's description
]


def table():
    rows = []
    for en, context in CODE_TEXTS:
        row = {code: texts.word(en, lang, context) for lang, _, code in texts.LANGUAGES}
        if context:
            row["context"] = context
        rows.append(row)
    return {"comment": "Written by tools/make_code_texts.py from lang/*.po, edit those instead.",
            "languages": [code for _, _, code in texts.LANGUAGES], "texts": rows}


def generate(out):
    scene_json.write(out, "scenes/texts.json", table())
