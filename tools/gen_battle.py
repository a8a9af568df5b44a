#!/usr/bin/python3
"""Draws the battlefield: stage backgrounds, lanes, build positions, coins, projectiles,
effects and the three skills.

Backgrounds are 1280 x 720 (the virtual screen). The play field starts at FIELD_TOP; the
strip above it is scenery behind the HUD. Frame folders hold 0.png, 1.png, ... of one size.
"""
import math
import random
import sys

from assetlib import out as outmod
from assetlib.soldiers import GOLD, METAL, METAL_DARK, smoke_puff
from assetlib.svg import (OUTLINE, Batch, Svg, blob_points, circle, ellipse, group, line, path, polygon, rect,
                          shade, smooth_closed, star_points, text, f)

W, H = 1280, 720
FIELD_TOP = 170

# Stage looks: sky gradient, horizon scenery, ground colours.
STAGES = {
    1: dict(name="meadow", sky=("#7cc6f2", "#d8f1ff"), hills=("#7fbf5a", "#5f9f45"),
            ground=("#8cc85e", "#6fae47"), stripe="#9ad36a", detail="#5a9a3a", edge="#c9a66b"),
    2: dict(name="town", sky=("#f08a5d", "#ffd6a0"), hills=("#8a6a7a", "#6a4f62"),
            ground=("#a39a8c", "#8a8176"), stripe="#b3aa9b", detail="#7a7266", edge="#6b625a"),
    3: dict(name="night", sky=("#141a3a", "#3b3f75"), hills=("#2a3a4a", "#1f2b38"),
            ground=("#3f5a44", "#2f4634"), stripe="#4a6a50", detail="#24382a", edge="#4a4a55"),
}



# ----------------------------------------------------------------------------- backgrounds

def clouds(svg, rng, colour, count, y0, y1, opacity=0.9):
    out = []
    for k in range(count):
        cx, cy = rng.uniform(40, W - 40), rng.uniform(y0, y1)
        s = rng.uniform(0.7, 1.4)
        blobs = [circle(cx + dx * s, cy + dy * s, r * s, colour, stroke=None)
                 for dx, dy, r in ((0, 0, 26), (-28, 8, 18), (30, 6, 20), (12, -12, 18))]
        out.append(group(blobs, opacity=opacity))
    return out


def hills(svg, rng, colours, base_y, amp, n, seed):
    r2 = random.Random(seed)
    top, bot = colours
    pts = [(0, H)]
    for k in range(n + 1):
        x = k * W / n
        pts.append((x, base_y - amp * (0.5 + 0.5 * math.sin(k * 1.3 + seed)) - r2.uniform(0, amp * 0.3)))
    pts.append((W, H))
    d = "M0,%s " % f(pts[1][1])
    for k in range(1, len(pts) - 2):
        x0, y0 = pts[k]
        x1, y1 = pts[k + 1]
        d += "Q%s,%s %s,%s " % (f(x0), f(y0), f((x0 + x1) / 2), f((y0 + y1) / 2))
    d += "L%s,%s L%s,%s L0,%s Z" % (f(W), f(pts[-2][1]), f(W), f(H), f(H))
    return path(d, svg.vgrad(top, bot), stroke=shade(bot, -0.3), width=2)


def tree(x, y, s, leaf, trunk="#7a5230"):
    return group([rect(x - 5 * s, y - 30 * s, 10 * s, 32 * s, trunk, rx=3, width=2),
                  circle(x, y - 48 * s, 24 * s, leaf, width=2.2), circle(x - 16 * s, y - 36 * s, 16 * s, leaf, width=2.2),
                  circle(x + 16 * s, y - 38 * s, 17 * s, leaf, width=2.2),
                  circle(x - 6 * s, y - 56 * s, 10 * s, shade(leaf, 0.25), stroke=None)])


def house(x, y, w, h, wall, roof, lit, rng):
    out = [rect(x, y - h, w, h, wall, width=2.2),
           polygon([(x - 8, y - h), (x + w / 2, y - h - w * 0.45), (x + w + 8, y - h)], roof, width=2.2)]
    for k in range(int(w // 34)):
        wx = x + 10 + k * 34
        for row in range(int(h // 40)):
            wy = y - h + 12 + row * 40
            on = rng.random() < lit
            out.append(rect(wx, wy, 16, 18, "#ffe08a" if on else "#4a4f66", width=1.6))
    out.append(rect(x + w / 2 - 9, y - 26, 18, 26, shade(wall, -0.35), width=1.8))
    return group(out)


def barn(svg, x, y):
    return group([rect(x, y - 70, 110, 70, svg.vgrad("#d0503c", "#a63a2c"), width=2.4),
                  polygon([(x - 10, y - 70), (x + 55, y - 112), (x + 120, y - 70)], "#7a3b32", width=2.4),
                  rect(x + 38, y - 44, 34, 44, "#f3e6cf", width=2.2),
                  line([(x + 38, y - 44), (x + 72, y)], "#a63a2c", 2.4), line([(x + 72, y - 44), (x + 38, y)], "#a63a2c", 2.4),
                  circle(x + 55, y - 84, 9, "#f3e6cf", width=2)])


def fence(y, colour):
    out = [line([(0, y - 14), (W, y - 14)], OUTLINE, 6), line([(0, y - 14), (W, y - 14)], colour, 3.5)]
    for k in range(0, W + 40, 40):
        out.append(rect(k - 4, y - 26, 8, 26, colour, rx=2, width=2))
    return group(out)


def lamp_post(x, y):
    return group([rect(x - 3, y - 70, 6, 70, "#2f333b", width=1.6),
                  rect(x - 9, y - 84, 18, 16, "#ffe08a", rx=3, width=2),
                  circle(x, y - 76, 22, "#ffe08a", stroke=None, opacity=0.25)])


def tombstone(x, y, s, colour="#8a8f9e"):
    return group([path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z" % (f(x - 14 * s), f(y), f(y - 26 * s), f(14 * s), f(14 * s),
                                                              f(x + 14 * s), f(y - 26 * s), f(y)), colour, width=2.2),
                  line([(x - 6 * s, y - 26 * s), (x + 6 * s, y - 26 * s)], shade(colour, -0.35), 2),
                  line([(x, y - 32 * s), (x, y - 18 * s)], shade(colour, -0.35), 2)])


def dead_tree(x, y, s):
    c = "#2b2530"
    return group([line([(x, y), (x + 2, y - 60 * s), (x - 14 * s, y - 90 * s)], c, 8 * s),
                  line([(x + 2, y - 60 * s), (x + 22 * s, y - 84 * s), (x + 30 * s, y - 80 * s)], c, 5 * s),
                  line([(x + 1, y - 40 * s), (x - 18 * s, y - 52 * s)], c, 4 * s)])


def field(svg, st, rng):
    out = [rect(0, FIELD_TOP, W, H - FIELD_TOP, svg.vgrad(st["ground"][0], st["ground"][1]), stroke=None)]
    # broad mowing stripes across the field
    for k in range(8):
        x = k * 170 - 40
        out.append(polygon([(x, FIELD_TOP), (x + 80, FIELD_TOP), (x + 130, H), (x + 50, H)], st["stripe"], stroke=None,
                           opacity=0.35))
    out.append(rect(0, FIELD_TOP - 6, W, 12, st["edge"], stroke=None))
    out.append(line([(0, FIELD_TOP + 6), (W, FIELD_TOP + 6)], shade(st["edge"], -0.3), 2))
    return out


def grass_tufts(rng, colour, count, y0, y1):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(y0, y1)
        s = rng.uniform(0.6, 1.2)
        out.append(line([(x - 5 * s, y), (x - 7 * s, y - 8 * s)], colour, 2))
        out.append(line([(x, y), (x, y - 11 * s)], colour, 2))
        out.append(line([(x + 5 * s, y), (x + 8 * s, y - 7 * s)], colour, 2))
    return out


def pebbles(rng, colour, count, y0, y1):
    return [ellipse(rng.uniform(0, W), rng.uniform(y0, y1), rng.uniform(3, 7), rng.uniform(2, 4), colour,
                    stroke=shade(colour, -0.35), width=1.2) for _ in range(count)]


def sandbags(svg, x0):
    """The defended edge at the left: a wall of sandbags down the whole field."""
    out = []
    y = FIELD_TOP - 10
    row = 0
    while y < H + 20:
        for k in range(2):
            bx = x0 + k * 30 + (15 if row % 2 else 0) - 15
            out.append(rect(bx, y, 32, 20, svg.vgrad("#d8c08a", "#a88a55"), rx=9, width=2.2))
            out.append(line([(bx + 8, y + 10), (bx + 24, y + 10)], "#8a6f42", 1.4))
        y += 18
        row += 1
    return out


def background_svg(stage):
    st = STAGES[stage]
    rng = random.Random(1000 + stage)
    svg = Svg(W, H)
    svg.add(rect(0, 0, W, FIELD_TOP + 10, svg.vgrad(st["sky"][0], st["sky"][1]), stroke=None))
    if stage == 1:
        svg.add(circle(1120, 50, 34, "#fff3a0", stroke="#f2c84a", width=3))
        svg.add(clouds(svg, rng, "#ffffff", 7, 25, 80))
        svg.add(hills(svg, rng, ("#a9d98a", "#8cc86e"), 140, 55, 6, 1.0))
        svg.add(barn(svg, 860, 150))
        svg.add(hills(svg, rng, st["hills"], 172, 26, 9, 2.0))
        for k in range(8):
            x = 110 + k * 160 + rng.uniform(-30, 30)
            if not 780 < x < 990:
                svg.add(tree(x, 170, rng.uniform(0.95, 1.3), rng.choice(["#5fa845", "#4f9a3a", "#6fb34f"])))
        svg.add(fence(FIELD_TOP - 4, "#b8875a"))
    elif stage == 2:
        svg.add(circle(200, 120, 46, "#ffe7a8", stroke=None, opacity=0.9))
        svg.add(clouds(svg, rng, "#ffc79a", 5, 20, 80, 0.7))
        x = -20
        while x < W:
            w = rng.uniform(90, 150)
            h = rng.uniform(55, 90)
            wall = rng.choice(["#c98f6b", "#b97a5a", "#d9a97b", "#a86a5a"])
            roof = rng.choice(["#7a3b32", "#5a3b4a", "#8a4a3a"])
            svg.add(house(x, 168, w, h, wall, roof, 0.45, rng))
            x += w + rng.uniform(10, 30)
        for k in range(7):
            svg.add(lamp_post(90 + k * 190, FIELD_TOP + 2))
    else:
        svg.add(circle(1080, 70, 40, "#f4f1d0", stroke="#c9c6a8", width=3))
        svg.add(circle(1064, 60, 8, "#d9d6b8", stroke=None))
        for _ in range(70):
            svg.add(circle(rng.uniform(0, W), rng.uniform(0, 140), rng.uniform(0.8, 2.0), "#ffffff", stroke=None,
                           opacity=rng.uniform(0.4, 1.0)))
        svg.add(hills(svg, rng, st["hills"], 160, 40, 7, 3.0))
        for k in range(6):
            svg.add(dead_tree(100 + k * 220 + rng.uniform(-40, 40), 172, rng.uniform(0.7, 1.0)))
        for k in range(14):
            svg.add(tombstone(40 + k * 92 + rng.uniform(-20, 20), 170, rng.uniform(0.7, 1.0)))
    svg.add(field(svg, st, rng))
    if stage == 1:
        svg.add(grass_tufts(rng, st["detail"], 160, FIELD_TOP + 20, H))
        for _ in range(40):
            x, y = rng.uniform(80, W), rng.uniform(FIELD_TOP + 20, H)
            svg.add(polygon(star_points(x, y, 4, 2, 5), rng.choice(["#fff27a", "#ffffff", "#ff9ac0"]), width=1))
    elif stage == 2:
        for row in range(12):
            for k in range(28):
                if rng.random() < 0.35:
                    x = k * 48 + (24 if row % 2 else 0) + rng.uniform(-4, 4)
                    y = FIELD_TOP + 30 + row * 46
                    svg.add(rect(x, y, 40, 20, "#b8ae9f", rx=6, stroke="#7a7266", width=1.2, opacity=0.55))
        svg.add(pebbles(rng, "#8f8679", 40, FIELD_TOP + 20, H))
    else:
        svg.add(grass_tufts(rng, st["detail"], 130, FIELD_TOP + 20, H))
        svg.add(pebbles(rng, "#55605a", 30, FIELD_TOP + 20, H))
        for k in range(5):
            svg.add(ellipse(rng.uniform(0, W), rng.uniform(FIELD_TOP + 60, H), rng.uniform(200, 320), 30, "#c9d6ff",
                            stroke=None, opacity=0.08))
        svg.add(rect(0, 0, W, H, svg.rgrad("#000000", "#000000", "vignette", 0.0, 0.45), stroke=None))
    svg.add(sandbags(svg, 6))
    return svg


# ----------------------------------------------------------------------------- lanes and positions

def lane_svg(dark):
    """A lane strip: 1280 x 110, a soft translucent band."""
    svg = Svg(1280, 110)
    colour = "#000000" if dark else "#ffffff"
    g = svg.define("laneg%d" % dark, '<linearGradient id="laneg%d" x1="0" y1="0" x2="0" y2="1">'
                                     '<stop offset="0" stop-color="%s" stop-opacity="0"/>'
                                     '<stop offset="0.15" stop-color="%s" stop-opacity="0.10"/>'
                                     '<stop offset="0.85" stop-color="%s" stop-opacity="0.10"/>'
                                     '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>'
                   % (dark, colour, colour, colour, colour))
    svg.add(rect(0, 0, 1280, 110, g, stroke=None))
    return svg


def build_position_svg(highlight):
    """A free build position: a light tile with a dashed rim and a plus, 96 x 84. The game
    tints the plain one cyan under the finger; the highlight picture glows already."""
    svg = Svg(96, 84)
    rim = "#ffffff" if not highlight else "#4df3ff"
    if highlight:
        svg.add(rect(4, 4, 88, 76, svg.rgrad("#4df3ff", "#4df3ff", "poshl", 0.55, 0.1), rx=18, stroke=None))
    svg.add(rect(8, 10, 80, 64, "#ffffff", rx=16, stroke=None, opacity=0.28))
    svg.add(rect(8, 10, 80, 64, "none", rx=16, stroke=rim, width=3.5, extra='stroke-dasharray="10 6"'))
    svg.add(line([(48, 28), (48, 56)], rim, 6), line([(34, 42), (62, 42)], rim, 6))
    return svg


# ----------------------------------------------------------------------------- coins

def coin_svg(size=40, turn=1.0):
    svg = Svg(size, size)
    c = size / 2
    rx = max(2.5, (size / 2 - 3) * abs(turn))
    svg.add(ellipse(c, c, rx, size / 2 - 3, svg.vgrad("#ffe680", "#e0a21c"), width=2.4))
    if abs(turn) > 0.35:
        svg.add(ellipse(c, c, rx * 0.68, (size / 2 - 3) * 0.68, "none", stroke="#c9861a", width=1.8))
        svg.add(text(c, c + size * 0.16, "$", size * 0.42, "#c9861a", width=0))
    svg.add(ellipse(c - rx * 0.35, c - size * 0.2, rx * 0.2, size * 0.08, "#ffffff", stroke=None, opacity=0.7))
    return svg


# ----------------------------------------------------------------------------- projectiles

def spark_burst(svg, size, t, colour, core="#ffffff", rays=8, seed=0):
    """An impact spark at phase t (0..1)."""
    c = size / 2
    rng = random.Random(seed)
    out = []
    r = size * (0.15 + 0.35 * t)
    op = 1.0 - t * 0.8
    for k in range(rays):
        a = k * 360.0 / rays + rng.uniform(-10, 10)
        p1 = (c + r * 0.4 * math.cos(math.radians(a)), c + r * 0.4 * math.sin(math.radians(a)))
        p2 = (c + r * math.cos(math.radians(a)), c + r * math.sin(math.radians(a)))
        out.append(line([p1, p2], colour, max(1.2, 4 * (1 - t)), opacity=op))
    out.append(circle(c, c, size * 0.16 * (1 - t) + 1, core, stroke=colour, width=1.4, opacity=op))
    return out


def tracer(svg, w, h, colour, core, glow=True):
    out = []
    if glow:
        out.append(ellipse(w * 0.55, h / 2, w * 0.48, h * 0.45, colour, stroke=None, opacity=0.35))
    out.append(path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (f(2), f(h / 2), f(w * 0.7), f(h * 0.22), f(w - 1), f(h / 2),
                                                           f(w * 0.7), f(h * 0.78), f(2), f(h / 2)), colour,
                    stroke=shade(colour, -0.4), width=1.2))
    out.append(ellipse(w * 0.72, h / 2, w * 0.16, h * 0.16, core, stroke=None))
    return out


def flame_ball(svg, size, t, up):
    c = size / 2
    out = []
    base = "#ff7a1a" if not up else "#ffb11a"
    for k in range(6):
        a = k * 60 + t * 90
        r = size * 0.22 * (1 + 0.2 * math.sin(k + t * 6))
        p = (c + size * 0.14 * math.cos(math.radians(a)), c + size * 0.12 * math.sin(math.radians(a)))
        out.append(circle(p[0], p[1], r, base, stroke="#c9400b", width=1.2))
    out.append(circle(c + 2, c, size * 0.2, "#ffd84a", stroke=None))
    out.append(circle(c + 4, c, size * 0.1, "#fff6c8", stroke=None))
    return out


def rocket_body(svg, w, h, flicker, up):
    cy = h / 2
    body = "#7a7f6a" if not up else "#8a7a3a"
    out = [polygon([(4, cy), (18, cy - 9 - flicker * 3), (22, cy), (18, cy + 9 + flicker * 3)], "#ffb11a",
                   stroke="#e0671a", width=1.2),
           rect(16, cy - 5, 26, 10, svg.vgrad(shade(body, 0.3), shade(body, -0.2)), rx=3, width=1.8),
           path("M%s,%s Q%s,%s %s,%s Z" % (f(42), f(cy - 5), f(w - 1), f(cy), f(42), f(cy + 5)),
                "#c0392b" if not up else GOLD, width=1.8),
           polygon([(18, cy - 5), (12, cy - 10), (24, cy - 5)], shade(body, -0.2), width=1.2),
           polygon([(18, cy + 5), (12, cy + 10), (24, cy + 5)], shade(body, -0.2), width=1.2)]
    return out


def orb(svg, size, t, up):
    c = size / 2
    rng = random.Random(int(t * 1000) + 7)
    col = "#59d8ff" if not up else "#ffd84a"
    out = [circle(c, c, size * 0.42, col, stroke=None, opacity=0.3),
           circle(c, c, size * 0.26, svg.rgrad("#ffffff", col, "orb%s" % col[1:]), stroke=shade(col, -0.3), width=1.4)]
    for k in range(3):
        a = rng.uniform(0, 360)
        pts = [(c + size * 0.2 * math.cos(math.radians(a)), c + size * 0.2 * math.sin(math.radians(a)))]
        for j in range(3):
            a += rng.uniform(-40, 40)
            rr = size * (0.28 + 0.07 * j)
            pts.append((c + rr * math.cos(math.radians(a)), c + rr * math.sin(math.radians(a))))
        out.append(line(pts, "#ffffff", 1.4))
    return out


def cannon_ball(svg, size, streak, up):
    c = size / 2
    out = [line([(2, c), (c, c)], "#ffffff", size * 0.3, opacity=0.25 * streak)]
    out.append(circle(c + 2, c, size * 0.32, svg.rgrad("#7a7f8a", "#2b2e33", "ball", cx=0.35, cy=0.35),
                      width=1.8))
    if up:
        out.append(circle(c + 2, c, size * 0.32, "none", stroke=GOLD, width=2))
    out.append(circle(c - 1, c - 3, size * 0.08, "#ffffff", stroke=None, opacity=0.6))
    return out


def dust_burst(svg, size, t, colour="#cbbd9f"):
    c = size / 2
    rng = random.Random(5)
    out = []
    for k in range(7):
        a = k * 51 + rng.uniform(-10, 10)
        d = size * 0.1 + size * 0.3 * t
        p = (c + d * math.cos(math.radians(a)), c + d * math.sin(math.radians(a)))
        out.append(circle(p[0], p[1], size * (0.1 + 0.08 * t), colour, stroke=shade(colour, -0.3), width=1.2,
                          opacity=1 - t * 0.85))
    out.append(circle(c, c, size * 0.2 * (1 - t) + 1, "#ffe9a0", stroke=None, opacity=1 - t))
    return out


def explosion_frame(svg, size, t, seed=1, tint="#ff8a1f"):
    """A cartoon explosion at phase t (0 flash .. 1 fading smoke)."""
    c = size / 2
    rng = random.Random(seed)
    out = []
    if t < 0.2:
        k = t / 0.2
        out.append(polygon(star_points(c, c, size * (0.2 + 0.25 * k), size * (0.1 + 0.12 * k), 10), "#fff3b0",
                           stroke="#ffb11a", width=2))
        return out
    k = (t - 0.2) / 0.8
    # smoke ring
    for j in range(9):
        a = j * 40 + rng.uniform(-12, 12)
        d = size * (0.12 + 0.26 * k)
        p = (c + d * math.cos(math.radians(a)), c + d * math.sin(math.radians(a)) - size * 0.06 * k)
        out.append(circle(p[0], p[1], size * (0.11 + 0.07 * k), "#8a8480", stroke="#5a5450", width=1.5,
                          opacity=max(0.0, 0.9 - k * 0.9)))
    fire = max(0.0, 1 - k * 1.4)
    if fire > 0:
        out.append(path(smooth_closed(blob_points(c, c, size * 0.32 * (0.6 + 0.6 * fire), size * 0.3 * (0.6 + 0.6 * fire),
                                                  rng, n=11, jitter=0.25)), tint, stroke="#c9400b", width=2,
                        opacity=min(1.0, fire * 1.5)))
        out.append(circle(c, c, size * 0.16 * fire, "#ffe14a", stroke=None))
        out.append(circle(c, c, size * 0.08 * fire, "#fff6c8", stroke=None))
    # debris
    for j in range(6):
        a = j * 60 + 20
        d = size * (0.18 + 0.3 * k)
        p = (c + d * math.cos(math.radians(a)), c + d * math.sin(math.radians(a)))
        out.append(rect(p[0] - 2, p[1] - 2, 4, 4, "#4a3b2c", stroke=None, opacity=max(0.0, 1 - k)))
    return out


# Per unit kind: (fly frames, fly size, hit frames, hit size, draw functions).
def bullet_set(kind, up):
    gold = up
    if kind == "01":
        fly = [lambda s, i: tracer(s, 32, 12, "#ffd84a" if not gold else "#ffe98f", "#ffffff")] * 2
        return (fly, (32, 12), [lambda s, i: spark_burst(s, 48, i / 4.0, "#ffd84a", seed=i)] * 5, (48, 48))
    if kind == "02":
        fly = [lambda s, i: flame_ball(s, 56, i / 6.0, gold)] * 6
        hit = [lambda s, i: explosion_frame(s, 64, 0.25 + i / 5.0, seed=2, tint="#ff9a2a")] * 4
        return (fly, (56, 56), hit, (64, 64))
    if kind == "03":
        fly = [lambda s, i: tracer(s, 48, 10, "#fff0a0", "#ffffff")] * 2
        return (fly, (48, 10), [lambda s, i: spark_burst(s, 48, i / 4.0, "#fff0a0", seed=i + 3)] * 5, (48, 48))
    if kind == "04":
        fly = [lambda s, i: [circle(8, 8, 5, "#c9ccd3" if not gold else GOLD, width=1.6),
                             circle(6.5, 6.5, 1.6, "#ffffff", stroke=None)]] * 2
        return (fly, (16, 16), [lambda s, i: spark_burst(s, 32, i / 3.0, "#ffe9a0", rays=6, seed=i)] * 4, (32, 32))
    if kind == "05":
        fly = [lambda s, i: rocket_body(s, 56, 24, i % 2, gold)] * 3
        hit = [lambda s, i: explosion_frame(s, 112, i / 7.0, seed=5)] * 8
        return (fly, (56, 24), hit, (112, 112))
    if kind == "06":
        fly = [lambda s, i: orb(s, 36, i / 4.0, gold)] * 4
        hit = [lambda s, i: spark_burst(s, 56, i / 4.0, "#8ff3ff" if not gold else "#ffe98f", rays=10, seed=i)] * 5
        return (fly, (36, 36), hit, (56, 56))
    if kind == "07":
        fly = [lambda s, i: cannon_ball(s, 30, 1.0 - 0.4 * i, gold)] * 2
        hit = [lambda s, i: dust_burst(s, 72, i / 5.0)] * 6
        return (fly, (30, 30), hit, (72, 72))
    if kind == "08":
        fly = [lambda s, i: tracer(s, 22, 8, "#ffc84a" if not gold else "#ffe98f", "#ffffff", glow=False)] * 2
        return (fly, (22, 8), [lambda s, i: spark_burst(s, 32, i / 3.0, "#ffc84a", rays=6, seed=i + 9)] * 4, (32, 32))
    raise KeyError(kind)


def beam_frame(i):
    """The piercing beam of the upgraded sniper: 900 x 36, flickering."""
    svg = Svg(900, 36)
    wob = [0, 2, -1, 1][i]
    g = svg.define("beamg", '<linearGradient id="beamg" x1="0" y1="0" x2="1" y2="0">'
                            '<stop offset="0" stop-color="#7df3ff" stop-opacity="1"/>'
                            '<stop offset="0.85" stop-color="#7df3ff" stop-opacity="0.9"/>'
                            '<stop offset="1" stop-color="#7df3ff" stop-opacity="0"/></linearGradient>')
    svg.add(rect(0, 6 - wob * 0.5, 900, 24 + wob, g, rx=12, stroke=None, opacity=0.45))
    svg.add(rect(0, 12, 890, 12, g, rx=6, stroke=None))
    svg.add(rect(0, 16, 880, 4, "#ffffff", rx=2, stroke=None))
    rng = random.Random(i)
    for k in range(12):
        x = rng.uniform(20, 860)
        svg.add(circle(x, 18 + rng.uniform(-8, 8), rng.uniform(1.5, 3), "#ffffff", stroke=None, opacity=0.8))
    return svg


# ----------------------------------------------------------------------------- effects

def freeze_frame(i, n=10, size=200):
    """The freezing burst: an icy ring and flakes spreading out, then fading."""
    svg = Svg(size, size)
    c = size / 2
    t = i / float(n - 1)
    r = size * (0.12 + 0.34 * min(1.0, t * 1.6))
    op = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.4)
    svg.add(circle(c, c, r, svg.rgrad("#e6f7ff", "#8fd3ff", "frz", 0.15, 0.55), stroke="#ffffff", width=4,
                   opacity=op))
    rng = random.Random(11)
    for k in range(10):
        a = k * 36 + rng.uniform(-10, 10)
        d = r * rng.uniform(0.5, 1.0)
        p = (c + d * math.cos(math.radians(a)), c + d * math.sin(math.radians(a)))
        svg.add(group(crystal(p[0], p[1], 6 + 5 * rng.random(), a + 90), opacity=op))
    svg.add(group([snow(c, c, size * 0.14 * (1 - t * 0.5))], opacity=op))
    return svg


def crystal(x, y, s, angle):
    return [group([polygon([(0, -s * 1.6), (s * 0.55, 0), (0, s * 1.6), (-s * 0.55, 0)], "#dff6ff", stroke="#5aa6d6",
                           width=1.4)], "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(angle)))]


def snow(cx, cy, r):
    out = []
    for k in range(3):
        a = math.radians(k * 60)
        p1 = (cx + r * math.cos(a), cy + r * math.sin(a))
        p2 = (cx - r * math.cos(a), cy - r * math.sin(a))
        out.append(line([p1, p2], "#3b86c4", 5))
        out.append(line([p1, p2], "#ffffff", 2.6))
    return group(out)


def freeze_overlay():
    """Ice block laid over a frozen character: 110 x 140 (filled radially by the game)."""
    svg = Svg(110, 140)
    pts = [(14, 132), (6, 70), (18, 18), (55, 6), (92, 20), (104, 72), (96, 132)]
    svg.add(polygon(pts, svg.vgrad("#dff6ff", "#7fc6f0"), stroke="#ffffff", width=4, opacity=0.62))
    svg.add(polygon(pts, "none", stroke="#4f9fd0", width=2))
    svg.add(line([(24, 30), (40, 14)], "#ffffff", 4, opacity=0.8))
    svg.add(line([(20, 52), (30, 42)], "#ffffff", 3, opacity=0.7))
    svg.add(line([(70, 100), (90, 80)], "#ffffff", 3, opacity=0.5))
    return svg


def critical_svg():
    svg = Svg(120, 64)
    svg.add(polygon(star_points(60, 32, 56, 34, 12, -90), "#ffe14a", stroke="#e0302a", width=3))
    svg.add(text(60, 42, "CRIT!", 26, "#e0302a", stroke="#ffffff", width=5))
    return svg


def sparkle_svg():
    svg = Svg(32, 32)
    svg.add(polygon(star_points(16, 16, 15, 4, 4, -90), "#fff6b0", stroke="#ffc21a", width=1.6))
    svg.add(circle(16, 16, 3, "#ffffff", stroke=None))
    return svg


def smoke_svg():
    svg = Svg(64, 64)
    svg.add(smoke_puff((32, 34), 14, 1.0))
    return svg


# ----------------------------------------------------------------------------- skills

def landmine(svg, cx, cy, blink, bob=0.0):
    y = cy + bob
    out = [ellipse(cx, y + 14, 34, 7, "#000000", stroke=None, opacity=0.25),
           path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (f(cx - 32), f(y + 8), f(cx - 30), f(y - 10), f(cx), f(y - 12),
                                                             f(cx), f(y - 12), f(cx + 30), f(y - 10), f(cx + 32), f(y + 8)),
                svg.vgrad("#7d8a5a", "#4f5a38"), width=2.6),
           rect(cx - 34, y + 4, 68, 9, "#3f4a2e", rx=4, width=2.4),
           rect(cx - 9, y - 20, 18, 9, METAL, rx=3, width=2)]
    for k in (-20, -8, 8, 20):
        out.append(circle(cx + k, y + 8.5, 1.8, "#c9ccd3", stroke=None))
    col = "#ff3b30" if blink > 0.5 else "#7a1f17"
    if blink > 0.5:
        out.append(circle(cx, y - 22, 9, "#ff3b30", stroke=None, opacity=0.35))
    out.append(circle(cx, y - 22, 4.2, col, width=1.6))
    return out


def mine_frame(i):
    """Frames 0-19: the laid mine blinking; 20-32: its explosion. 160 x 160."""
    svg = Svg(160, 160)
    if i < 20:
        blink = 1.0 if (i % 10) < 3 else 0.0
        svg.add(landmine(svg, 80, 96, blink, bob=0.6 * math.sin(i * math.pi / 10)))
    else:
        t = (i - 20) / 12.0
        if t < 0.15:
            svg.add(landmine(svg, 80, 96, 1.0))
        svg.add(group(explosion_frame(svg, 160, t, seed=21), "translate(0,-8)"))
    return svg


def falling_rocket(svg, flicker, up=False):
    """A bomb pointing down-right along its fall, centred in a 128 x 128 frame."""
    body = rocket_body(svg, 56, 24, flicker, up)
    return [group(body, "translate(64,64) rotate(70) translate(-28,-12)")]


def rocket_frame(i):
    """Frames 0-3: the falling bomb; 4: touch-down flash; 5-16: explosion. 128 x 128."""
    svg = Svg(128, 128)
    if i < 4:
        svg.add(falling_rocket(svg, i % 2))
    elif i == 4:
        svg.add(polygon(star_points(64, 64, 30, 14, 8), "#fff3b0", stroke="#ffb11a", width=2))
    else:
        svg.add(explosion_frame(svg, 128, (i - 5) / 11.0, seed=31))
    return svg


def airplane_frame(i):
    """The airstrike plane flying right: 220 x 96, propeller in 4 phases."""
    svg = Svg(220, 96)
    body = svg.vgrad("#9aa85a", "#5f6b38")
    svg.add(ellipse(110, 86, 70, 6, "#000000", stroke=None, opacity=0.0))
    svg.add(polygon([(36, 44), (10, 18), (28, 18), (58, 40)], svg.vgrad("#8a9850", "#5f6b38"), width=2.4))
    svg.add(path("M28,50 Q40,30 110,32 L170,36 Q196,40 198,52 Q196,64 170,66 L60,64 Q36,62 28,50 Z", body, width=2.8))
    svg.add(path("M80,50 L126,50 L140,86 L112,86 Z", svg.vgrad("#7d8a48", "#4f5a30"), width=2.4))
    svg.add(path("M120,34 Q132,18 152,24 L158,36 Z", "#bfe8ff", width=2.2))
    svg.add(circle(96, 50, 7, "#ffffff", width=2), circle(96, 50, 3.5, "#c0392b", stroke=None))
    svg.add(rect(196, 44, 8, 16, METAL_DARK, rx=3, width=2))
    length = [30, 18, 6, 18][i]
    svg.add(ellipse(206, 52, 4, length, "#d9dde3", stroke=OUTLINE, width=2, opacity=0.9))
    svg.add(circle(206, 52, 4, "#c0392b", width=1.6))
    svg.add(rect(60, 64, 24, 8, "#4a4f5a", rx=3, width=1.8))
    return svg


def target_zone():
    """The airstrike's target strip (stretched sideways by the skill): 256 x 96."""
    svg = Svg(256, 96)
    svg.add(rect(4, 8, 248, 80, "#ff3b30", rx=30, stroke="#ffffff", width=4, opacity=0.35,
                 extra='stroke-dasharray="14 8"'))
    svg.add(circle(128, 48, 22, "none", stroke="#ffffff", width=4))
    svg.add(line([(128, 18), (128, 78)], "#ffffff", 3), line([(98, 48), (158, 48)], "#ffffff", 3))
    return svg


def aim_circle():
    """The freeze burst's aiming circle (scaled by the skill's radius): 256 x 256."""
    svg = Svg(256, 256)
    svg.add(circle(128, 128, 122, svg.rgrad("#bfe8ff", "#6fc6f5", "aim", 0.15, 0.45), stroke="#ffffff", width=5,
                   extra='stroke-dasharray="18 10"'))
    svg.add(snow(128, 128, 34))
    return svg


def skill_icon(kind, size=96, locked=False):
    svg = Svg(size, size)
    s = size / 96.0
    colours = {"01": ("#8a9a5a", "#4f5a38"), "02": ("#8fd3ff", "#3b86c4"), "03": ("#ffb36b", "#c9582a")}
    top, bot = colours.get(kind, ("#8a8f99", "#5b606b"))
    svg.add(circle(48 * s, 48 * s, 44 * s, svg.vgrad(top, bot), width=3))
    inner = []
    if kind == "01":
        inner = landmine(svg, 48, 56, 1.0)
    elif kind == "02":
        inner = [snow(48, 48, 26)] + crystal(22, 26, 6, 30) + crystal(74, 70, 6, -30)
    elif kind == "03":
        plane = airplane_frame(0)
        svg.defs.update(plane.defs)
        inner = [group(plane.body, "translate(8,22) scale(0.38)")]
        inner += [group(falling_rocket(svg, 0), "translate(36,40) scale(0.45)"),
                  group(falling_rocket(svg, 1), "translate(54,46) scale(0.45)")]
    svg.add(group(inner, "scale(%s)" % f(s)))
    if locked:
        svg.add(circle(48 * s, 48 * s, 44 * s, "#2b313a", stroke=None, opacity=0.6))
    return svg


def skill_card(kind):
    W2, H2 = 240, 320
    svg = Svg(W2, H2)
    colours = {"01": "#6f7f45", "02": "#3b86c4", "03": "#c9582a"}
    c = colours[kind]
    svg.add(rect(4, 4, W2 - 8, H2 - 8, svg.vgrad("#fff4d6", "#e9c98f"), rx=22, width=4))
    svg.add(rect(16, 16, W2 - 32, H2 - 96, svg.vgrad(shade(c, 0.4), shade(c, -0.25)), rx=14, width=3))
    icon = skill_icon(kind, 96)
    svg.defs.update(icon.defs)
    svg.add(group(icon.body, "translate(30,40) scale(1.85)"))
    svg.add(rect(26, H2 - 70, W2 - 52, 48, svg.vgrad("#6b4a2b", "#4a3220"), rx=12, width=3))
    for k in range(3):
        svg.add(polygon(star_points(W2 / 2 - 36 + k * 36, H2 - 46, 13, 6), GOLD, width=2))
    return svg


def skill_locked():
    svg = Svg(96, 96)
    svg.add(circle(48, 48, 44, svg.vgrad("#8a8f99", "#5b606b"), width=3))
    svg.add(path("M36,48 V38 A12,12 0 0 1 60,38 V48", "none", OUTLINE, 10))
    svg.add(path("M36,48 V38 A12,12 0 0 1 60,38 V48", "none", "#c9ccd3", 5.5))
    svg.add(rect(28, 46, 40, 30, svg.vgrad("#ffd66b", "#d99a1e"), rx=6, width=3))
    svg.add(circle(48, 59, 4.5, OUTLINE, stroke=None), rect(46, 60, 4, 9, OUTLINE, stroke=None))
    return svg


# ----------------------------------------------------------------------------- main

def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    tex = lambda p: outmod.texture_file(root, p)
    batch = Batch()
    for stage in STAGES:
        batch.add(background_svg(stage), tex("Textures/Background/bg_stage_%d" % stage))
    batch.add(lane_svg(False), tex("Textures/Battle/Lane"))
    batch.add(lane_svg(True), tex("Textures/Battle/Lane_Alt"))
    batch.add(build_position_svg(False), tex("Textures/Battle/BuildPosition"))
    batch.add(build_position_svg(True), tex("Textures/Battle/BuildPosition_Highlight"))
    batch.add(coin_svg(40), tex("Textures/Battle/Coin"))
    for i, turn in enumerate((1.0, 0.7, 0.2, -0.3, -0.75, -1.0)):
        batch.add(coin_svg(40, turn), tex("Textures/Battle/CoinSpin/%d" % i))
    # projectiles
    for kind in ("01", "02", "03", "04", "05", "06", "07", "08"):
        for up in (False, True):
            name = "Textures/Bullets/Bullet_%s%s/" % (kind, "_Upgrade" if up else "")
            if kind == "03" and up:
                for i in range(4):
                    batch.add(beam_frame(i), tex(name + "Fly/%d" % i))
                for i in range(5):
                    s = Svg(64, 64)
                    s.add(spark_burst(s, 64, i / 4.0, "#7df3ff", rays=10, seed=i))
                    batch.add(s, tex(name + "Hit/%d" % i))
                continue
            fly, fly_size, hit, hit_size = bullet_set(kind, up)
            for i, fn in enumerate(fly):
                s = Svg(*fly_size)
                s.add(fn(s, i))
                batch.add(s, tex(name + "Fly/%d" % i))
            for i, fn in enumerate(hit):
                s = Svg(*hit_size)
                s.add(fn(s, i))
                batch.add(s, tex(name + "Hit/%d" % i))
    # effects
    for i in range(12):
        s = Svg(180, 180)
        s.add(explosion_frame(s, 180, i / 11.0, seed=7))
        batch.add(s, tex("Textures/Effects/Explosion/%d" % i))
    for i in range(10):
        batch.add(freeze_frame(i), tex("Textures/Effects/Freeze/%d" % i))
    batch.add(freeze_overlay(), tex("Textures/Effects/FreezeOverlay"))
    batch.add(critical_svg(), tex("Textures/Effects/Critical"))
    batch.add(sparkle_svg(), tex("Textures/Effects/Star"))
    batch.add(smoke_svg(), tex("Textures/Effects/Smoke"))
    # skills
    for i in range(33):
        batch.add(mine_frame(i), tex("Textures/Skills/Skill_01/SkillAnimation/%d" % i))
    for i in range(17):
        batch.add(rocket_frame(i), tex("Textures/Skills/Skill_03/SkillAnimation/%d" % i))
    for i in range(4):
        batch.add(airplane_frame(i), tex("Textures/Skills/Skill_03/Airplane/%d" % i))
    batch.add(target_zone(), tex("Textures/Skills/Skill_03/TargetZone"))
    batch.add(aim_circle(), tex("Textures/Skills/Skill_02/AimCircle"))
    for kind in ("01", "02", "03"):
        batch.add(skill_icon(kind), tex("Textures/Skills/Skill_%s/Skill_%s_Icon" % (kind, kind)))
        batch.add(skill_card(kind), tex("Textures/Skills/Skill_%s/Skill_%s_Card" % (kind, kind)))
    batch.add(skill_locked(), tex("Textures/Skills/skill_locked"))
    count = batch.run()
    print("battle: %d pictures" % count)


if __name__ == "__main__":
    sys.exit(main())
