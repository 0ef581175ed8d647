"""The living sky behind the menus: still stars, a turning planet with the hero on top, and the
fast comet that crosses now and then."""
import make_skins

from .blocks import obj

STARS = [(-5.2, 8.6, 0.35), (4.4, 8.9, 0.25), (-2.6, 6.8, 0.2), (5.1, 5.2, 0.3), (-5.4, 3.1, 0.22),
         (1.5, 9.4, 0.3), (-4.1, -3.4, 0.25), (4.6, -2.6, 0.2), (-1.2, -8.6, 0.3), (3.3, -7.9, 0.22),
         (-5.0, -6.4, 0.18), (0.4, 7.6, 0.16), (2.6, 3.9, 0.14), (-3.1, 0.6, 0.14), (5.6, -5.6, 0.26)]


def sprite(picture, size, order, color=None):
    s = {"type": "SpriteRenderer", "picture": picture, "size": list(size), "sortingOrder": order}
    if color:
        s["color"] = color
    return s


def sky(planet="earth", planet_y=1.3, planet_size=6.0, hero=True):
    objects = []
    for i, (x, y, s) in enumerate(STARS):
        star = obj(f"Star{i}", [sprite("art/star.svg", (s, s), -10), {"type": "Star"}])
        star["position"] = [x, y, 1]
        objects.append(star)
    # Comet2 flies in units a hundred times smaller than the world's.
    comet = obj("Comet", [sprite("art/comet.svg", (220, 220), -5), {"type": "Comet2"}])
    comet["position"] = [1200, 1800, 0]
    sky_box = obj("CometSky", [], [comet])
    sky_box["scale"] = [0.01, 0.01, 1]
    objects.append(sky_box)
    glow = obj("PlanetGlow", [sprite("art/glow.svg", (planet_size * 1.45, planet_size * 1.45), -2,
                                     [0.55, 0.75, 1, 0.8])])
    glow["position"] = [0, planet_y, 0]
    turning = obj("Planet", [sprite(f"art/planet_{planet}.svg", (planet_size, planet_size), 0),
                             {"type": "PlanetRotate"}])
    turning["position"] = [0, planet_y, 0]
    objects += [glow, turning]
    if hero:
        # The hero wears the chosen skin.
        h = obj("Hero", [sprite(make_skins.picture_paths(make_skins.SKINS[0][0])[2], (1.1, 1.1), 5),
                         {"type": "CharacterControllerSkins", "spriteRenderer": "#menuHero/SpriteRenderer",
                          "sprites": [make_skins.picture_paths(name)[2] for name, _ in make_skins.SKINS]}],
                oid="menuHero")
        h["position"] = [0, planet_y + planet_size / 2 + 0.45, 0]
        objects.append(h)
    return objects
