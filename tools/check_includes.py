#!/usr/bin/env python3
"""Checks the include rules between the source folders (docs/ARCHITECTURE.md, "Layers").

    platform/   the engine: includes only platform/ headers (and libraries)
    state/ run/ mapgen/ menus/ skins/ rewards/ ads/ settings/
                the game: platform/ and each other, never planner/, app/ or the top-level files,
                and none of the libraries the engine wraps (SDL, Box2D, OpenAL, SQLite, stb)
    GameRegistry (top level)
                the list of every component: platform/ and the game
    planner/    plays the game: all of the above, never app/
    app/        the executable: anything

and no two folders include each other. Prints one line per broken rule and exits 1; 0 when all hold.
Usage: check_includes.py [SRC]   (SRC defaults to the src/ beside this script's folder)
"""
import os
import re
import sys

GAME = {"state", "run", "mapgen", "menus", "skins", "rewards", "ads", "settings"}
LIBRARIES = re.compile(r"^(SDL|box2d/|AL/|sqlite3|stb/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    """'platform', a game folder, 'planner', 'app', or 'top' for files directly in src/."""
    parts = path.split("/")
    return parts[0] if len(parts) > 1 else "top"


def allowed(src, dst):
    """Why `src` may not include `dst`, or None when it may."""
    if src == dst or src == "app":
        return None
    if src == "platform":
        return "the engine includes no game, planner, app or top-level header"
    if src in GAME or src not in ("top", "planner"):
        if dst in GAME or dst == "platform":
            return None
        return "a game folder includes only platform/ and other game folders"
    if src == "top":
        return None if dst in GAME or dst == "platform" else "the registry includes only platform/ and the game"
    return None if dst != "app" else "the planner includes no app header"


def check(src_root):
    problems = []
    edges = {}
    for root, _, files in os.walk(src_root):
        for name in sorted(files):
            if not name.endswith((".cpp", ".hpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            src = folder_of(rel)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                kind, target = m.group(1), m.group(2)
                where = f"src/{rel}:{line}: includes {kind}{target}{'>' if kind == '<' else kind}"
                if kind == "<":
                    if (src in GAME or src in ("top", "planner")) and LIBRARIES.match(target):
                        problems.append(f"{where}: only the engine uses the libraries it wraps")
                    continue
                dst = folder_of(target)
                known = os.path.isfile(os.path.join(src_root, target)) if dst == "top" else \
                    os.path.isdir(os.path.join(src_root, dst))
                if not known:
                    continue  # a header beside the including file, or not one of ours
                why = allowed(src, dst)
                if why:
                    problems.append(f"{where}: {why}")
                if src != dst:
                    edges.setdefault((src, dst), where)
    for (a, b), where in sorted(edges.items()):
        if a < b and (b, a) in edges:
            problems.append(f"{a}/ and {b}/ include each other: {where}; {edges[(b, a)]}")
    return problems


def main():
    src_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    if not os.path.isdir(src_root):
        print(f"check_includes: no folder {src_root}", file=sys.stderr)
        return 2
    problems = check(src_root)
    for p in problems:
        print(p)
    if problems:
        print(f"check_includes: {len(problems)} broken include rule(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
