"""The game's texts, as translators keep them: lang/en.po and lang/ru.po, in gettext's format.

The msgid of an entry is the English text; an msgctxt tells apart two uses of one English text
that need different translations. A generator names a text by its English and, where needed, its
context; what the game shows comes from the files, so a translator never edits Python. A text the
files do not have, or have only as a fuzzy or empty entry, stops the generator with the file and
the text named.
"""
import os

try:
    import polib
except ImportError as missing:  # pragma: no cover - a set-up fault, said plainly
    raise SystemExit("the scene generators read lang/*.po with polib: install python3-polib "
                     "(Debian's /usr/bin/python3 has it)") from missing

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The languages the game switches between: each one's file, the field of LocalizationTextsLang that
# holds its wording and the value of the "Language" key that chooses it.
LANGUAGES = (("en", "textEng", "Eng"), ("ru", "textRu", "Ru"))

_files = {}
_used = set()


class TextError(Exception):
    pass


def catalogue(lang):
    if lang not in _files:
        path = os.path.join(ROOT, "lang", lang + ".po")
        try:
            po = polib.pofile(path)
        except (OSError, ValueError) as e:
            raise TextError(f"lang/{lang}.po: {e}") from e
        _files[lang] = {(e.msgctxt, e.msgid): e for e in po if not e.obsolete}
    return _files[lang]


def word(en, lang, context=None):
    """The wording of the English text `en` in `lang` ("en", "ru")."""
    _used.add((context, en))
    entry = catalogue(lang).get((context, en))
    where = f"lang/{lang}.po"
    about = f'"{en}"' + (f' (context "{context}")' if context else "")
    if entry is None:
        raise TextError(f"{where} has no entry for {about}")
    if entry.fuzzy or not entry.msgstr:
        raise TextError(f"{where}: {about} is {'fuzzy' if entry.fuzzy else 'not translated'}")
    return entry.msgstr


def english(en, context=None):
    return word(en, "en", context)


def translated(en, context=None):
    """The language component of a text control: every wording of `en`; the component shows the
    chosen one."""
    comp = {"type": "LocalizationTextsLang"}
    for lang, field, _ in LANGUAGES:
        comp[field] = word(en, lang, context)
    return comp


def unused():
    """Entries of the files that no generator asked for, as (file, context, English)."""
    left = []
    for lang, _, _ in LANGUAGES:
        for key in catalogue(lang):
            if key not in _used:
                left.append((f"lang/{lang}.po",) + key)
    return left
