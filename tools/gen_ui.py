#!/usr/bin/python3
"""Draws the interface art: buttons, panels, dialog frames, icons, bars, the level map,
the door transition with the "Lanehold" logo, menu backgrounds, the ending's story panels,
quest and stat icons, and the window icon.

Button pictures carry no text (labels are drawn by the game); each comes in a normal,
_pressed and _disabled look. Sizes are in virtual pixels of the 1280 x 720 screen.
"""
import math
import random
import sys

import gen_battle
import gen_enemies
import gen_units
from assetlib import out as outmod
from assetlib.soldiers import GOLD
from assetlib.svg import (OUTLINE, Batch, Svg, circle, ellipse, group, line, path, polygon, rect, shade,
                          star_points, text, f, mix)

# Button colours: (top, bottom) of the face.
BUTTON_COLOURS = {
    "green": ("#8fdc4a", "#4f9f2a"),
    "orange": ("#ffc04a", "#e07a1a"),
    "blue": ("#6fc6ff", "#2f7fd0"),
    "red": ("#ff7a6a", "#c9302a"),
    "purple": ("#c79aff", "#7a4fd0"),
}
BUTTON_SIZES = {"": (240, 88), "_small": (160, 64), "_round": (96, 96)}

PANEL_LOOKS = {
    "wood": ("#c98f55", "#9a6434", "#6b4322"),
    "light": ("#fff4d6", "#f0d9a8", "#a8864f"),
    "dark": ("#4a5366", "#2f3645", "#1c212b"),
}

BAR_COLOURS = {"green": ("#8fef5a", "#3fae2a"), "red": ("#ff7a6a", "#d0302a"), "yellow": ("#ffe66a", "#e0a21a"),
               "blue": ("#7fd6ff", "#2f86d6")}

QUEST_ICONS = {
    "01": "zombie", "02": "flag", "03": "mine", "04": "snow", "05": "plane",
    "06": "star", "07": "trophy", "08": "gem", "09": "star_bag", "10": "energy",
}

# Level map: three tiles side by side; the road's centre line is
# y = MAP_ROAD_Y + MAP_ROAD_AMP * sin(2 pi x / MAP_ROAD_PERIOD) over x = 0 .. 3 * MAP_TILE_W.
MAP_TILE_W, MAP_TILE_H = 1200, 720
MAP_ROAD_Y, MAP_ROAD_AMP, MAP_ROAD_PERIOD = 400, 150, 800


# ----------------------------------------------------------------------------- buttons

def grey(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    v = int(0.3 * r + 0.59 * g + 0.11 * b)
    return "#%02x%02x%02x" % (v, v, v)


def button_svg(colours, size, look, round_=False):
    w, h = size
    svg = Svg(w, h)
    top, bot = colours
    if look == "disabled":
        top, bot = mix(grey(top), "#9aa0a8", 0.3), mix(grey(bot), "#6b707a", 0.3)
    lip = 6 if look != "pressed" else 1
    y0 = 3 + (6 - lip)
    rx = (h - 10) / 2 if round_ else min(22, h * 0.3)
    if round_:
        svg.add(circle(w / 2, h / 2 + 2, w / 2 - 4, shade(bot, -0.35), width=3))
        svg.add(circle(w / 2, h / 2 - lip / 2 + 2 + (6 - lip) / 2, w / 2 - 6, svg.vgrad(top, bot), width=3))
        if look != "pressed":
            svg.add(ellipse(w / 2, h * 0.3, w * 0.28, h * 0.12, "#ffffff", stroke=None, opacity=0.35))
        return svg
    svg.add(rect(3, y0 + lip, w - 6, h - 6 - lip - (6 - lip), shade(bot, -0.35), rx=rx, width=3))
    svg.add(rect(3, y0, w - 6, h - 6 - lip - (6 - lip) + 0.01, svg.vgrad(top, bot), rx=rx, width=3))
    if look != "pressed":
        svg.add(rect(14, y0 + 6, w - 28, (h - 12) * 0.3, "#ffffff", rx=rx * 0.6, stroke=None, opacity=0.3))
    return svg


# ----------------------------------------------------------------------------- panels and frames

def panel_svg(w, h, look, title_band=False):
    a, b, ink = PANEL_LOOKS[look]
    svg = Svg(w, h)
    svg.add(rect(4, 6, w - 8, h - 8, "#000000", rx=26, stroke=None, opacity=0.25))
    svg.add(rect(3, 3, w - 6, h - 9, svg.vgrad(a, b), rx=24, stroke=ink, width=5))
    svg.add(rect(14, 14, w - 28, h - 31, "none", rx=16, stroke=shade(a, 0.3), width=2.5, opacity=0.8))
    if look == "wood":
        rng = random.Random(w * 7 + h)
        for k in range(int(h / 26)):
            y = 24 + k * 26 + rng.uniform(-4, 4)
            svg.add(line([(24, y), (w * rng.uniform(0.4, 0.9), y + rng.uniform(-2, 2))], shade(b, -0.12), 2, opacity=0.5))
        for (x, y) in ((20, 20), (w - 20, 20), (20, h - 26), (w - 20, h - 26)):
            svg.add(circle(x, y, 5, "#d9d0c0", width=1.8))
    return svg


def dialog_frame(w, h):
    """Dialog body: light parchment inside a wooden rim, with a dark ribbon band for the title."""
    svg = Svg(w, h)
    svg.add(rect(6, 10, w - 12, h - 14, "#000000", rx=30, stroke=None, opacity=0.3))
    svg.add(rect(4, 4, w - 8, h - 12, svg.vgrad("#b87a45", "#7a4a26"), rx=30, stroke=OUTLINE, width=5))
    svg.add(rect(22, 22, w - 44, h - 48, svg.vgrad("#fff7e2", "#f1dcb0"), rx=18, stroke="#8a6035", width=3))
    for (x, y) in ((14, 14), (w - 14, 14), (14, h - 22), (w - 14, h - 22)):
        svg.add(circle(x, y, 6, GOLD, width=2))
    return svg


def ribbon(w, h, colour="#d0463a"):
    svg = Svg(w, h)
    tail = h * 0.35
    svg.add(polygon([(0, h * 0.35), (tail * 1.4, h * 0.35), (tail * 1.4, h * 0.95), (tail * 0.3, h * 0.95),
                     (tail * 0.8, h * 0.65)], shade(colour, -0.3), width=3))
    svg.add(polygon([(w, h * 0.35), (w - tail * 1.4, h * 0.35), (w - tail * 1.4, h * 0.95), (w - tail * 0.3, h * 0.95),
                     (w - tail * 0.8, h * 0.65)], shade(colour, -0.3), width=3))
    svg.add(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(tail), f(h * 0.12), f(w / 2), f(-h * 0.02), f(w - tail), f(h * 0.12), f(w - tail), f(h * 0.78),
        f(w / 2), f(h * 0.62), f(tail), f(h * 0.78)), svg.vgrad(shade(colour, 0.2), colour), width=3.5))
    return svg


def banner(colour, star_colour):
    """A ribbon with a star at each end; the word on it is a label of the game, in the player's language."""
    svg = Svg(600, 170)
    r = ribbon(600, 170, colour)
    svg.defs.update(r.defs)
    svg.add(r.body)
    for x in (70, 530):
        svg.add(polygon(star_points(x, 40, 24, 11), star_colour, width=3))
    return svg


def star_svg(size, filled):
    svg = Svg(size, size)
    c = size / 2
    pts = star_points(c, c + size * 0.03, size * 0.47, size * 0.22)
    if filled:
        svg.add(polygon(pts, svg.vgrad("#fff27a", "#f0a81a"), stroke="#8a4f0a", width=size * 0.05))
        svg.add(polygon(star_points(c - size * 0.05, c - size * 0.04, size * 0.18, size * 0.08), "#ffffff", stroke=None,
                        opacity=0.5))
    else:
        svg.add(polygon(pts, "#6b6f7a", stroke="#3a3d44", width=size * 0.05, opacity=0.9))
        svg.add(polygon(star_points(c, c + size * 0.03, size * 0.3, size * 0.14), "#52565f", stroke=None))
    return svg


def star_row(count):
    """Three small stars, `count` of them filled: 108 x 40 (level buttons)."""
    svg = Svg(108, 40)
    for k in range(3):
        filled = k < count
        y = 22 if k == 1 else 24
        size = 34 if k == 1 else 30
        pts = star_points(18 + k * 36, y, size / 2, size / 4.4)
        if filled:
            svg.add(polygon(pts, svg.vgrad("#fff27a", "#f0a81a"), stroke="#8a4f0a", width=2.2))
        else:
            svg.add(polygon(pts, "#6b6f7a", stroke="#3a3d44", width=2.2))
    return svg


# ----------------------------------------------------------------------------- icons

def icon(name, size=64):
    svg = Svg(size, size)
    s = size / 64.0
    items = ICONS[name](svg)
    svg.add(group(items, "scale(%s)" % f(s)))
    return svg


def _gem(svg):
    return [polygon([(32, 58), (6, 24), (16, 10), (48, 10), (58, 24)], svg.vgrad("#8ff0ff", "#1fa6e0"), width=3),
            polygon([(16, 10), (24, 24), (40, 24), (48, 10)], "#c8fbff", width=2),
            polygon([(24, 24), (32, 58), (40, 24)], "#5fd6ff", width=2), line([(6, 24), (58, 24)], OUTLINE, 2)]


def _star(svg):
    return [polygon(star_points(32, 34, 28, 13), svg.vgrad("#fff27a", "#f0a81a"), stroke="#8a4f0a", width=3),
            polygon(star_points(28, 30, 10, 4.5), "#ffffff", stroke=None, opacity=0.5)]


def _energy(svg):
    return [polygon([(38, 4), (12, 36), (30, 36), (24, 60), (52, 26), (34, 26), (42, 4)],
                    svg.vgrad("#fff27a", "#ff9a1a"), stroke="#8a4f0a", width=3)]


def _gold(svg):
    coin = gen_battle.coin_svg(56)
    svg.defs.update(coin.defs)
    return [group(coin.body, "translate(4,4)")]


def _plus(svg):
    return [circle(32, 32, 27, svg.vgrad("#8fdc4a", "#4f9f2a"), width=3),
            line([(32, 18), (32, 46)], "#ffffff", 8), line([(18, 32), (46, 32)], "#ffffff", 8)]


def _speaker(svg, on):
    out = [polygon([(10, 24), (22, 24), (36, 10), (36, 54), (22, 40), (10, 40)], svg.vgrad("#ffffff", "#d8dde5"), width=3)]
    if on:
        out += [path("M42,22 Q50,32 42,42", "none", OUTLINE, 6), path("M42,22 Q50,32 42,42", "none", "#ffffff", 3),
                path("M48,14 Q62,32 48,50", "none", OUTLINE, 6), path("M48,14 Q62,32 48,50", "none", "#ffffff", 3)]
    return out


def _note(svg, on):
    out = [line([(24, 46), (24, 12), (50, 6), (50, 40)], OUTLINE, 7), line([(24, 46), (24, 12), (50, 6), (50, 40)], "#ffffff", 3.5),
           ellipse(18, 48, 9, 7, svg.vgrad("#ffffff", "#d8dde5"), width=3),
           ellipse(44, 42, 9, 7, svg.vgrad("#ffffff", "#d8dde5"), width=3)]
    return out


def _cross(svg):
    return [line([(12, 12), (52, 52)], OUTLINE, 13), line([(52, 12), (12, 52)], OUTLINE, 13),
            line([(12, 12), (52, 52)], "#ff4a3a", 7), line([(52, 12), (12, 52)], "#ff4a3a", 7)]


def _off(svg, base):
    return base + _cross(svg)


def _pause(svg):
    return [rect(16, 12, 12, 40, "#ffffff", rx=3, width=3), rect(36, 12, 12, 40, "#ffffff", rx=3, width=3)]


def _play(svg):
    return [polygon([(20, 10), (54, 32), (20, 54)], "#ffffff", width=3)]


def _home(svg):
    return [polygon([(32, 8), (58, 32), (50, 32), (50, 56), (14, 56), (14, 32), (6, 32)], "#ffffff", width=3),
            rect(27, 38, 10, 18, "#c98f55", width=2)]


def _replay(svg):
    return [path("M50,36 A18,18 0 1 1 44,20", "none", OUTLINE, 11), path("M50,36 A18,18 0 1 1 44,20", "none", "#ffffff", 6),
            polygon([(36, 10), (54, 14), (46, 30)], "#ffffff", width=3)]


def _next(svg):
    return [polygon([(8, 14), (30, 32), (8, 50)], "#ffffff", width=3), polygon([(30, 14), (52, 32), (30, 50)], "#ffffff", width=3)]


def _menu(svg):
    return [rect(10, 12 + k * 16, 44, 9, "#ffffff", rx=4, width=3) for k in range(3)]


def _close(svg):
    return [line([(16, 16), (48, 48)], OUTLINE, 13), line([(48, 16), (16, 48)], OUTLINE, 13),
            line([(16, 16), (48, 48)], "#ffffff", 7), line([(48, 16), (16, 48)], "#ffffff", 7)]


def _back(svg):
    return [polygon([(8, 32), (30, 10), (30, 22), (56, 22), (56, 42), (30, 42), (30, 54)], "#ffffff", width=3)]


def _share(svg):
    return [line([(18, 32), (46, 16)], OUTLINE, 7), line([(18, 32), (46, 48)], OUTLINE, 7),
            line([(18, 32), (46, 16)], "#ffffff", 3.5), line([(18, 32), (46, 48)], "#ffffff", 3.5),
            circle(18, 32, 9, "#ffffff", width=3), circle(46, 16, 9, "#ffffff", width=3), circle(46, 48, 9, "#ffffff", width=3)]


def _video(svg):
    return [rect(6, 14, 40, 36, "#ffffff", rx=6, width=3), polygon([(46, 26), (58, 18), (58, 46), (46, 38)], "#ffffff", width=3),
            polygon([(20, 22), (34, 32), (20, 42)], "#e0302a", width=2)]


def _gift(svg):
    return [rect(8, 26, 48, 32, svg.vgrad("#ff7a6a", "#c9302a"), rx=4, width=3),
            rect(4, 18, 56, 12, svg.vgrad("#ff9a8a", "#e0463a"), rx=3, width=3),
            rect(28, 18, 8, 40, GOLD, width=2.4),
            path("M32,18 Q18,2 14,12 Q14,18 32,18 Z", GOLD, width=2.4), path("M32,18 Q46,2 50,12 Q50,18 32,18 Z", GOLD, width=2.4)]


def _quest(svg):
    return [rect(12, 6, 40, 52, svg.vgrad("#fff7e2", "#f1dcb0"), rx=5, width=3),
            rect(22, 2, 20, 10, "#8a6035", rx=3, width=2.4),
            line([(20, 24), (44, 24)], "#8a6035", 3), line([(20, 34), (44, 34)], "#8a6035", 3),
            line([(20, 44), (36, 44)], "#8a6035", 3)]


def _units(svg):
    return [circle(32, 22, 12, "#f2c29b", width=3),
            path("M12,58 Q14,36 32,36 Q50,36 52,58 Z", "#667f3c", width=3),
            path("M18,20 Q18,6 32,6 Q46,6 46,20 Z", "#5f7436", width=3)]


def _skills(svg):
    return [polygon(star_points(32, 32, 28, 12, 8), svg.vgrad("#8fd3ff", "#2f7fd0"), width=3),
            circle(32, 32, 8, "#ffffff", width=2.4)]


def _library(svg):
    return [rect(8, 10, 22, 46, svg.vgrad("#c0392b", "#8a2a20"), rx=3, width=3),
            rect(30, 10, 26, 46, svg.vgrad("#5b7fa8", "#3a5a80"), rx=3, width=3),
            line([(12, 20), (26, 20)], GOLD, 2.4), line([(34, 20), (52, 20)], GOLD, 2.4)]


def _lock(svg):
    return [path("M20,30 V20 A12,12 0 0 1 44,20 V30", "none", OUTLINE, 10),
            path("M20,30 V20 A12,12 0 0 1 44,20 V30", "none", "#c9ccd3", 5),
            rect(12, 28, 40, 30, svg.vgrad("#ffd66b", "#d99a1e"), rx=6, width=3), circle(32, 42, 4.5, OUTLINE, stroke=None)]


def _check(svg):
    return [line([(12, 34), (26, 48), (52, 16)], OUTLINE, 14), line([(12, 34), (26, 48), (52, 16)], "#6fdc3a", 8)]


def _alert(svg):
    return [circle(32, 32, 26, svg.vgrad("#ff6a5a", "#d0302a"), width=3),
            rect(28, 14, 8, 24, "#ffffff", rx=3, stroke=None), circle(32, 47, 4.5, "#ffffff", stroke=None)]


def _skull(svg):
    return [path("M12,30 Q12,8 32,8 Q52,8 52,30 Q52,40 44,44 L44,54 L20,54 L20,44 Q12,40 12,30 Z", "#f2efe6", width=3),
            circle(24, 30, 6.5, OUTLINE, stroke=None), circle(40, 30, 6.5, OUTLINE, stroke=None),
            polygon([(32, 36), (28, 44), (36, 44)], OUTLINE, stroke=None),
            line([(26, 48), (26, 54)], OUTLINE, 2), line([(32, 48), (32, 54)], OUTLINE, 2), line([(38, 48), (38, 54)], OUTLINE, 2)]


def _zombie_head(svg):
    return [circle(32, 34, 24, svg.shaded("#8fbf6a"), width=3),
            circle(24, 30, 7, "#f4f1d0", width=2), circle(42, 31, 5, "#f4f1d0", width=2),
            circle(25, 31, 2.5, "#b3281e", stroke=None), circle(42, 32, 2, "#b3281e", stroke=None),
            path("M20,44 Q32,38 44,44 Q32,54 20,44 Z", "#5a1e24", width=2),
            line([(20, 12), (16, 4)], OUTLINE, 3), line([(30, 10), (30, 2)], OUTLINE, 3), line([(40, 12), (46, 4)], OUTLINE, 3)]


def _settings(svg):
    out = []
    for k in range(8):
        a = math.radians(k * 45)
        out.append(rect(28 + 22 * math.cos(a) - 4, 28 + 22 * math.sin(a) - 4, 16, 16, "#d8dde5", rx=3, width=2.4))
    out += [circle(32, 32, 20, svg.vgrad("#ffffff", "#c8ced8"), width=3), circle(32, 32, 8, "#6b707a", width=2.4)]
    return out


def _exit(svg):
    return [rect(8, 8, 30, 48, "#c98f55", rx=3, width=3), polygon([(34, 32), (50, 18), (50, 26), (60, 26), (60, 38),
                                                                 (50, 38), (50, 46)], "#ffffff", width=3)]


def _info(svg):
    return [circle(32, 32, 26, svg.vgrad("#6fc6ff", "#2f7fd0"), width=3), circle(32, 18, 4.5, "#ffffff", stroke=None),
            rect(28, 26, 8, 24, "#ffffff", rx=3, stroke=None)]


def _mail(svg):
    return [rect(6, 14, 52, 36, "#ffffff", rx=4, width=3), line([(8, 16), (32, 36), (56, 16)], OUTLINE, 3)]


def _rate(svg):
    return [path("M32,56 L10,34 Q0,22 10,12 Q22,2 32,16 Q42,2 54,12 Q64,22 54,34 Z", svg.vgrad("#ff7a9a", "#d0304a"), width=3)]


def _trophy(svg):
    return [path("M18,8 H46 V24 Q46,40 32,40 Q18,40 18,24 Z", svg.vgrad("#fff27a", "#f0a81a"), stroke="#8a4f0a", width=3),
            path("M18,12 Q6,12 8,22 Q10,30 20,30", "none", "#8a4f0a", 3), path("M46,12 Q58,12 56,22 Q54,30 44,30", "none", "#8a4f0a", 3),
            rect(28, 40, 8, 10, "#f0a81a", stroke="#8a4f0a", width=2.4), rect(18, 50, 28, 8, "#8a5a2a", rx=2, width=2.4)]


def _medal(svg):
    return [polygon([(16, 4), (30, 4), (36, 26), (24, 28)], "#2f7fd0", width=2.4),
            polygon([(48, 4), (34, 4), (28, 26), (40, 28)], "#c9302a", width=2.4),
            circle(32, 42, 18, svg.vgrad("#fff27a", "#f0a81a"), stroke="#8a4f0a", width=3),
            polygon(star_points(32, 42, 11, 5), "#fff8c0", stroke="#8a4f0a", width=1.8)]


def _flag(svg):
    return [line([(16, 60), (16, 6)], OUTLINE, 6), line([(16, 60), (16, 6)], "#c9ccd3", 3),
            path("M18,8 Q32,2 40,10 Q48,16 58,10 L58,34 Q48,40 40,34 Q32,26 18,32 Z", svg.vgrad("#ff7a6a", "#c9302a"), width=3)]


def _star_bag(svg):
    return [path("M14,28 Q10,58 32,58 Q54,58 50,28 Z", svg.vgrad("#c98f55", "#8a5a2a"), width=3),
            rect(20, 20, 24, 9, "#6b4322", rx=3, width=2.4)] + [
        group(_star(svg), "translate(18,30) scale(0.45)")]


def _mine_icon(svg):
    return [group(gen_battle.landmine(svg, 48, 56, 1.0), "translate(-16,-14)")]


def _snow_icon(svg):
    return [group([gen_battle.snow(32, 32, 24)])]


def _plane_icon(svg):
    plane = gen_battle.airplane_frame(0)
    svg.defs.update(plane.defs)
    return [group(plane.body, "translate(0,12) scale(0.29)")]


ICONS = {
    "gem": _gem, "star": _star, "energy": _energy, "gold": _gold, "plus": _plus,
    "sound_on": lambda s: _speaker(s, True), "sound_off": lambda s: _off(s, _speaker(s, False)),
    "music_on": lambda s: _note(s, True), "music_off": lambda s: _off(s, _note(s, False)),
    "cross": _cross, "pause": _pause, "play": _play, "home": _home, "replay": _replay, "next": _next,
    "menu": _menu, "close": _close, "back": _back, "share": _share, "video": _video, "gift": _gift,
    "quest": _quest, "units": _units, "skills": _skills, "library": _library, "lock": _lock,
    "check": _check, "alert": _alert, "skull": _skull, "zombie_head": _zombie_head, "settings": _settings,
    "exit": _exit, "info": _info, "mail": _mail, "rate": _rate, "trophy": _trophy, "flag": _flag,
    "star_bag": _star_bag, "medal": _medal,
}


def quest_icon(kind, size=80):
    svg = Svg(size, size)
    svg.add(circle(size / 2, size / 2, size / 2 - 3, svg.vgrad("#fff4d6", "#e9c98f"), stroke="#8a6035", width=3))
    draw = {"zombie": _zombie_head, "flag": _flag, "mine": _mine_icon, "snow": _snow_icon, "plane": _plane_icon,
            "star": _star, "trophy": _trophy, "gem": _gem, "star_bag": _star_bag, "energy": _energy}[kind]
    svg.add(group(draw(svg), "translate(%s,%s) scale(%s)" % (f(size * 0.14), f(size * 0.14), f(size * 0.72 / 64))))
    return svg


def stat_icon(stat, size=64):
    svg = Svg(size, size)
    svg.add(circle(32, 32, 29, svg.vgrad("#4a5366", "#2f3645"), width=3))
    if stat == "Damage":
        items = [polygon([(40, 8), (56, 8), (56, 24), (28, 52), (20, 44)], "#d8dde5", width=3),
                 line([(14, 38), (30, 54)], OUTLINE, 8), line([(14, 38), (30, 54)], "#c98f55", 4),
                 line([(10, 54), (16, 48)], OUTLINE, 8), line([(10, 54), (16, 48)], "#8a5a2a", 4)]
    elif stat == "Health":
        items = [path("M32,54 L12,34 Q4,24 12,16 Q22,8 32,20 Q42,8 52,16 Q60,24 52,34 Z", svg.vgrad("#ff7a6a", "#d0302a"),
                      width=3), ellipse(22, 22, 5, 3.5, "#ffffff", stroke=None, opacity=0.6)]
    elif stat == "AttackSpeed":
        items = [circle(34, 34, 20, "#ffffff", width=3), line([(34, 34), (34, 20)], OUTLINE, 3.5),
                 line([(34, 34), (44, 38)], OUTLINE, 3.5), line([(6, 22), (14, 22)], "#ffffff", 3),
                 line([(4, 32), (12, 32)], "#ffffff", 3), line([(6, 42), (14, 42)], "#ffffff", 3)]
    elif stat == "Range":
        items = [circle(32, 32, 22, "none", stroke="#ff6a5a", width=4), circle(32, 32, 12, "none", stroke="#ffffff", width=4),
                 circle(32, 32, 4, "#ff6a5a", stroke=None), line([(32, 4), (32, 16)], "#ffffff", 3),
                 line([(32, 48), (32, 60)], "#ffffff", 3), line([(4, 32), (16, 32)], "#ffffff", 3), line([(48, 32), (60, 32)], "#ffffff", 3)]
    else:  # Critical
        items = [polygon(star_points(32, 32, 26, 11, 8), svg.vgrad("#ffe14a", "#ff7a1a"), stroke="#8a2a0a", width=3),
                 text(32, 40, "!", 24, "#ffffff", stroke=OUTLINE, width=4)]
    svg.add(items)
    return svg


def progress_pip(enabled):
    svg = Svg(28, 28)
    if enabled:
        svg.add(rect(3, 3, 22, 22, svg.vgrad("#8fef5a", "#3fae2a"), rx=6, width=2.4))
        svg.add(rect(7, 6, 14, 5, "#ffffff", rx=2.5, stroke=None, opacity=0.45))
    else:
        svg.add(rect(3, 3, 22, 22, "#5b606b", rx=6, stroke="#3a3d44", width=2.4))
    return svg


# ----------------------------------------------------------------------------- bars

def bar_bg(w, h):
    svg = Svg(w, h)
    svg.add(rect(1.5, 1.5, w - 3, h - 3, "#2b2e38", rx=h / 2 - 1.5, stroke=OUTLINE, width=min(3, h * 0.2)))
    return svg


def bar_fill(w, h, colours):
    svg = Svg(w, h)
    svg.add(rect(0.5, 0.5, w - 1, h - 1, svg.vgrad(colours[0], colours[1]), rx=h / 2 - 0.5, stroke=None))
    svg.add(rect(h * 0.3, h * 0.15, w - h * 0.6, h * 0.28, "#ffffff", rx=h * 0.14, stroke=None, opacity=0.4))
    return svg


# ----------------------------------------------------------------------------- battle HUD pieces

def card_slot(locked=False):
    svg = Svg(112, 136)
    top, bot = ("#fff4d6", "#e9c98f") if not locked else ("#9aa0a8", "#6b707a")
    svg.add(rect(3, 3, 106, 130, svg.vgrad(top, bot), rx=14, stroke="#6b4322", width=4))
    svg.add(rect(10, 10, 92, 92, "#000000", rx=10, stroke=None, opacity=0.08))
    return svg


def card_overlay(colour, alpha, size=(112, 136)):
    w, h = size
    svg = Svg(w, h)
    svg.add(rect(3, 3, w - 6, h - 6, colour, rx=14, stroke=None, opacity=alpha))
    return svg


def card_blocked():
    """Shown over every unit card while a jamming zombie blocks placement: a red veil with
    a crossed-out signal."""
    svg = card_overlay("#c9302a", 0.55)
    cx, cy = 56, 74
    for r in (14, 26, 38):
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - r * 0.8), f(cy - r * 0.6), f(r), f(r), f(cx + r * 0.8), f(cy - r * 0.6))
        svg.add(path(d, "none", OUTLINE, 8), path(d, "none", "#ffffff", 4.5))
    svg.add(circle(cx, cy - 4, 6, "#ffffff", width=2.5))
    svg.add(line([(26, 28), (86, 96)], OUTLINE, 11), line([(26, 28), (86, 96)], "#ffe14a", 6))
    return svg


def price_tag():
    svg = Svg(96, 34)
    svg.add(rect(2, 2, 92, 30, "#3f2a18", rx=15, stroke=OUTLINE, width=2.5, opacity=0.9))
    coin = gen_battle.coin_svg(26)
    svg.defs.update(coin.defs)
    svg.add(group(coin.body, "translate(5,4)"))
    return svg


def hud_counter(w=210, h=58):
    svg = Svg(w, h)
    svg.add(rect(3, 5, w - 6, h - 10, "#1c212b", rx=(h - 10) / 2, stroke=OUTLINE, width=3, opacity=0.75))
    return svg


def alert_svg(kind):
    svg = Svg(52, 52)
    if kind == "reload":
        svg.add(circle(26, 26, 23, svg.vgrad("#ffe14a", "#f09a1a"), width=3))
        svg.add(path("M38,26 A12,12 0 1 1 33,16", "none", OUTLINE, 6), path("M38,26 A12,12 0 1 1 33,16", "none", "#ffffff", 3))
        svg.add(polygon([(30, 9), (40, 13), (33, 21)], "#ffffff", width=2))
    else:
        svg.add(circle(26, 26, 23, svg.vgrad("#8fef5a", "#3fae2a"), width=3))
        svg.add(polygon([(26, 8), (42, 26), (32, 26), (32, 42), (20, 42), (20, 26), (10, 26)], GOLD, width=2.5))
    return svg


def level_title():
    svg = Svg(560, 120)
    r = ribbon(560, 120, "#2f7fd0")
    svg.defs.update(r.defs)
    svg.add(r.body)
    return svg


def new_enemy_button():
    svg = Svg(100, 100)
    svg.add(circle(50, 50, 44, svg.vgrad("#ff8a5a", "#d0402a"), width=4))
    items = _zombie_head(svg)
    svg.add(group(items, "translate(20,16) scale(0.95)"))
    svg.add(circle(80, 20, 15, "#ffe14a", width=3), text(80, 27, "!", 22, OUTLINE))
    return svg


def top_bar():
    svg = Svg(1280, 90)
    svg.add(rect(-10, -10, 1300, 96, svg.vgrad("#6b4a2b", "#3f2a18"), rx=0, stroke=OUTLINE, width=4))
    svg.add(line([(0, 80), (1280, 80)], "#c98f55", 3))
    return svg


def bottom_tab(active):
    svg = Svg(150, 110)
    top, bot = ("#ffc04a", "#e07a1a") if active else ("#8a6a4a", "#5a4028")
    svg.add(path("M6,108 L6,24 Q6,6 24,6 L126,6 Q144,6 144,24 L144,108 Z", svg.vgrad(top, bot), stroke=OUTLINE, width=4))
    return svg


# ----------------------------------------------------------------------------- logo and doors

def logo_svg(w=600, h=210):
    svg = Svg(w, h)
    g = svg.define("logog", '<linearGradient id="logog" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff27a"/>'
                            '<stop offset="0.55" stop-color="#ffb11a"/><stop offset="1" stop-color="#e0671a"/></linearGradient>')
    # shield behind the word
    svg.add(path("M%s,20 L%s,20 Q%s,90 %s,150 Q%s,196 %s,200 Q%s,196 %s,150 Q%s,90 %s,20 Z" % (
        f(w / 2 - 70), f(w / 2 + 70), f(w / 2 + 84), f(w / 2 + 60), f(w / 2 + 20), f(w / 2), f(w / 2 - 20), f(w / 2 - 60),
        f(w / 2 - 84), f(w / 2 - 70)), svg.vgrad("#6f8f3f", "#3f5a24"), width=5))
    rb = ribbon(w - 20, 120, "#c9302a")
    svg.defs.update(rb.defs)
    svg.add(group(rb.body, "translate(10,62)"))
    svg.add('<text x="%s" y="%s" font-family="DejaVu Sans" font-size="86" font-weight="bold" text-anchor="middle" '
            'fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round" '
            'transform="rotate(-3 %s %s)">Lanehold</text>' % (f(w / 2), f(h * 0.66), OUTLINE, OUTLINE, f(w / 2), f(h / 2)))
    svg.add('<text x="%s" y="%s" font-family="DejaVu Sans" font-size="86" font-weight="bold" text-anchor="middle" '
            'fill="%s" transform="rotate(-3 %s %s)">Lanehold</text>' % (f(w / 2), f(h * 0.66), g, f(w / 2), f(h / 2)))
    for x, y in ((w / 2 - 60, 44), (w / 2, 30), (w / 2 + 60, 44)):
        svg.add(polygon(star_points(x, y, 14, 6), GOLD, width=2.4))
    return svg


def door_svg(side):
    """One half of the curtain that covers scene changes: 660 x 720, iron-bound planks."""
    w, h = 660, 720
    svg = Svg(w, h)
    rng = random.Random(7 if side == "left" else 8)
    plank = 82
    for k in range(int(w / plank) + 1):
        x = k * plank
        tone = rng.choice(["#9a6434", "#8a5a2e", "#a86e3a"])
        svg.add(rect(x, -4, plank, h + 8, svg.vgrad(shade(tone, 0.1), shade(tone, -0.15)), stroke=OUTLINE, width=3))
        for j in range(3):
            y = rng.uniform(40, h - 40)
            svg.add(ellipse(x + plank / 2, y, 6, 14, shade(tone, -0.25), stroke=None, opacity=0.6))
    for y in (110, h - 110):
        svg.add(rect(-4, y - 22, w + 8, 44, svg.vgrad("#6b707a", "#3f434b"), stroke=OUTLINE, width=3))
        for x in range(30, w, 80):
            svg.add(circle(x, y, 7, "#c9ccd3", width=2))
    edge = w - 14 if side == "left" else 14
    svg.add(rect(edge - 14, -4, 28, h + 8, svg.vgrad("#6b707a", "#3f434b"), stroke=OUTLINE, width=3))
    # half an emblem on the meeting edge
    cx = w if side == "left" else 0
    svg.add(circle(cx, h / 2, 120, svg.vgrad("#d9b24a", "#9a6a1a"), width=5))
    svg.add(circle(cx, h / 2, 96, "none", stroke="#fff0b0", width=4))
    return svg


# ----------------------------------------------------------------------------- map

def road_y(x):
    return MAP_ROAD_Y + MAP_ROAD_AMP * math.sin(2 * math.pi * x / MAP_ROAD_PERIOD)


def map_tile(index):
    w, h = MAP_TILE_W, MAP_TILE_H
    svg = Svg(w, h)
    x0 = index * w
    rng = random.Random(300 + index)
    land = [("#9ad36a", "#6fae47"), ("#b8d06a", "#8aa845"), ("#9a9ab8", "#6f6f90")][index]
    svg.add(rect(0, 0, w, h, svg.vgrad(*land), stroke=None))
    # river crossing on the second tile
    if index == 1:
        svg.add(path("M520,0 Q620,240 540,380 Q470,520 600,720 L700,720 Q570,520 640,380 Q720,240 620,0 Z", "#6fc6f5",
                     stroke="#3b86c4", width=4))
    pts = [(x, road_y(x0 + x)) for x in range(-20, w + 21, 10)]
    svg.add(line(pts, "#7a5a32", 66), line(pts, "#d9b27a", 56), line(pts, "#c9a066", 2, extra='stroke-dasharray="12 14"'))
    for _ in range(40):
        x, y = rng.uniform(20, w - 20), rng.uniform(30, h - 30)
        if abs(y - road_y(x0 + x)) < 80 or (index == 1 and 500 < x < 720):
            continue
        kind = rng.random()
        if index == 2:
            svg.add(gen_battle.dead_tree(x, y, 0.6) if kind < 0.5 else gen_battle.tombstone(x, y, 0.8))
        elif kind < 0.7:
            svg.add(gen_battle.tree(x, y, rng.uniform(0.7, 1.1), rng.choice(["#5fa845", "#4f9a3a", "#6fb34f"])))
        else:
            svg.add(ellipse(x, y, 14, 9, "#9a9890", width=2))
    if index == 1:
        bx = 590
        svg.add(rect(bx - 70, road_y(x0 + bx) - 34, 140, 68, "#9a6434", rx=6, width=3))
        for k in range(7):
            svg.add(line([(bx - 60 + k * 20, road_y(x0 + bx) - 34), (bx - 60 + k * 20, road_y(x0 + bx) + 34)], "#6b4322", 2))
    return svg


def map_flag():
    svg = Svg(64, 80)
    svg.add(group(_flag(svg), "translate(0,10)"))
    return svg


# ----------------------------------------------------------------------------- scenes with characters

def place_unit(u, x, y, scale, state="Idle", i=0):
    s = Svg(10, 10)
    parts = gen_units.unit_figure(s, u, state, i, False, random.Random(0))
    return s.defs, group(parts, "translate(%s,%s) scale(%s) translate(%s,%s)" % (
        f(x), f(y), f(scale), f(-gen_units.ANCHOR_X), f(-gen_units.GROUND)))


def place_enemy(e, x, y, scale, state="Walk", i=0):
    s = Svg(10, 10)
    parts = gen_enemies.enemy_parts(s, e, state, i, random.Random(0))
    inner = group(parts, "translate(%s,%s) scale(-1,1) translate(%s,%s)" % (
        f(0), f(0), f(-gen_enemies.ANCHOR_X), f(-gen_enemies.GROUND)))
    return s.defs, group(inner, "translate(%s,%s) scale(%s)" % (f(x), f(y), f(scale * gen_enemies.SCALE)))


def scene_svg(stage, units, enemies, tint=None):
    bg = gen_battle.background_svg(stage)
    svg = Svg(1280, 720)
    svg.defs.update(bg.defs)
    svg.add(bg.body)
    for (k, x, y, s, state, i) in units:
        defs, g = place_unit(gen_units.UNITS[k], x, y, s, state, i)
        svg.defs.update(defs)
        svg.add(g)
    for (k, x, y, s, state, i) in enemies:
        defs, g = place_enemy(gen_enemies.ENEMIES[k], x, y, s, state, i)
        svg.defs.update(defs)
        svg.add(g)
    if tint:
        svg.add(rect(0, 0, 1280, 720, tint[0], stroke=None, opacity=tint[1]))
    return svg


def title_background():
    units = [(0, 170, 420, 1.5, "Idle", 0), (4, 120, 600, 1.6, "Idle", 2), (2, 300, 690, 1.6, "Idle", 1),
             (6, 330, 520, 1.5, "Idle", 3)]
    enemies = [(0, 900, 450, 1.4, "Walk", 1), (3, 1080, 560, 1.5, "Walk", 3), (1, 980, 690, 1.5, "Walk", 5),
               (8, 1180, 430, 1.3, "Walk", 2), (6, 1200, 700, 1.4, "Walk", 6)]
    return scene_svg(1, units, enemies)


def menu_background():
    svg = Svg(1280, 720)
    svg.add(rect(0, 0, 1280, 720, svg.vgrad("#5a7fa8", "#2f4a6b"), stroke=None))
    rng = random.Random(5)
    for _ in range(24):
        x, y, r = rng.uniform(0, 1280), rng.uniform(0, 720), rng.uniform(30, 90)
        svg.add(circle(x, y, r, "#ffffff", stroke=None, opacity=0.05))
    return svg


def story_panel(index):
    if index == 0:
        units = [(0, 200, 560, 1.7, "Idle", 0), (3, 380, 620, 1.7, "Idle", 2), (4, 560, 560, 1.6, "Idle", 4)]
        enemies = [(0, 980, 600, 1.5, "Dead", 7), (1, 1130, 520, 1.5, "Dead", 7), (3, 860, 690, 1.5, "Dead", 7)]
        return scene_svg(3, units, enemies, ("#1a1040", 0.15))
    if index == 1:
        units = [(k % 8, 120 + k * 140, 600 + (k % 2) * 60, 1.4, "Idle", k % 6) for k in range(8)]
        return scene_svg(2, units, [], ("#ffe0a0", 0.12))
    units = [(k, 180 + k * 130, 560 + (k % 3) * 50, 1.3, "Idle", (k * 2) % 6) for k in range(8)]
    svg = scene_svg(1, units, [])
    for k in range(30):
        rng = random.Random(k)
        svg.add(rect(rng.uniform(0, 1280), rng.uniform(0, 400), 10, 6, rng.choice(["#ff6a5a", "#ffe14a", "#6fc6ff", "#8fef5a"]),
                     stroke=None, extra='transform="rotate(%d)"' % rng.randint(0, 40)))
    return svg


def tutorial_arrow():
    svg = Svg(96, 110)
    svg.add(polygon([(30, 4), (66, 4), (66, 52), (88, 52), (48, 104), (8, 52), (30, 52)], svg.vgrad("#fff27a", "#ff9a1a"),
                    stroke="#8a3a0a", width=4))
    return svg


def tutorial_hand():
    svg = Svg(96, 110)
    skin = "#f5cfa8"
    svg.add(path("M40,10 Q48,4 54,12 L56,52 L72,48 Q84,48 86,60 L84,86 Q80,104 58,104 L42,104 Q26,100 22,84 L16,62 "
                 "Q14,54 22,54 L34,70 L34,16 Q34,10 40,10 Z", svg.shaded(skin), width=3.5))
    svg.add(line([(56, 52), (58, 72)], shade(skin, -0.3), 2.4), line([(70, 50), (72, 74)], shade(skin, -0.3), 2.4))
    svg.add(rect(30, 96, 60, 12, "#4a78c0", rx=4, width=3))
    return svg


def speech_bubble():
    svg = Svg(440, 170)
    svg.add(path("M30,10 L410,10 Q430,10 430,30 L430,120 Q430,140 410,140 L120,140 L80,165 L88,140 L30,140 Q10,140 10,120 "
                 "L10,30 Q10,10 30,10 Z", svg.vgrad("#ffffff", "#eef2f8"), width=4))
    return svg


def app_icon():
    svg = Svg(256, 256)
    svg.add(rect(8, 8, 240, 240, svg.vgrad("#8fd35a", "#3f7a24"), rx=52, width=8))
    svg.add(rect(8, 150, 240, 98, "#5a8a34", rx=0, stroke=None, opacity=0.6,
                 extra='clip-path="%s"' % svg.define("appclip", '<clipPath id="appclip"><rect x="8" y="8" width="240" height="240" rx="52"/></clipPath>')))
    defs, g = place_unit(gen_units.UNITS[0], 118, 300, 2.6, "Shoot", 0)
    svg.defs.update(defs)
    svg.add(group(g, extra='clip-path="url(#appclip)"'))
    svg.add(rect(8, 8, 240, 240, "none", rx=52, stroke=GOLD, width=8))
    svg.add(polygon(star_points(206, 52, 28, 12), GOLD, width=4))
    return svg


def white_svg():
    svg = Svg(8, 8)
    svg.add(rect(0, 0, 8, 8, "#ffffff", stroke=None))
    return svg


# ----------------------------------------------------------------------------- main

def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    tex = lambda p: outmod.texture_file(root, p)
    b = Batch()
    ui = "Textures/UI/"
    b.add(app_icon(), tex(ui + "icon"))
    b.add(logo_svg(), tex(ui + "Logo"))
    b.add(white_svg(), tex(ui + "white"))
    for colour, faces in BUTTON_COLOURS.items():
        for suffix, size in BUTTON_SIZES.items():
            for look in ("normal", "pressed", "disabled"):
                name = ui + "Buttons/button%s_%s%s" % (suffix, colour, "" if look == "normal" else "_" + look)
                b.add(button_svg(faces, size, look, round_=(suffix == "_round")), tex(name))
    for look in PANEL_LOOKS:
        b.add(panel_svg(600, 400, look), tex(ui + "Panels/panel_%s" % look))
        b.add(panel_svg(360, 240, look), tex(ui + "Panels/panel_%s_small" % look))
    b.add(panel_svg(760, 112, "light"), tex(ui + "Panels/row"))
    b.add(hud_counter(), tex(ui + "Panels/counter"))
    b.add(top_bar(), tex(ui + "Panels/top_bar"))
    b.add(bottom_tab(False), tex(ui + "Panels/tab"))
    b.add(bottom_tab(True), tex(ui + "Panels/tab_active"))
    b.add(dialog_frame(860, 560), tex(ui + "Dialog/frame_large"))
    b.add(dialog_frame(640, 440), tex(ui + "Dialog/frame_medium"))
    b.add(dialog_frame(520, 320), tex(ui + "Dialog/frame_small"))
    b.add(ribbon(560, 110), tex(ui + "Dialog/title_ribbon"))
    b.add(banner("#2f9f3a", GOLD), tex(ui + "Dialog/LevelComplete/victory"))
    b.add(banner("#7a3a3a", "#9aa0a8"), tex(ui + "Dialog/LevelComplete/defeat"))
    b.add(star_svg(120, True), tex(ui + "Dialog/LevelComplete/star"))
    b.add(star_svg(120, False), tex(ui + "Dialog/LevelComplete/star_empty"))
    for name in ICONS:
        b.add(icon(name), tex(ui + "Icons/%s" % name))
    for colour, c in BAR_COLOURS.items():
        b.add(bar_fill(312, 24, c), tex(ui + "Bars/bar_fill_%s" % colour))
        b.add(bar_fill(62, 8, c), tex(ui + "Bars/small_fill_%s" % colour))
    b.add(bar_bg(320, 32), tex(ui + "Bars/bar_bg"))
    b.add(bar_bg(66, 12), tex(ui + "Bars/small_bg"))
    b.add(bar_bg(360, 36), tex(ui + "Bars/wave_bg"))
    b.add(bar_fill(350, 26, ("#ff9a6a", "#c9402a")), tex(ui + "Bars/wave_fill"))
    b.add(card_slot(False), tex(ui + "Battle/card_slot"))
    b.add(card_slot(True), tex(ui + "Battle/card_slot_locked"))
    b.add(card_overlay("#10131a", 0.6), tex(ui + "Battle/card_countdown"))
    b.add(card_blocked(), tex(ui + "Battle/card_blocked"))
    b.add(card_overlay("#10131a", 0.6, (100, 100)), tex(ui + "Battle/skill_countdown"))
    b.add(price_tag(), tex(ui + "Battle/price_tag"))
    b.add(alert_svg("reload"), tex(ui + "Battle/alert_reload"))
    b.add(alert_svg("upgrade"), tex(ui + "Battle/alert_upgrade"))
    b.add(level_title(), tex(ui + "Battle/level_title"))
    b.add(new_enemy_button(), tex(ui + "Battle/new_enemy"))
    b.add(title_background(), tex(ui + "Menu/bg_title"))
    b.add(menu_background(), tex(ui + "Menu/bg_menu"))
    b.add(button_svg(BUTTON_COLOURS["orange"], (110, 110), "normal", round_=True), tex(ui + "Menu/Buttons/BG_LevelButton"))
    b.add(button_svg(BUTTON_COLOURS["orange"], (110, 110), "disabled", round_=True),
          tex(ui + "Menu/Buttons/BG_LevelButton_Inactive"))
    for k in range(4):
        b.add(star_row(k), tex(ui + "Menu/Stars/%d" % k))
    for k in range(3):
        b.add(map_tile(k), tex(ui + "Map/map_%d" % k))
    b.add(map_flag(), tex(ui + "Map/flag"))
    b.add(door_svg("left"), tex(ui + "Transition/door_left"))
    b.add(door_svg("right"), tex(ui + "Transition/door_right"))
    b.add(tutorial_arrow(), tex(ui + "Tutorial/arrow"))
    b.add(tutorial_hand(), tex(ui + "Tutorial/hand"))
    b.add(speech_bubble(), tex(ui + "Tutorial/bubble"))
    for k in range(3):
        b.add(story_panel(k), tex(ui + "Ending/story_%d" % (k + 1)))
    for stat in ("Damage", "Health", "AttackSpeed", "Range", "Critical"):
        b.add(stat_icon(stat), tex(ui + "UnitStats/%s" % stat))
    b.add(progress_pip(True), tex(ui + "upgrade_progress_icon_enable"))
    b.add(progress_pip(False), tex(ui + "upgrade_progress_icon_disable"))
    for qid, kind in QUEST_ICONS.items():
        b.add(quest_icon(kind), tex("Textures/Quests/quest_icon_%s" % qid))
    count = b.run()
    print("ui: %d pictures" % count)


if __name__ == "__main__":
    sys.exit(main())
