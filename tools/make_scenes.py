#!/usr/bin/python3
"""Writes every generated file of the game's content: the scene list, the scenes and templates, the
texts that code shows, the planet and skin pictures and the music. (The map pieces come from
level_gen, which needs the built engine; the test suite compares them the same way.)

    tools/make_scenes.py                 # writes them into the repository
    tools/make_scenes.py --out DIR       # writes them under DIR instead
    tools/make_scenes.py --check         # writes them into a scratch folder and fails, naming the
                                         # first file that differs from the committed one

Debian's /usr/bin/python3 is named on purpose: the generators read lang/*.po with its polib.
"""
import argparse
import difflib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_code_texts  # noqa: E402
import make_menu_scenes  # noqa: E402
import make_music  # noqa: E402
import make_run_scenes  # noqa: E402
import make_skins  # noqa: E402
import make_templates  # noqa: E402
import scene_json  # noqa: E402
from menu_scenes import texts  # noqa: E402
from menu_scenes.blocks import LayoutError  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PIECES = "scenes/templates/pieces/"  # level_gen's

# Index order is fixed: a finished stage stores its own index, so stages stay at 3 to 7.
SCENES = [("MainMenu", "menu.json"), ("StageSelect", "stages.json"), ("SampleScene", "endless.json"),
          ("Earth", "earth.json"), ("Mars", "mars.json"), ("Moon", "moon.json"), ("Viol", "viol.json"),
          ("Desert", "desert.json")]
LAYERS = ["Default", "Ground", "Player", "Pickup", "Hazard", "Trigger", "UI"]


def scene_list():
    width = max(len(name) for name, _ in SCENES) + 3
    rows = ",\n".join(f'    {{ "name": {(chr(34) + name + chr(34) + ",").ljust(width)} "file": "{file}" }}'
                      for name, file in SCENES)
    layers = ", ".join(f'"{layer}"' for layer in LAYERS)
    return ("{\n"
            "  // Written by tools/make_scenes.py, edit that instead.\n"
            "  // Index order is fixed: a finished stage stores its own index, so stages stay at 3 to 7.\n"
            f'  "scenes": [\n{rows}\n  ],\n'
            f'  "layers": [ {layers} ]\n'
            "}\n")


def generate(out, music=True):
    scene_json.write_text(out, "scenes/scenes.json", scene_list())
    make_menu_scenes.generate(out)
    make_run_scenes.generate(out)
    make_templates.generate(out)
    make_code_texts.generate(out)
    make_skins.generate(out)
    if music:
        make_music.generate(out, report=False)


def written(folder):
    files = []
    for d, _, names in os.walk(folder):
        files += [os.path.relpath(os.path.join(d, n), folder).replace(os.sep, "/") for n in names]
    return sorted(files)


def committed():
    """The files of scenes/ that git knows (level_gen's pieces aside), or all there are outside git."""
    try:
        out = subprocess.run(["git", "ls-files", "scenes"], cwd=ROOT, capture_output=True, text=True, check=True)
        files = out.stdout.split()
    except (OSError, subprocess.CalledProcessError):
        files = [os.path.join("scenes", f) for f in written(os.path.join(ROOT, "scenes"))]
    return sorted(f for f in files if not f.startswith(PIECES))


def first_difference(ours, theirs):
    """The first differing line, in unified diff form, of two texts."""
    diff = list(difflib.unified_diff(theirs.splitlines(), ours.splitlines(), "committed", "generated", n=0,
                                     lineterm=""))
    return "\n".join(diff[2:5])


def check(music=True):
    with tempfile.TemporaryDirectory() as scratch:
        generate(scratch, music)
        for rel in written(scratch):
            mine = os.path.join(ROOT, rel)
            with open(os.path.join(scratch, rel), "rb") as f:
                fresh = f.read()
            if not os.path.exists(mine):
                return f"{rel}: written by the generators but not in the repository (run tools/make_scenes.py)"
            with open(mine, "rb") as f:
                kept = f.read()
            if kept != fresh:
                hint = ""
                if rel.endswith((".json", ".svg", ".po")):
                    hint = "\n" + first_difference(fresh.decode("utf-8", "replace"), kept.decode("utf-8", "replace"))
                return (f"{rel} differs from what tools/make_scenes.py writes: edit the generator, not the file, "
                        f"and run it{hint}")
        made = set(written(scratch))
        for rel in committed():
            if rel not in made:
                return f"{rel}: no generator writes it (scenes are written by tools/, never by hand)"
    left = texts.unused()
    if left:
        where, context, en = left[0]
        return f'{where}: "{en}"' + (f' (context "{context}")' if context else "") + " is used by no generator"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="write under this folder instead of the repository")
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead")
    parser.add_argument("--without-music", action="store_true",
                        help="leave out the music, the slowest part (for a quick look; the checks write it too)")
    args = parser.parse_args()
    try:
        if args.check:
            problem = check(music=not args.without_music)
            if problem:
                print(f"make_scenes: {problem}", file=sys.stderr)
                return 1
            print("make_scenes: every generated file is as its generator writes it")
            return 0
        generate(args.out or ROOT, music=not args.without_music)
    except (texts.TextError, LayoutError) as e:
        print(f"make_scenes: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
