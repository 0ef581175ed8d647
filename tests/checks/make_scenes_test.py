#!/usr/bin/env python3
"""The content check (tools/make_scenes.py --check) passes a copy of the real tree and fails on
each kind of planted fault, naming the file: a scene edited by hand, a scene no generator writes,
a text with no translation or a fuzzy one, a translation no generator uses."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def edit(path, change):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    changed = change(text)
    assert changed != text, path
    with open(path, "w", encoding="utf-8") as f:
        f.write(changed)


class ContentCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "tree")
        for part in ("tools", "lang", "scenes", "assets"):
            shutil.copytree(os.path.join(ROOT, part), os.path.join(self.root, part), symlinks=True,
                            ignore=shutil.ignore_patterns("__pycache__"))

    def tearDown(self):
        self.tmp.cleanup()

    def check(self):
        out = subprocess.run([os.path.join(self.root, "tools", "make_scenes.py"), "--check", "--without-music"],
                             capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr

    def test_the_real_content_is_what_its_generators_write(self):
        code, out = self.check()
        self.assertEqual(code, 0, out)

    def test_each_planted_fault_fails_naming_its_file(self):
        def path(rel):
            return os.path.join(self.root, rel)

        def number(text):  # the first number of a scene, off by 1.5
            m = re.search(r"-?\d+\.\d+|\b\d{2,}\b", text)
            return text[:m.start()] + str(float(m.group(0)) + 1.5) + text[m.end():]

        def drop_translation(text):
            return text.replace('msgid "PAUSED"\nmsgstr "ПАУЗА"', 'msgid "PAUSED"\nmsgstr ""')

        cases = [
            ("a hand edit", lambda: edit(path("scenes/moon.json"), number), "scenes/moon.json differs"),
            ("a hand edit of a template", lambda: edit(path("scenes/templates/moneyUp.json"),
                                                       lambda t: t.replace("0.45", "0.5", 1)),
             "scenes/templates/moneyUp.json differs"),
            ("a stray scene", lambda: shutil.copy(path("scenes/moon.json"), path("scenes/moon2.json")),
             "scenes/moon2.json: no generator writes it"),
            ("no translation", lambda: edit(path("lang/ru.po"), drop_translation),
             'lang/ru.po: "PAUSED" is not translated'),
            ("a fuzzy one", lambda: edit(path("lang/ru.po"), lambda t: t.replace('msgid "PAUSED"', '#, fuzzy\nmsgid "PAUSED"')),
             'lang/ru.po: "PAUSED" is fuzzy'),
            ("none at all", lambda: edit(path("lang/ru.po"), lambda t: t.replace('msgid "PAUSED"\nmsgstr "ПАУЗА"\n', '')),
             'lang/ru.po has no entry for "PAUSED"'),
            ("one no generator uses", lambda: edit(path("lang/en.po"),
                                                   lambda t: t + '\nmsgid "Never shown"\nmsgstr "Never shown"\n'),
             'lang/en.po: "Never shown" is used by no generator'),
        ]
        for what, plant, expected in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                plant()
                code, out = self.check()
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
