"""Gear of the defenders: headgear, weapons, back items and shot effects.

Headgear is drawn in head-local coordinates (origin at the head centre, radius r, facing
right). Weapons are drawn in weapon-local coordinates: origin at the rear (trigger) grip,
+x along the barrel; `place` puts them into the world at a grip point and an angle.
"""
import math

from .svg import (LINE, OUTLINE, circle, ellipse, group, line, path, polygon, rect, shade,
                  smooth_closed, star_points, f)

METAL = "#4d535e"
METAL_DARK = "#2f333b"
WOOD = "#9c6438"
GOLD = "#f4c534"
GOLD_DARK = "#b8860b"


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def place(weapon, grip, angle):
    """World group of a weapon and its key points moved into the world."""
    def w(p):
        q = rot(p, angle)
        return (grip[0] + q[0], grip[1] + q[1])
    placed = dict(weapon)
    placed["group"] = group(weapon["items"], "translate(%s,%s) rotate(%s)" % (f(grip[0]), f(grip[1]), f(angle)))
    for key in ("fore", "muzzle", "rear", "mag"):
        if key in weapon:
            placed[key + "_w"] = w(weapon[key])
    placed["angle"] = angle
    return placed


# ----------------------------------------------------------------------------- headgear

def helmet(r, colour, upgraded=False, goggles=False, net=False):
    out = []
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(-r * 1.12), f(r * 0.02), f(-r * 1.05), f(-r * 1.25), f(r * 0.1), f(-r * 1.22),
        f(r * 1.15), f(-r * 1.1), f(r * 1.22), f(-r * 0.22), f(r * 1.45), f(-r * 0.12),
        f(r * 0.2), f(-r * 0.02), f(-r * 1.12), f(r * 0.02))
    out.append(path(d, colour))
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(-r * 0.7), f(-r * 0.75), f(-r * 0.2), f(-r * 1.08), f(r * 0.45),
                                           f(-r * 1.0)), "none", shade(colour, 0.35), 2.2))
    band = GOLD if upgraded else shade(colour, -0.3)
    out.append(line([(-r * 1.05, -r * 0.2), (r * 1.2, -r * 0.3)], band, 3.2 if upgraded else 2.2))
    if net:
        for i in range(4):
            x = -r * 0.8 + i * r * 0.5
            out.append(line([(x, -r * 0.95), (x + r * 0.3, -r * 0.3)], shade(colour, -0.25), 1.1))
    if goggles:
        out.append(rect(-r * 0.1, -r * 0.72, r * 0.95, r * 0.34, "#4f3a2a", rx=r * 0.15, width=1.6))
        out.append(circle(r * 0.25, -r * 0.55, r * 0.2, "#9fe3ff", width=1.4))
        out.append(circle(r * 0.68, -r * 0.55, r * 0.2, "#9fe3ff", width=1.4))
    if upgraded:
        out.append(polygon(star_points(-r * 0.35, -r * 0.62, r * 0.26, r * 0.11), GOLD, width=1.2))
    # chin strap
    out.append(line([(-r * 0.15, -r * 0.1), (r * 0.2, r * 0.85)], "#3a2c20", 1.6))
    return out


def beret(r, colour, upgraded=False):
    out = [path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(-r * 1.05), f(-r * 0.35), f(-r * 0.7), f(-r * 1.35), f(r * 0.55), f(-r * 1.08),
        f(r * 0.95), f(-r * 0.75), f(-r * 1.05), f(-r * 0.35)), colour)]
    out.append(line([(-r * 1.0, -r * 0.38), (r * 0.85, -r * 0.55)], GOLD if upgraded else shade(colour, -0.35), 3))
    out.append(circle(r * 0.45, -r * 0.7, r * 0.16, GOLD if upgraded else "#d8d8d8", width=1.2))
    return out


def cap(r, colour, upgraded=False):
    out = [path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(-r * 1.0), f(-r * 0.3), f(-r * 0.2), f(-r * 1.45), f(r * 0.95), f(-r * 0.45),
        f(-r * 1.0), f(-r * 0.3)), colour)]
    out.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(r * 0.6), f(-r * 0.5), f(r * 1.3), f(-r * 0.55), f(r * 1.7), f(-r * 0.3),
        f(r * 0.6), f(-r * 0.5)), shade(colour, -0.2)))
    out.append(circle(-r * 0.05, -r * 0.78, r * 0.18, GOLD if upgraded else shade(colour, 0.4), width=1.2))
    # sunglasses
    out.append(rect(r * 0.25, -r * 0.22, r * 0.62, r * 0.3, "#1d2430", rx=r * 0.1, width=1.2))
    out.append(line([(r * 0.32, -r * 0.16), (r * 0.5, -r * 0.16)], "#7fb2d9", 1.3))
    return out


def gas_mask(r, colour, upgraded=False):
    out = []
    out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(-r * 1.1), f(r * 0.2), f(-r * 1.15), f(-r * 1.3), f(r * 0.3), f(-r * 1.15),
        f(r * 1.15), f(-r * 0.9), f(r * 1.0), f(-r * 0.2), f(0), f(-r * 0.6), f(-r * 1.1), f(r * 0.2)), colour))
    out.append(ellipse(r * 0.52, -r * 0.1, r * 0.3, r * 0.28, "#2f3a3a", width=1.6))
    out.append(ellipse(r * 0.55, -r * 0.12, r * 0.2, r * 0.18, "#ffb347" if not upgraded else "#ffe066",
                       stroke=None, opacity=0.9))
    out.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(r * 0.2), f(r * 0.3), f(r * 0.8), f(r * 0.15), f(r * 1.15), f(r * 0.45), f(r * 0.95), f(r * 0.95),
        f(r * 0.45), f(r * 1.0), f(r * 0.2), f(r * 0.3)), "#55605a"))
    out.append(circle(r * 1.12, r * 0.72, r * 0.28, "#3a403c", width=1.6))
    out.append(circle(r * 1.12, r * 0.72, r * 0.13, GOLD if upgraded else "#6f7a74", width=1))
    return out


def hood(r, colour, upgraded=False):
    out = [path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(-r * 1.25), f(r * 0.9), f(-r * 1.4), f(-r * 1.35), f(r * 0.35), f(-r * 1.22),
        f(r * 1.05), f(-r * 1.0), f(r * 0.95), f(-r * 0.45), f(r * 0.1), f(-r * 0.7),
        f(-r * 0.35), f(r * 0.4), f(-r * 0.6), f(r * 1.15), f(-r * 1.25), f(r * 0.9)), colour)]
    for (x, y, s) in ((-r * 0.7, -r * 0.6, 0.22), (-r * 0.2, -r * 0.95, 0.18), (-r * 0.95, r * 0.2, 0.2)):
        out.append(ellipse(x, y, r * s, r * s * 0.7, shade(colour, -0.25), stroke=None))
    out.append(line([(r * 0.05, -r * 0.72), (r * 0.95, -r * 0.5)], GOLD if upgraded else shade(colour, -0.3), 2.4))
    return out


def bandana(r, colour, upgraded=False):
    out = [path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(-r * 1.0), f(-r * 0.25), f(-r * 0.1), f(-r * 1.4), f(r * 0.95), f(-r * 0.5),
        f(r * 0.95), f(-r * 0.3), f(0), f(-r * 0.55), f(-r * 1.0), f(-r * 0.25)), colour)]
    out.append(path("M%s,%s l%s,%s l%s,%s Z" % (f(-r * 0.95), f(-r * 0.35), f(-r * 0.65), f(r * 0.25),
                                                f(r * 0.2), f(r * 0.35)), colour))
    out.append(path("M%s,%s l%s,%s l%s,%s Z" % (f(-r * 0.95), f(-r * 0.3), f(-r * 0.55), f(r * 0.65),
                                                f(r * 0.35), f(r * 0.1)), shade(colour, -0.15)))
    for (x, y) in ((-r * 0.4, -r * 0.85), (r * 0.15, -r * 0.95), (r * 0.55, -r * 0.65)):
        out.append(circle(x, y, r * 0.07, GOLD if upgraded else "#ffffff", stroke=None))
    # stubble
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(r * 0.15), f(r * 0.55), f(r * 0.6), f(r * 0.95), f(r * 0.98),
                                           f(r * 0.55)), "none", "#6b5646", 2.4, opacity=0.55))
    return out


def visor_helmet(r, colour, visor, upgraded=False):
    out = [path(smooth_closed([(-r * 1.12, r * 0.3), (-r * 1.2, -r * 0.7), (-r * 0.3, -r * 1.28),
                               (r * 0.7, -r * 1.1), (r * 1.18, -r * 0.3), (r * 1.1, r * 0.15),
                               (r * 0.2, r * 0.1), (-r * 0.4, r * 0.55)]), colour)]
    out.append(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(r * 0.05), f(-r * 0.5), f(r * 0.7), f(-r * 0.72), f(r * 1.2), f(-r * 0.35), f(r * 1.12), f(r * 0.1),
        f(r * 0.6), f(r * 0.05), f(r * 0.05), f(-r * 0.5)), visor, width=1.8))
    out.append(line([(r * 0.25, -r * 0.45), (r * 0.8, -r * 0.55)], "#ffffff", 1.6, opacity=0.8))
    out.append(rect(-r * 1.3, -r * 0.55, r * 0.35, r * 0.7, GOLD if upgraded else shade(colour, -0.25),
                    rx=2, width=1.4))
    out.append(line([(-r * 1.12, -r * 0.55), (-r * 1.3, -r * 1.45)], OUTLINE, 1.8))
    out.append(circle(-r * 1.3, -r * 1.5, r * 0.14, visor, width=1.2))
    return out


def heavy_helmet(r, colour, upgraded=False):
    out = [path(smooth_closed([(-r * 1.2, r * 0.5), (-r * 1.28, -r * 0.8), (-r * 0.2, -r * 1.35),
                               (r * 0.9, -r * 1.1), (r * 1.3, -r * 0.35), (r * 0.25, -r * 0.3),
                               (-r * 0.3, r * 0.2)]), colour)]
    # face guard bars
    out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s" % (f(r * 0.2), f(-r * 0.32), f(r * 1.25), f(-r * 0.35),
                                                   f(r * 1.15), f(r * 0.75), f(r * 0.3), f(r * 0.95)),
                    "none", shade(colour, -0.25), 3))
    out.append(line([(r * 0.75, -r * 0.32), (r * 0.72, r * 0.85)], shade(colour, -0.25), 2.4))
    for (x, y) in ((-r * 0.9, -r * 0.2), (-r * 0.75, -r * 0.85), (-r * 0.1, -r * 1.1)):
        out.append(circle(x, y, r * 0.08, GOLD if upgraded else shade(colour, 0.4), width=0.8))
    if upgraded:
        out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(-r * 0.5), f(-r * 1.25), f(-r * 0.2), f(-r * 1.85),
                                                   f(r * 0.15), f(-r * 1.3)), GOLD, width=1.4))
    return out


HEADGEAR = {
    "helmet": lambda r, c, up: helmet(r, c, up),
    "helmet_net": lambda r, c, up: helmet(r, c, up, net=True),
    "helmet_goggles": lambda r, c, up: helmet(r, c, up, goggles=True),
    "beret": beret,
    "cap": cap,
    "gas_mask": gas_mask,
    "hood": hood,
    "bandana": bandana,
    "visor_helmet": lambda r, c, up: visor_helmet(r, c, "#6fe6ff" if not up else "#ffe36f", up),
    "heavy_helmet": heavy_helmet,
}


# ----------------------------------------------------------------------------- weapons

def _trim(up, colour):
    return GOLD if up else colour


def rifle(svg, up):
    items = [
        polygon([(-25, -4), (-4, -6), (-2, 2), (-23, 7)], svg.shaded(WOOD)),
        rect(-6, -10, 36, 10, svg.shaded(METAL), rx=2),
        rect(14, -10, 16, 9, svg.shaded(WOOD), rx=2),
        rect(29, -8, 28 if up else 24, 4, METAL_DARK, rx=1.5),
        polygon([(6, 0), (13, 0), (15, 13), (8, 13)], METAL_DARK),
        rect(48 if not up else 52, -12, 3, 4, METAL_DARK, width=1.2),
        line([(-4, -10), (28, -10)], _trim(up, shade(METAL, 0.3)), 1.6),
    ]
    if up:
        items += [rect(2, -17, 20, 6, METAL_DARK, rx=2.5), circle(22, -14, 3, "#9fe3ff", width=1.2),
                  line([(-2, -4), (28, -4)], GOLD, 2)]
    return dict(items=items, fore=(22, 1), muzzle=(59 if up else 55, -6), rear=(-24, 1), mag=(10, 8))


def flamethrower(svg, up):
    nozzle = "#6b6f78"
    items = [
        rect(-8, -11, 46, 11, svg.shaded("#c7462c" if not up else "#d9a21c"), rx=4),
        rect(36, -9, 10, 7, nozzle, rx=1.5),
        polygon([(45, -11), (56, -13), (56, 2), (45, 0)], svg.shaded(nozzle)),
        rect(14, -2, 6, 12, METAL_DARK, rx=2),
        line([(-4, -6), (34, -6)], _trim(up, shade("#c7462c", 0.35)), 2),
        circle(57, -5.5, 2.8, "#62c8ff", width=1.0),
    ]
    if up:
        items += [polygon([(45, -20), (54, -21), (54, -15), (45, -14)], svg.shaded(nozzle)),
                  rect(-6, -19, 52, 6, GOLD, rx=3, width=1.6)]
    return dict(items=items, fore=(17, 6), muzzle=(58, -5.5), rear=(-8, -2), mag=(0, 4))


def sniper(svg, up):
    barrel = "#5a6272" if not up else "#3d6ea8"
    items = [
        polygon([(-28, -5), (-4, -7), (-2, 3), (-26, 8), (-30, 4)], svg.shaded("#6f7a45")),
        rect(-6, -10, 38, 10, svg.shaded("#5b6438"), rx=2),
        rect(31, -7, 50, 4, barrel, rx=1.5),
        rect(2, -19, 28, 7, METAL_DARK, rx=3),
        circle(31, -15.5, 3.5, "#9fe3ff" if not up else "#7df3ff", width=1.2),
        line([(60, -3), (54, 10)], METAL_DARK, 2), line([(60, -3), (66, 10)], METAL_DARK, 2),
        polygon([(8, 0), (14, 0), (15, 9), (9, 9)], METAL_DARK),
    ]
    if up:
        for x in (40, 50, 60, 70):
            items.append(rect(x, -9, 4, 8, GOLD, rx=1, width=1.1))
        items.append(circle(82, -5, 4, "#7df3ff", width=1.2))
    return dict(items=items, fore=(24, 1), muzzle=(83, -5), rear=(-27, 2), mag=(11, 6))


def shotgun(svg, up, pump=0.0):
    items = [
        polygon([(-24, -3), (-4, -6), (-2, 2), (-22, 8)], svg.shaded(WOOD)),
        rect(-6, -11, 24, 12, svg.shaded(METAL), rx=2),
        rect(17, -10, 36, 4, METAL_DARK, rx=1.5),
        rect(17, -6, 36, 4, METAL, rx=1.5),
        rect(22 - pump, -3, 15, 7, svg.shaded(WOOD), rx=2.5),
        line([(-4, -8), (16, -8)], _trim(up, shade(METAL, 0.3)), 1.6),
    ]
    if up:
        items += [circle(6, 6, 7, svg.shaded(METAL_DARK), width=1.8), circle(6, 6, 3, GOLD, width=1),
                  rect(48, -12, 6, 11, GOLD, rx=1.5, width=1.2)]
    return dict(items=items, fore=(29 - pump, 3), muzzle=(54, -6), rear=(-23, 2), mag=(6, 4))


def bazooka(svg, up):
    tube = "#5f6b3b" if not up else "#6b5a2a"
    items = [
        rect(-36, -19, 80, 15, svg.shaded(tube), rx=5),
        rect(-40, -21, 8, 19, METAL_DARK, rx=2),
        rect(40, -21, 7, 19, METAL_DARK, rx=2),
        path("M47,-18 Q60,-12 47,-6 Z", svg.shaded("#b5452e" if not up else GOLD)),
        rect(-3, -4, 6, 10, METAL_DARK, rx=2),
        rect(14, -4, 5, 9, METAL_DARK, rx=2),
        rect(4, -26, 10, 7, METAL_DARK, rx=2),
        line([(-30, -12), (36, -12)], _trim(up, shade(tube, 0.3)), 2),
    ]
    if up:
        items += [rect(-20, -20, 4, 17, GOLD, rx=1, width=1.1), rect(24, -20, 4, 17, GOLD, rx=1, width=1.1)]
    return dict(items=items, fore=(16, 4), muzzle=(58, -12), rear=(-42, -12), mag=(47, -12))


def tesla(svg, up):
    coil = GOLD if up else "#d4813a"
    items = [
        rect(-8, -11, 36, 12, svg.shaded("#3f4a66"), rx=3),
        rect(26, -8, 18, 6, METAL_DARK, rx=2),
        rect(13, 0, 6, 11, METAL_DARK, rx=2),
    ]
    for x in (28, 34, 40):
        items.append(rect(x, -12, 4, 14, coil, rx=1.5, width=1.2))
    orb = 5.5 if not up else 7
    items.append(circle(48, -5, orb, svg.rgrad("#ffffff", "#59d8ff", "orbglow"), width=1.4))
    items.append(line([(-6, -5), (24, -5)], "#59d8ff", 2, opacity=0.9))
    return dict(items=items, fore=(16, 6), muzzle=(50, -5), rear=(-8, -2), mag=(2, 4))


def handcannon(svg, up):
    body = "#6b4b3a" if not up else "#7a5a2a"
    items = [
        rect(-10, -12, 26, 16, svg.shaded(body), rx=4),
        path("M14,-15 L44,-18 Q52,-8 44,4 L14,7 Z", svg.shaded(METAL)),
        ellipse(45, -7, 5, 11, METAL_DARK),
        ellipse(46, -7, 2.5, 7, "#15171b", stroke=None),
        rect(-2, 2, 7, 11, METAL_DARK, rx=2),
        line([(16, -13), (16, 5)], _trim(up, shade(METAL, 0.3)), 3),
        line([(30, -15.5), (30, 5.5)], _trim(up, shade(METAL, 0.3)), 3),
    ]
    if up:
        items += [line([(40, -17), (40, 3.5)], GOLD, 3), circle(2, -4, 3, GOLD, width=1)]
    return dict(items=items, fore=(22, 6), muzzle=(48, -7), rear=(-10, -4), mag=(0, 6))


def smg(svg, up):
    items = [
        line([(-16, -6), (-16, 2), (-4, 2)], METAL_DARK, 2.4),
        rect(-6, -10, 30, 10, svg.shaded("#3e434d"), rx=2),
        rect(23, -7, 13 if not up else 17, 4, METAL_DARK, rx=1.5),
        polygon([(4, 0), (10, 0), (11, 17 if not up else 21), (5, 17 if not up else 21)], METAL_DARK),
        rect(14, -1, 5, 8, METAL_DARK, rx=2),
        line([(-4, -10), (22, -10)], _trim(up, shade(METAL, 0.3)), 1.6),
    ]
    if up:
        items += [rect(4, -15, 10, 5, METAL_DARK, rx=2), circle(13, -12.5, 1.6, "#ff4d4d", stroke=None),
                  line([(5, 8), (10, 8)], GOLD, 2)]
    return dict(items=items, fore=(16, 4), muzzle=(37 if not up else 41, -5), rear=(-16, -2), mag=(7, 8))


WEAPONS = {
    "rifle": rifle, "flamethrower": flamethrower, "sniper": sniper, "shotgun": shotgun,
    "bazooka": bazooka, "tesla": tesla, "handcannon": handcannon, "smg": smg,
}


# ----------------------------------------------------------------------------- back items

def backpack(svg, sk, colour, up=False):
    p = sk.torso_point(0.62, -sk.body.chest_w / 2 - 3)
    return [group([rect(-9, -13, 15, 26, svg.shaded(colour), rx=4),
                   rect(-10, -2, 17, 5, shade(colour, -0.25), rx=2, width=1.4),
                   ellipse(-7, 10, 4, 6, "#7b8a52" if not up else GOLD, width=1.4)],
                  "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(sk.pose.lean)))]


def fuel_tanks(svg, sk, colour, up=False):
    p = sk.torso_point(0.55, -sk.body.chest_w / 2 - 5)
    tank = GOLD if up else colour
    return [group([rect(-12, -20, 11, 36, svg.shaded(shade(tank, -0.1)), rx=5),
                   rect(-5, -22, 11, 38, svg.shaded(tank), rx=5),
                   rect(-2, -26, 5, 5, METAL_DARK, rx=1, width=1.2),
                   line([(0, -4), (6, -4)], OUTLINE, 1.4)],
                  "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(sk.pose.lean)))]


def generator_pack(svg, sk, colour, up=False):
    p = sk.torso_point(0.6, -sk.body.chest_w / 2 - 4)
    glow = "#ffe36f" if up else "#6fe6ff"
    return [group([rect(-11, -17, 16, 32, svg.shaded(colour), rx=3),
                   rect(-8, -12, 6, 22, glow, rx=3, width=1.4),
                   line([(-2, -17), (-2, -34)], OUTLINE, 2),
                   circle(-2, -36, 3.2, glow, width=1.2)],
                  "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(sk.pose.lean)))]


def rocket_satchel(svg, sk, colour, up=False):
    p = sk.torso_point(0.5, -sk.body.chest_w / 2 - 2)
    head = GOLD if up else "#b5452e"
    return [group([rect(-6, -26, 6, 16, "#7a7f6a", rx=2, width=1.4), path("M-6,-26 Q-3,-34 0,-26 Z", head, width=1.4),
                   rect(-13, -22, 6, 14, "#7a7f6a", rx=2, width=1.4), path("M-13,-22 Q-10,-30 -7,-22 Z", head, width=1.4),
                   rect(-14, -12, 17, 22, svg.shaded(colour), rx=4)],
                  "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(sk.pose.lean)))]


def camo_cape(svg, sk, colour, up=False):
    a = sk.torso_point(1.0, -sk.body.chest_w * 0.3)
    b = sk.torso_point(0.05, -sk.body.hip_w / 2 - 10)
    c = sk.torso_point(0.25, -sk.body.hip_w / 2 + 2)
    d = "M%s,%s Q%s,%s %s,%s L%s,%s Z" % (f(a[0]), f(a[1]), f(b[0] - 6), f((a[1] + b[1]) / 2), f(b[0]), f(b[1]),
                                        f(c[0]), f(c[1]))
    return [path(d, svg.shaded(colour)), line([b, (b[0] + 5, b[1] - 4), (b[0] + 9, b[1] + 1)], shade(colour, -0.3), 1.5)]


def bandolier(sk, colour, shell="#d9a441", up=False):
    a = sk.torso_point(0.95, -sk.body.chest_w * 0.35)
    b = sk.torso_point(0.12, sk.body.hip_w * 0.5 + sk.body.belly * 0.5)
    out = [line([a, b], OUTLINE, 8), line([a, b], colour, 5.5)]
    for i in range(1, 5):
        t = i / 5.0
        p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        out.append(rect(p[0] - 1.8, p[1] - 3.5, 3.6, 6, GOLD if up else shell, rx=1, width=1))
    return out


def scarf(sk, colour):
    n = sk.torso_point(1.0, 0)
    return [path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (f(n[0] - 8), f(n[1] - 1), f(8), f(5), f(16), f(0),
                                                       f(-6), f(5), f(-16), f(0)), colour, width=1.8),
            path("M%s,%s l%s,%s l%s,%s Z" % (f(n[0] - 7), f(n[1] + 1), f(-10), f(9), f(5), f(2)), shade(colour, -0.12),
                 width=1.6)]


def shoulder_pad(svg, sk, colour, up=False):
    s = sk.shoulder_f
    return [ellipse(s[0] + 1, s[1] + 2, 8.5, 6.5, svg.shaded(GOLD if up else colour), width=LINE * 0.9)]


def medal(sk):
    p = sk.torso_point(0.7, sk.body.chest_w * 0.2)
    return [polygon(star_points(p[0], p[1], 5.2, 2.3), GOLD, width=1.2)]


# ----------------------------------------------------------------------------- shot effects

def muzzle_flash(p, angle, size, colour="#ffd34d", core="#fff6c8"):
    """A spiky flash pointing along `angle` at point p."""
    pts = []
    for i, a in enumerate((-70, -35, -12, 0, 12, 35, 70)):
        r = size * (1.0 if a == 0 else 0.55 if abs(a) < 20 else 0.35)
        pts.append((r * math.cos(math.radians(a)), r * math.sin(math.radians(a))))
    pts.append((-size * 0.2, 0))
    body = [polygon(pts, colour, stroke="#e07b1a", width=1.4),
            ellipse(size * 0.25, 0, size * 0.3, size * 0.18, core, stroke=None)]
    return group(body, "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(angle)))


def flame_jet(p, angle, length, phase):
    out = []
    for i in range(4):
        t = (i + phase) / 4.0
        x = length * t
        r = 4 + 9 * t
        out.append(circle(x, math.sin(phase * 3 + i) * 2, r, "#ff8a1f" if i % 2 else "#ffc23d", stroke="#d9480f",
                          width=1.2, opacity=1 - t * 0.5))
    out.append(ellipse(length * 0.1, 0, 8, 4, "#fff3b0", stroke=None))
    return group(out, "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(angle)))


def electric_arc(p, angle, length, rng, colour="#8ff3ff"):
    pts = [(0, 0)]
    n = 6
    for i in range(1, n + 1):
        pts.append((length * i / n, rng.uniform(-5, 5) if i < n else 0))
    body = [line(pts, "#2a6fd6", 4.5, opacity=0.7), line(pts, colour, 2.2), line(pts, "#ffffff", 0.9)]
    return group(body, "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(angle)))


def smoke_puff(p, radius, opacity, colour="#d9d4cc"):
    out = []
    for dx, dy, k in ((0, 0, 1.0), (-radius * 0.7, radius * 0.2, 0.7), (radius * 0.6, radius * 0.3, 0.75),
                      (0, -radius * 0.55, 0.65)):
        out.append(circle(p[0] + dx, p[1] + dy, radius * k, colour, stroke=shade(colour, -0.3), width=1.2))
    return group(out, opacity=opacity)
