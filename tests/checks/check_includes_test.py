#!/usr/bin/env python3
"""The include check (tools/check_includes.py) passes the real tree and fails on each kind of
planted wrong include, naming the file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check_includes.py")
SRC = os.path.join(HERE, "..", "..", "src")

# A small tree that keeps every rule.
CLEAN = {
    "platform/core/Engine.hpp": '#include <vector>\n#include "platform/core/Scene.hpp"\n',
    "platform/core/Scene.hpp": "#pragma once\n",
    "state/Keys.hpp": '#include "platform/core/Engine.hpp"\n',
    "run/Coins.cpp": '#include "run/Coins.hpp"\n#include "state/Keys.hpp"\n#include "Local.hpp"\n',
    "run/Coins.hpp": "#pragma once\n",
    "GameRegistry.cpp": '#include "GameRegistry.hpp"\n#include "run/Coins.hpp"\n',
    "GameRegistry.hpp": "#pragma once\n",
    "planner/Bot.cpp": '#include "GameRegistry.hpp"\n#include "run/Coins.hpp"\n',
    "app/Main.cpp": '#include "planner/Bot.cpp"\n#include <SDL.h>\n',
}


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        out = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return out.returncode, out.stdout


class IncludeCheck(unittest.TestCase):
    def test_the_real_tree_keeps_the_rules(self):
        out = subprocess.run([sys.executable, CHECK, SRC], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stdout)

    def test_a_clean_tree_passes(self):
        self.assertEqual(run_check(CLEAN), (0, ""))

    def test_each_planted_wrong_include_fails_naming_its_place(self):
        cases = [
            ("platform/core/Scene.hpp", '#pragma once\n#include "run/Coins.hpp"\n', "src/platform/core/Scene.hpp:2"),
            ("platform/core/Scene.hpp", '#include "GameRegistry.hpp"\n', "top-level"),
            ("state/Keys.hpp", '#include "app/Main.cpp"\n', "src/state/Keys.hpp:1"),
            ("state/Keys.hpp", '#include "planner/Bot.cpp"\n', "only platform/"),
            ("run/Coins.hpp", '#include "GameRegistry.hpp"\n', "src/run/Coins.hpp:1"),
            ("state/Keys.hpp", '#include "run/Coins.hpp"\n', "run/ and state/ include each other"),
            ("run/Coins.hpp", "#include <box2d/box2d.h>\n", "only the engine uses the libraries"),
            ("planner/Bot.cpp", '#include "app/Main.cpp"\n', "the planner includes no app header"),
        ]
        for rel, text, expected in cases:
            with self.subTest(file=rel, text=text):
                code, out = run_check({**CLEAN, rel: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
