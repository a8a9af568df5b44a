"""Features of the zombie kinds: clothing details, headwear, carried items and auras.

Torso details use the skeleton's torso coordinates; head items are head-local (origin at
the head centre, radius r, facing right). Everything is drawn facing right and mirrored
by the generator, because enemies walk to the left.
"""
import math

from .figure import lerp
from .svg import (LINE, OUTLINE, blob_points, circle, ellipse, group, line, path, polygon, rect, shade,
                  smooth_closed, f)


def shirt_rips(svg, sk, shirt, skin):
    """Holes in the shirt showing skin, and a torn hem."""
    out = []
    for (u, v, rx, ry) in ((0.55, 2, 4.5, 3.2), (0.28, -5, 3.2, 2.4)):
        p = sk.torso_point(u, v)
        out.append(ellipse(p[0], p[1], rx, ry, skin, stroke=shade(shirt, -0.4), width=1.3))
    a = sk.torso_point(0.02, -sk.body.hip_w / 2)
    b = sk.torso_point(0.02, sk.body.hip_w / 2 + sk.body.belly * 0.4)
    mid = [lerp(a, b, t) for t in (0.2, 0.4, 0.6, 0.8)]
    zig = [a] + [(m[0], m[1] + (4 if k % 2 == 0 else -1)) for k, m in enumerate(mid)] + [b]
    out.append(line(zig, shade(shirt, -0.4), 1.6))
    return out


def tie(sk, colour):
    top = sk.torso_point(0.95, sk.body.chest_w * 0.2)
    bot = sk.torso_point(0.45, sk.body.chest_w * 0.3 + sk.body.belly * 0.4)
    return [polygon([(top[0] - 2.5, top[1]), (top[0] + 2.5, top[1]), (bot[0] + 3.5, bot[1]),
                     (bot[0], bot[1] + 5), (bot[0] - 3.5, bot[1])], colour, width=1.4)]


def track_stripes(sk, colour):
    a = sk.torso_point(0.95, -sk.body.chest_w * 0.05)
    b = sk.torso_point(0.05, -sk.body.hip_w * 0.05)
    return [line([a, b], colour, 2.2)]


def overall_strap(sk, colour):
    a = sk.torso_point(1.0, sk.body.chest_w * 0.2)
    b = sk.torso_point(0.45, sk.body.chest_w * 0.45 + sk.body.belly * 0.6)
    c = sk.torso_point(0.45, -sk.body.hip_w * 0.3)
    bib = [c, b, sk.torso_point(0.0, sk.body.hip_w / 2 + sk.body.belly * 0.4), sk.torso_point(0.0, -sk.body.hip_w / 2)]
    return [polygon(bib, colour, width=1.8), line([a, b], OUTLINE, 6), line([a, b], colour, 3.8),
            circle(b[0], b[1], 2.4, "#d9b24a", width=1)]


def apron(svg, sk, colour):
    a = sk.torso_point(0.8, -2)
    b = sk.torso_point(0.75, sk.body.chest_w * 0.5 + sk.body.belly * 0.4)
    c = sk.torso_point(-0.25, sk.body.hip_w * 0.55 + sk.body.belly * 0.3)
    d = sk.torso_point(-0.25, -sk.body.hip_w * 0.1)
    return [polygon([a, b, c, d], svg.shaded(colour), width=1.8),
            line([sk.torso_point(1.0, -4), a], OUTLINE, 1.6)]


def dynamite_vest(svg, sk, lit=0.0):
    out = []
    for k, u in enumerate((0.35, 0.55, 0.75)):
        p = sk.torso_point(u, sk.body.chest_w * 0.15)
        out.append(group([rect(-9, -3.2, 18, 6.4, "#c93a2c", rx=2.5, width=1.4),
                          line([(-3, -3.2), (-3, 3.2)], "#7a1f17", 1.1), line([(3, -3.2), (3, 3.2)], "#7a1f17", 1.1)],
                         "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(sk.pose.lean + 90))))
    box = sk.torso_point(0.55, sk.body.chest_w * 0.5 + 2)
    out.append(rect(box[0] - 4, box[1] - 5, 8, 10, "#3a3d44", rx=1.5, width=1.4))
    blink = "#ff3b30" if lit > 0.5 else "#7a1f17"
    out.append(circle(box[0], box[1] - 1.5, 1.9, blink, stroke=None))
    out.append(line([(box[0] - 2, box[1] + 5), (box[0] - 6, box[1] + 10), (box[0] - 2, box[1] + 14)], "#e0c040", 1.2))
    return out


def belly_boils(sk, colour):
    out = []
    for (u, v, r) in ((0.45, 10, 3.6), (0.3, 4, 2.6), (0.6, 6, 2.2), (0.2, 14, 2.4)):
        p = sk.torso_point(u, v + sk.body.belly * 0.5)
        out.append(circle(p[0], p[1], r, colour, width=1.2))
        out.append(circle(p[0] - r * 0.3, p[1] - r * 0.3, r * 0.35, shade(colour, 0.5), stroke=None))
    return out


def tight_shirt(svg, sk, colour):
    """A too-small shirt over the upper chest of a bloated body."""
    b = sk.body
    pts = [sk.torso_point(0.72, -b.chest_w / 2 - 1), sk.torso_point(0.7, b.chest_w * 0.35 + b.belly * 0.5),
           sk.torso_point(0.86, b.chest_w / 2 + b.belly * 0.2), sk.torso_point(1.04, b.chest_w * 0.3),
           sk.torso_point(1.06, -b.chest_w * 0.35), sk.torso_point(0.82, -b.chest_w / 2 - b.hunch)]
    return [path(smooth_closed(pts), svg.shaded(colour))]


def ice_shards(sk, colour="#dff6ff", rim="#6fb8e0"):
    out = []
    base = sk.torso_point(0.9, -sk.body.chest_w * 0.4)
    for k, (dx, dy, h, w) in enumerate(((-6, 2, 18, 6), (0, -2, 24, 7), (6, 0, 16, 6), (-11, 10, 14, 5))):
        x, y = base[0] + dx, base[1] + dy
        a = -25 + k * 14
        tip = (x + h * math.sin(math.radians(a)), y - h * math.cos(math.radians(a)))
        out.append(polygon([(x - w / 2, y), tip, (x + w / 2, y + 1)], colour, stroke=rim, width=1.6))
    return out


def antenna_pack(svg, sk, light=True):
    p = sk.torso_point(0.6, -sk.body.chest_w / 2 - 4)
    red = "#ff3b30" if light else "#7a1f17"
    return [group([rect(-12, -16, 16, 28, svg.shaded("#6b7078"), rx=3),
                   rect(-9, -10, 10, 5, "#2b2e33", rx=1, width=1), circle(-4, 4, 2.2, red, stroke=None),
                   line([(-4, -16), (-4, -44)], OUTLINE, 2.4), line([(-4, -16), (-4, -44)], "#9aa0a8", 1.2),
                   path("M-14,-46 Q-4,-36 6,-46", "none", OUTLINE, 2.2), circle(-4, -47, 3, red, width=1.1)],
                  "translate(%s,%s) rotate(%s)" % (f(p[0]), f(p[1]), f(sk.pose.lean)))]


def lab_coat_tail(svg, sk, colour):
    a = sk.torso_point(0.35, -sk.body.hip_w / 2 - 1)
    b = sk.torso_point(-0.55, -sk.body.hip_w / 2 - 5)
    c = sk.torso_point(-0.55, sk.body.hip_w / 2 + 3)
    d = sk.torso_point(0.35, sk.body.hip_w / 2 + 1)
    return [polygon([a, b, c, d], svg.shaded(colour), width=LINE)]


def rock(svg, centre, radius, rng_seed=3):
    import random
    rng = random.Random(rng_seed)
    pts = blob_points(centre[0], centre[1], radius, radius * 0.85, rng, n=9, jitter=0.2)
    return [path(smooth_closed(pts), svg.shaded("#8d8a86")),
            circle(centre[0] - radius * 0.3, centre[1] - radius * 0.2, radius * 0.18, "#6d6a66", stroke=None),
            circle(centre[0] + radius * 0.25, centre[1] + radius * 0.25, radius * 0.14, "#6d6a66", stroke=None)]


def remote(p):
    return group([rect(p[0] - 4, p[1] - 7, 9, 12, "#3a3d44", rx=2, width=1.3),
                  line([(p[0] + 2, p[1] - 7), (p[0] + 4, p[1] - 15)], OUTLINE, 1.4),
                  circle(p[0] + 0.5, p[1] - 2, 1.6, "#6fe36f", stroke=None)])


def claws(p, angle, colour="#e6f7ff"):
    out = []
    for k in (-1, 0, 1):
        a = math.radians(angle + k * 22)
        out.append(polygon([(p[0] + 2 * math.sin(a), p[1] - 2 * math.cos(a)), (p[0] + 9 * math.cos(a), p[1] + 9 * math.sin(a)),
                            (p[0] - 2 * math.sin(a), p[1] + 2 * math.cos(a))], colour, stroke="#5aa0c8", width=1))
    return out


# ----------------------------------------------------------------------------- head items

def miner_helmet(r, lamp_on=True):
    out = [path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(-r * 1.1), f(-r * 0.15), f(-r * 1.0), f(-r * 1.3), f(r * 0.2), f(-r * 1.2),
        f(r * 1.15), f(-r * 1.05), f(r * 1.25), f(-r * 0.25), f(-r * 1.1), f(-r * 0.15)), "#e8b628")]
    out.append(line([(-r * 1.2, -r * 0.15), (r * 1.45, -r * 0.3)], OUTLINE, 4.5))
    out.append(line([(-r * 1.2, -r * 0.15), (r * 1.45, -r * 0.3)], "#c9961a", 2.5))
    out.append(rect(r * 0.45, -r * 0.95, r * 0.55, r * 0.45, "#5a5f66", rx=2, width=1.4))
    out.append(circle(r * 1.02, -r * 0.72, r * 0.2, "#fff3a0" if lamp_on else "#9a9a7a", width=1.3))
    return out


def aviator_cap(r, colour="#6b4a2b"):
    out = [path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(-r * 1.05), f(r * 0.55), f(-r * 1.2), f(-r * 1.25), f(r * 0.3), f(-r * 1.15),
        f(r * 1.05), f(-r * 0.95), f(r * 1.0), f(-r * 0.35), f(-r * 0.3), f(-r * 0.45),
        f(-r * 0.55), f(r * 0.55), f(-r * 1.05), f(r * 0.55)), colour)]
    out.append(rect(-r * 0.2, -r * 0.8, r * 1.15, r * 0.36, "#3b2d22", rx=r * 0.15, width=1.4))
    out.append(circle(r * 0.2, -r * 0.62, r * 0.2, "#b8e8ff", width=1.3))
    out.append(circle(r * 0.68, -r * 0.62, r * 0.2, "#b8e8ff", width=1.3))
    return out


def headband(r, colour="#f2f2f2"):
    return [line([(-r * 1.0, -r * 0.45), (r * 0.98, -r * 0.62)], OUTLINE, 6),
            line([(-r * 1.0, -r * 0.45), (r * 0.98, -r * 0.62)], colour, 3.8),
            path("M%s,%s l%s,%s l%s,%s Z" % (f(-r * 1.0), f(-r * 0.45), f(-r * 0.6), f(r * 0.5), f(r * 0.25),
                                            f(r * 0.2)), colour, width=1.4)]


def headphones(r, colour="#3a3d44"):
    return [path("M%s,%s Q%s,%s %s,%s" % (f(-r * 0.5), f(-r * 0.1), f(-r * 0.2), f(-r * 1.55), f(r * 0.55),
                                        f(-r * 0.95)), "none", OUTLINE, 4.5),
            path("M%s,%s Q%s,%s %s,%s" % (f(-r * 0.5), f(-r * 0.1), f(-r * 0.2), f(-r * 1.55), f(r * 0.55),
                                        f(-r * 0.95)), "none", colour, 2.5),
            ellipse(-r * 0.3, r * 0.05, r * 0.3, r * 0.38, colour, width=1.6),
            ellipse(-r * 0.3, r * 0.05, r * 0.14, r * 0.2, "#ff3b30", stroke=None),
            rect(r * 0.2, -r * 0.3, r * 0.85, r * 0.28, "none", rx=r * 0.1, stroke=OUTLINE, width=1.6)]


def flame_hair(r, phase):
    out = []
    for k, (x, h) in enumerate(((-r * 0.7, 1.0), (-r * 0.2, 1.35), (r * 0.35, 1.1), (r * 0.8, 0.75))):
        sway = math.sin(phase * 2 * math.pi + k * 1.7) * r * 0.18
        hh = r * h * (0.9 + 0.15 * math.sin(phase * 2 * math.pi * 2 + k))
        base_y = -r * 0.75
        outer = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(x - r * 0.38), f(base_y + r * 0.15), f(x - r * 0.25 + sway), f(base_y - hh * 0.6),
            f(x + sway * 1.6), f(base_y - hh), f(x + r * 0.35 + sway), f(base_y - hh * 0.45),
            f(x + r * 0.38), f(base_y + r * 0.15))
        out.append(path(outer, "#ff7a1a", stroke="#b8360b", width=1.5))
        inner = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(x - r * 0.18), f(base_y + r * 0.1), f(x - r * 0.1 + sway), f(base_y - hh * 0.4),
            f(x + sway * 1.2), f(base_y - hh * 0.65), f(x + r * 0.18 + sway), f(base_y - hh * 0.3),
            f(x + r * 0.18), f(base_y + r * 0.1))
        out.append(path(inner, "#ffd84a", stroke=None))
    return out


def skin_cracks(r, colour="#ffb13b"):
    return [line([(-r * 0.6, r * 0.1), (-r * 0.35, r * 0.3), (-r * 0.45, r * 0.55)], colour, 1.6),
            line([(r * 0.1, -r * 0.55), (r * 0.3, -r * 0.35)], colour, 1.4)]


def scar(r):
    return [line([(-r * 0.1, -r * 0.85), (r * 0.4, -r * 0.35)], "#6a3b3b", 1.8),
            line([(r * 0.0, -r * 0.7), (r * 0.12, -r * 0.78)], "#6a3b3b", 1.2),
            line([(r * 0.16, -r * 0.58), (r * 0.28, -r * 0.66)], "#6a3b3b", 1.2)]


def glasses(r):
    return [circle(r * 0.5, 0, r * 0.33, "none", stroke=OUTLINE, width=1.8),
            line([(r * 0.17, -r * 0.05), (-r * 0.5, -r * 0.1)], OUTLINE, 1.6)]


def frost_breath(p, length, opacity):
    out = []
    for k in range(4):
        t = (k + 1) / 4.0
        out.append(circle(p[0] + length * t, p[1] + math.sin(k * 2.1) * 3, 3 + 6 * t, "#e6f7ff",
                          stroke="#8fc9ea", width=1.1, opacity=opacity * (1.1 - t * 0.6)))
    return out


def drool(p, colour="#9bd13a"):
    return [path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (f(p[0] - 1.5), f(p[1]), f(0), f(6), f(1.5), f(9),
                                                       f(2), f(-3), f(1.5), f(-9)), colour, stroke="#5a8a1a", width=1)]
