#!/usr/bin/env python3
"""Writes the twelve character skins: a face, a body and a whole picture for each.

All three pictures of a skin share one 128 x 128 frame: the body fills the lower part, the face
the upper part, so a character drawn in two pieces puts both at the same place and size, and the
whole picture is simply the two drawn one over the other (for one-picture objects such as the
shop's slots). Thick outlines and few, large shapes keep every skin readable at the size of the
character in a run (about 50 pixels) as well as large in the shop.

    tools/make_skins.py                 # from the repository root
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

INK = "#2b1d2e"  # outline of every skin
W = 5            # outline width

HEAD = (64, 50, 38)  # centre x, centre y, radius


def svg(inner):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            + inner.strip("\n") + "\n</svg>\n")


def stroke(w=W, colour=INK):
    return f'stroke="{colour}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def head(skin):
    cx, cy, r = HEAD
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{skin}" {stroke()}/>'


def body(suit, feet, hands=None, belly=None):
    """The common body: a bell-shaped trunk, two arms and two feet."""
    hands = hands or suit
    parts = [
        f'<ellipse cx="45" cy="120" rx="13" ry="7" fill="{feet}" {stroke(4)}/>',
        f'<ellipse cx="83" cy="120" rx="13" ry="7" fill="{feet}" {stroke(4)}/>',
        f'<ellipse cx="27" cy="100" rx="9" ry="12" fill="{hands}" {stroke(4)} transform="rotate(25 27 100)"/>',
        f'<ellipse cx="101" cy="100" rx="9" ry="12" fill="{hands}" {stroke(4)} transform="rotate(-25 101 100)"/>',
        f'<path d="M34 118 C30 92 42 78 64 78 C86 78 98 92 94 118 Z" fill="{suit}" {stroke()}/>',
    ]
    if belly:
        parts.append(f'<ellipse cx="64" cy="104" rx="17" ry="11" fill="{belly}"/>')
    return "\n".join(parts)


def eyes(white="#ffffff", pupil=INK, dy=0, r=10, pr=5):
    return (f'<circle cx="49" cy="{48 + dy}" r="{r}" fill="{white}" {stroke(3)}/>'
            f'<circle cx="79" cy="{48 + dy}" r="{r}" fill="{white}" {stroke(3)}/>'
            f'<circle cx="51" cy="{50 + dy}" r="{pr}" fill="{pupil}"/>'
            f'<circle cx="81" cy="{50 + dy}" r="{pr}" fill="{pupil}"/>')


def smile(y=68, w=12, colour=INK):
    return f'<path d="M{64 - w} {y} Q64 {y + 10} {64 + w} {y}" fill="none" {stroke(4, colour)}/>'


def cheeks(colour, y=62):
    return (f'<ellipse cx="38" cy="{y}" rx="6" ry="4" fill="{colour}" opacity="0.7"/>'
            f'<ellipse cx="90" cy="{y}" rx="6" ry="4" fill="{colour}" opacity="0.7"/>')


# Each skin: (face picture, body picture) as SVG bodies, under the names the scenes use.
def brunk():
    face = "\n".join([
        head("#ffb74d"),
        f'<path d="M52 14 Q60 2 64 13 Q70 0 76 14" fill="#ffb74d" {stroke(4)}/>',
        eyes(), cheeks("#ff7043"), smile()])
    return face, body("#ff9800", "#8d4a00", belly="#ffe0b2")


def ice():
    spikes = "".join(f'<path d="M{x - 9} 24 L{x} {y} L{x + 9} 24 Z" fill="#ffffff" {stroke(4)}/>'
                     for x, y in [(38, 6), (64, 2), (90, 6)])
    face = "\n".join([spikes, head("#b3e5fc"), eyes(pupil="#01579b"), cheeks("#4fc3f7"),
                      '<path d="M56 70 Q64 74 72 70" fill="none" stroke="#01579b" stroke-width="4" '
                      'stroke-linecap="round"/>'])
    scarf = (f'<path d="M38 84 Q64 96 90 84 L90 92 Q64 104 38 92 Z" fill="#ffffff" {stroke(4)}/>'
             f'<path d="M76 92 L84 114 L94 110 L86 90 Z" fill="#ffffff" {stroke(4)}/>')
    return face, body("#4fc3f7", "#0277bd", belly="#e1f5fe") + "\n" + scarf


def ochki():
    hair = f'<path d="M28 44 C26 18 54 8 78 12 C96 16 104 30 100 44 C90 30 70 26 50 34 C42 38 34 40 28 44 Z" ' \
           f'fill="#5d4037" {stroke(4)}/>'
    glasses = (f'<circle cx="48" cy="50" r="13" fill="#e3f2fd" stroke="{INK}" stroke-width="6"/>'
               f'<circle cx="80" cy="50" r="13" fill="#e3f2fd" stroke="{INK}" stroke-width="6"/>'
               f'<path d="M61 50 L67 50" stroke="{INK}" stroke-width="6"/>'
               f'<circle cx="49" cy="52" r="4" fill="{INK}"/><circle cx="79" cy="52" r="4" fill="{INK}"/>')
    face = "\n".join([head("#ffe0b2"), hair, glasses, smile(70, 9)])
    vest = (f'<path d="M50 80 L64 96 L78 80" fill="#ffffff" {stroke(4)}/>'
            f'<circle cx="64" cy="104" r="3" fill="{INK}"/><circle cx="64" cy="113" r="3" fill="{INK}"/>')
    return face, body("#43a047", "#3e2723", hands="#ffe0b2") + "\n" + vest


def zombi():
    face = "\n".join([
        head("#9ccc65"),
        f'<path d="M38 24 L50 34 M42 22 L40 30 M46 26 L44 34" fill="none" {stroke(3)}/>',
        f'<circle cx="49" cy="48" r="12" fill="#fffde7" {stroke(3)}/><circle cx="47" cy="50" r="4" fill="{INK}"/>',
        f'<path d="M70 48 L90 48" {stroke(5)}/>',
        f'<path d="M46 70 Q56 64 64 70 Q72 76 82 68" fill="none" {stroke(4)}/>',
        f'<path d="M60 69 L60 76 L66 76 L66 71" fill="#ffffff" {stroke(2)}/>'])
    rags = (f'<path d="M34 118 L40 110 L46 118 L54 110 L62 118 L70 110 L78 118 L86 110 L94 118" '
            f'fill="none" {stroke(4)}/>'
            f'<rect x="46" y="90" width="14" height="12" fill="#ffb300" {stroke(3)}/>'
            f'<path d="M74 88 L84 100 M84 88 L74 100" {stroke(3)}/>')
    return face, body("#7e57c2", "#33691e", hands="#9ccc65") + "\n" + rags


def ninja():
    face = "\n".join([
        head("#263238"),
        f'<path d="M100 40 Q116 36 122 26 M100 46 Q118 48 124 40" fill="none" stroke="#e53935" '
        f'stroke-width="6" stroke-linecap="round"/>',
        '<rect x="28" y="30" width="72" height="10" rx="4" fill="#e53935"/>',
        f'<rect x="32" y="42" width="64" height="20" rx="10" fill="#ffcc80" {stroke(3)}/>',
        f'<path d="M40 50 L56 54 M88 50 L72 54" {stroke(5)}/>'])
    sash = (f'<path d="M36 100 Q64 108 92 100 L92 108 Q64 116 36 108 Z" fill="#e53935" {stroke(3)}/>'
            f'<path d="M44 82 L84 98" {stroke(3, "#546e7a")}/>')
    return face, body("#37474f", "#111111") + "\n" + sash


def swordman():
    face = "\n".join([
        f'<path d="M64 14 C70 2 90 2 98 8 C86 8 76 12 70 18 Z" fill="#d32f2f" {stroke(4)}/>',
        head("#b0bec5"),
        f'<path d="M26 50 L102 50" {stroke(3, "#78909c")}/>',
        f'<rect x="34" y="42" width="60" height="12" rx="6" fill="{INK}"/>',
        '<circle cx="50" cy="48" r="3" fill="#ffeb3b"/><circle cx="78" cy="48" r="3" fill="#ffeb3b"/>',
        f'<path d="M64 58 L64 84" {stroke(4, "#78909c")}/>',
        '<circle cx="40" cy="66" r="2.5" fill="#78909c"/><circle cx="88" cy="66" r="2.5" fill="#78909c"/>'])
    sword = (f'<path d="M104 70 L110 108" stroke="#eceff1" stroke-width="7" stroke-linecap="round"/>'
             f'<path d="M98 104 L118 100" {stroke(5, "#8d6e63")}/>')
    plate = f'<path d="M44 86 Q64 80 84 86 L80 110 Q64 116 48 110 Z" fill="#cfd8dc" {stroke(3)}/>'
    return face, sword + "\n" + body("#90a4ae", "#5d4037") + "\n" + plate


def king():
    crown = (f'<path d="M36 24 L36 4 L50 16 L64 0 L78 16 L92 4 L92 24 Z" fill="#ffd54f" {stroke(4)}/>'
             '<circle cx="64" cy="16" r="4" fill="#e53935"/><circle cx="47" cy="20" r="3" fill="#1e88e5"/>'
             '<circle cx="81" cy="20" r="3" fill="#1e88e5"/>')
    beard = f'<path d="M34 60 Q40 96 64 98 Q88 96 94 60 Q80 72 64 70 Q48 72 34 60 Z" fill="#f5f5f5" {stroke(4)}/>'
    face = "\n".join([head("#ffccbc"), crown, eyes(r=8, pr=4, dy=-2), beard,
                      f'<path d="M52 66 Q64 60 76 66" fill="none" {stroke(4, "#9e9e9e")}/>'])
    ermine = (f'<path d="M34 112 L94 112 L94 118 L34 118 Z" fill="#ffffff" {stroke(3)}/>'
              + "".join(f'<circle cx="{x}" cy="115" r="1.8" fill="{INK}"/>' for x in (44, 56, 68, 80)))
    return face, body("#c62828", "#4e342e", hands="#ffccbc") + "\n" + ermine


def batman():
    # A night bat: big pointed ears, fangs and round yellow eyes.
    ears = (f'<path d="M30 40 L22 2 L52 22 Z" fill="#6a1b9a" {stroke(4)}/>'
            f'<path d="M98 40 L106 2 L76 22 Z" fill="#6a1b9a" {stroke(4)}/>'
            '<path d="M32 30 L28 12 L44 24 Z" fill="#f48fb1"/><path d="M96 30 L100 12 L84 24 Z" fill="#f48fb1"/>')
    face = "\n".join([ears, head("#8e24aa"),
                      eyes(white="#ffeb3b", r=11, pr=5),
                      f'<path d="M54 66 Q64 72 74 66" fill="none" {stroke(4)}/>',
                      '<path d="M57 68 L59 76 L62 69 Z M66 69 L69 76 L71 68 Z" fill="#ffffff"/>'])
    wings = (f'<path d="M34 90 L4 80 L10 96 L2 106 L20 106 L30 116 Z" fill="#4a148c" {stroke(4)}/>'
             f'<path d="M94 90 L124 80 L118 96 L126 106 L108 106 L98 116 Z" fill="#4a148c" {stroke(4)}/>')
    return face, wings + "\n" + body("#6a1b9a", "#311b92", belly="#ce93d8")


def america():
    # A prairie rider: a wide hat, a moustache and a neckerchief.
    hat = (f'<ellipse cx="64" cy="24" rx="54" ry="10" fill="#a1887f" {stroke(4)}/>'
           f'<path d="M38 24 C38 2 90 2 90 24 Z" fill="#a1887f" {stroke(4)}/>'
           '<rect x="40" y="16" width="48" height="6" fill="#5d4037"/>')
    face = "\n".join([head("#ffcc80"), hat, eyes(r=8, pr=4, dy=2),
                      f'<path d="M46 66 Q56 58 64 64 Q72 58 82 66 Q72 72 64 68 Q56 72 46 66 Z" fill="#6d4c41" '
                      f'{stroke(3)}/>'])
    kerchief = f'<path d="M42 82 L86 82 L64 102 Z" fill="#ff7043" {stroke(3)}/>'
    vest = (f'<path d="M36 112 C34 96 40 86 50 84 L54 114 Z" fill="#795548" {stroke(3)}/>'
            f'<path d="M92 112 C94 96 88 86 78 84 L74 114 Z" fill="#795548" {stroke(3)}/>')
    return face, body("#5c6bc0", "#4e342e", hands="#ffcc80") + "\n" + vest + "\n" + kerchief


def knopka():
    # A stitched plush with button eyes.
    def button_eye(x):
        return (f'<circle cx="{x}" cy="48" r="10" fill="#26c6da" {stroke(3)}/>'
                + "".join(f'<circle cx="{x + dx}" cy="{48 + dy}" r="2" fill="{INK}"/>'
                          for dx, dy in [(-3, -3), (3, -3), (-3, 3), (3, 3)]))
    face = "\n".join([head("#f48fb1"),
                      f'<path d="M40 18 Q46 8 54 16" fill="none" {stroke(3)}/>',
                      button_eye(49), button_eye(79),
                      f'<path d="M50 70 L78 70" {stroke(3)}/>',
                      f'<path d="M54 66 L54 74 M60 66 L60 74 M66 66 L66 74 M72 66 L72 74" {stroke(2)}/>',
                      cheeks("#ec407a")])
    big_button = (f'<circle cx="64" cy="102" r="11" fill="#ffca28" {stroke(3)}/>'
                  + "".join(f'<circle cx="{64 + dx}" cy="{102 + dy}" r="2" fill="{INK}"/>'
                            for dx, dy in [(-3, -3), (3, -3), (-3, 3), (3, 3)]))
    seam = f'<path d="M64 80 L64 90" stroke="{INK}" stroke-width="2" stroke-dasharray="3 3"/>'
    return face, body("#f06292", "#ad1457") + "\n" + big_button + "\n" + seam


def space():
    face = "\n".join([
        f'<path d="M64 12 L64 7" {stroke(4)}/><circle cx="64" cy="6" r="4" fill="#ff5252" {stroke(3)}/>',
        f'<circle cx="64" cy="50" r="40" fill="#fafafa" {stroke()}/>',
        f'<rect x="32" y="30" width="64" height="40" rx="20" fill="#1a237e" {stroke(4)}/>',
        '<path d="M42 44 Q48 34 60 36" fill="none" stroke="#90caf9" stroke-width="5" stroke-linecap="round"/>',
        '<circle cx="84" cy="58" r="3" fill="#90caf9"/>'])
    panel = (f'<rect x="48" y="90" width="32" height="18" rx="3" fill="#cfd8dc" {stroke(3)}/>'
             '<rect x="53" y="95" width="7" height="7" fill="#43a047"/>'
             '<rect x="68" y="95" width="7" height="7" fill="#e53935"/>'
             '<path d="M36 112 L92 112" stroke="#ff9800" stroke-width="5"/>')
    return face, body("#eceff1", "#607d8b") + "\n" + panel


def mask():
    # The reward skin: a golden festival mask over a violet hood.
    hood = f'<path d="M22 60 C18 14 110 14 106 60 C106 80 92 90 64 90 C36 90 22 80 22 60 Z" fill="#4527a0" ' \
           f'{stroke()}/>'
    face_oval = f'<ellipse cx="64" cy="56" rx="28" ry="26" fill="#ffe0b2" {stroke(3)}/>'
    gold = (f'<path d="M30 48 Q46 30 64 44 Q82 30 98 48 Q92 64 78 60 L64 56 L50 60 Q36 64 30 48 Z" '
            f'fill="#ffc107" {stroke(4)}/>'
            f'<ellipse cx="49" cy="49" rx="7" ry="5" fill="{INK}"/><ellipse cx="79" cy="49" rx="7" ry="5" fill="{INK}"/>'
            '<circle cx="64" cy="36" r="4" fill="#00e5ff"/>'
            f'<path d="M56 70 Q64 76 72 70" fill="none" {stroke(4)}/>')
    face = "\n".join([hood, face_oval, gold])
    trim = (f'<path d="M64 80 L64 118" stroke="#ffc107" stroke-width="5"/>'
            f'<path d="M56 98 L64 90 L72 98 L64 106 Z" fill="#ffc107" {stroke(3)}/>')
    return face, body("#5e35b1", "#311b92") + "\n" + trim


# Skin numbers 0 to 11 in order, under the picture names of the skin table.
SKINS = [("Brunk", brunk), ("Ice", ice), ("Ochki", ochki), ("Zombi", zombi), ("Ninja", ninja),
         ("Swordman", swordman), ("King", king), ("Batman", batman), ("America", america),
         ("Knopka", knopka), ("Space", space), ("Mask", mask)]


def picture_paths(name):
    """Face, body and whole picture of a skin, as scene data names them."""
    return (f"art/skins/{name}Face.svg", f"art/skins/{name}Body.svg", f"art/skins/{name}.svg")


def generate(out):
    """Writes the pictures under the folder `out` (the repository root, or a scratch copy)."""
    for name, draw in SKINS:
        face, body_svg = draw()
        pictures = {f"{name}Face.svg": face, f"{name}Body.svg": body_svg, f"{name}.svg": body_svg + "\n" + face}
        for file, inner in pictures.items():
            path = os.path.join(out, "assets", "art", "skins", file)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(svg(inner))


def main():
    generate(ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
