"""A side-view cartoon figure: skeleton from a pose, limbs, torso, head and faces.

Figures are drawn facing right (+x). Angles are degrees: legs and arms measure from
straight down, positive toward the front; the torso measures from straight up, positive
leaning forward. SVG y grows downward. Enemies are drawn the same way and mirrored.
"""
import math
from dataclasses import dataclass, replace

from .svg import (LINE, OUTLINE, circle, ellipse, group, limb, line, path, polygon, shade,
                  smooth_closed, f)


def down(p, length, deg):
    a = math.radians(deg)
    return (p[0] + length * math.sin(a), p[1] + length * math.cos(a))


def up(p, length, deg):
    a = math.radians(deg)
    return (p[0] + length * math.sin(a), p[1] - length * math.cos(a))


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def ik(shoulder, target, a, b, bend=1.0):
    """Two-bone reach from the shoulder toward target: (elbow, hand). bend +1 puts the
    elbow below the shoulder-hand line, -1 above."""
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    d = math.hypot(dx, dy)
    d = max(abs(a - b) + 0.5, min(a + b - 0.5, d))
    base = math.atan2(dy, dx)
    cos_a = (a * a + d * d - b * b) / (2 * a * d)
    ang = base + bend * math.acos(max(-1.0, min(1.0, cos_a)))
    elbow = (shoulder[0] + a * math.cos(ang), shoulder[1] + a * math.sin(ang))
    hand = (shoulder[0] + d * math.cos(base), shoulder[1] + d * math.sin(base))
    return elbow, hand


@dataclass
class Body:
    """Proportions of a figure, pixels."""
    thigh: float = 22
    shin: float = 22
    leg_w: float = 12
    torso: float = 36
    hip_w: float = 24
    chest_w: float = 30
    belly: float = 0          # forward bulge of the belly
    hunch: float = 0          # backward bulge of the upper back
    upper_arm: float = 18
    fore_arm: float = 18
    arm_w: float = 10
    head_r: float = 16
    neck: float = 3
    foot: float = 15          # boot length
    foot_h: float = 8         # boot height


@dataclass
class Pose:
    x: float = 80             # hip position
    y: float = 100
    lean: float = 0
    head: float = 0           # head tilt relative to the torso
    thigh_b: float = -6
    shin_b: float = -6
    thigh_f: float = 8
    shin_f: float = 2
    arm_b: tuple = (20, 60)   # (upper, fore) angles when no hand target is given
    arm_f: tuple = (10, 50)
    hand_b: tuple = None      # hand targets (absolute) override the angles
    hand_f: tuple = None
    bend_b: float = 1.0
    bend_f: float = 1.0
    foot_tilt_b: float = 0
    foot_tilt_f: float = 0
    squash: float = 1.0       # vertical squash of the torso (breathing)


@dataclass
class Look:
    """Colours of a figure."""
    skin: str = "#f2c29b"
    shirt: str = "#5d7d3a"
    sleeve: str = None
    pants: str = "#4a5a30"
    boots: str = "#4b3526"
    gloves: str = None
    belt: str = "#3b2d22"
    boot_top: float = 0.35    # share of the shin covered by the boot
    bare_fore_arm: bool = False
    torn: bool = False        # ragged sleeve and trouser ends (zombies)


class Skeleton:
    def __init__(self, body, pose):
        b, p = body, pose
        self.body, self.pose = b, p
        self.hip = (p.x, p.y)
        self.neck = up(self.hip, b.torso * p.squash, p.lean)
        self.shoulder = lerp(self.neck, self.hip, 0.16)
        self.head_tilt = p.lean * 0.6 + p.head
        self.head = up(self.neck, b.neck + b.head_r * 0.82, p.lean * 0.6 + p.head)
        hb = add(self.hip, (-3, 0))
        hf = add(self.hip, (3, 0))
        self.hip_b, self.hip_f = hb, hf
        self.knee_b = down(hb, b.thigh, p.thigh_b)
        self.ankle_b = down(self.knee_b, b.shin, p.shin_b)
        self.knee_f = down(hf, b.thigh, p.thigh_f)
        self.ankle_f = down(self.knee_f, b.shin, p.shin_f)
        sb = add(self.shoulder, (-2, 1))
        sf = add(self.shoulder, (2, 0))
        self.shoulder_b, self.shoulder_f = sb, sf
        if p.hand_b is not None:
            self.elbow_b, self.hand_b = ik(sb, p.hand_b, b.upper_arm, b.fore_arm, p.bend_b)
        else:
            self.elbow_b = down(sb, b.upper_arm, p.arm_b[0])
            self.hand_b = down(self.elbow_b, b.fore_arm, p.arm_b[1])
        if p.hand_f is not None:
            self.elbow_f, self.hand_f = ik(sf, p.hand_f, b.upper_arm, b.fore_arm, p.bend_f)
        else:
            self.elbow_f = down(sf, b.upper_arm, p.arm_f[0])
            self.hand_f = down(self.elbow_f, b.fore_arm, p.arm_f[1])

    def torso_point(self, u, v):
        """Point at height u (0 hip .. 1 neck) along the torso and v pixels forward."""
        lean = math.radians(self.pose.lean)
        length = self.body.torso * self.pose.squash
        upv = (math.sin(lean), -math.cos(lean))
        fwd = (math.cos(lean), math.sin(lean))
        return (self.hip[0] + upv[0] * u * length + fwd[0] * v,
                self.hip[1] + upv[1] * u * length + fwd[1] * v)

    def feet_y(self):
        return max(self.ankle_b[1], self.ankle_f[1]) + self.body.foot_h * 0.55


# ----------------------------------------------------------------------------- parts

def boot(ankle, tilt, body, colour):
    """A boot whose heel sits under the ankle, toe forward."""
    L, H = body.foot, body.foot_h
    d = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(-5), f(-H * 0.55), f(L * 0.45), f(-H * 0.5), f(L + 1), f(-H * 0.45), f(L), f(H * 0.5),
        f(-5), f(H * 0.5), f(-7), f(0), f(-5), f(-H * 0.55))
    return group([path(d, colour), line([(-4, H * 0.48), (L - 0.5, H * 0.48)], shade(colour, -0.35), 2.2)],
                 "translate(%s,%s) rotate(%s)" % (f(ankle[0]), f(ankle[1]), f(tilt)))


def leg(sk, which, look, colour_shift=0.0):
    b = sk.body
    hip, knee, ankle = ((sk.hip_b, sk.knee_b, sk.ankle_b) if which == "b"
                        else (sk.hip_f, sk.knee_f, sk.ankle_f))
    tilt = sk.pose.foot_tilt_b if which == "b" else sk.pose.foot_tilt_f
    pants = shade(look.pants, colour_shift) if colour_shift else look.pants
    boots = shade(look.boots, colour_shift) if colour_shift else look.boots
    out = [limb([hip, knee, ankle], b.leg_w, pants)]
    if look.torn:
        # ragged hem: a few dark notches above the ankle
        hem = lerp(knee, ankle, 0.72)
        out.append(line([add(hem, (-b.leg_w * 0.45, 0)), add(hem, (-1, 3)), add(hem, (2, -1)),
                         add(hem, (b.leg_w * 0.45, 2))], shade(pants, -0.35), 1.6))
        skin = shade(look.skin, colour_shift) if colour_shift else look.skin
        out.append(limb([lerp(knee, ankle, 0.78), ankle], b.leg_w * 0.7, skin))
    elif look.boot_top > 0:
        out.append(limb([lerp(ankle, knee, look.boot_top), ankle], b.leg_w + 1, boots))
    out.append(boot(ankle, tilt, b, boots))
    return out


def arm(sk, which, look, colour_shift=0.0, hand_item=None):
    b = sk.body
    sh, el, hd = ((sk.shoulder_b, sk.elbow_b, sk.hand_b) if which == "b"
                  else (sk.shoulder_f, sk.elbow_f, sk.hand_f))
    sleeve = look.sleeve or look.shirt
    if colour_shift:
        sleeve = shade(sleeve, colour_shift)
    skin = shade(look.skin, colour_shift) if colour_shift else look.skin
    glove = look.gloves or look.skin
    glove = shade(glove, colour_shift) if colour_shift else glove
    out = []
    if look.bare_fore_arm:
        out.append(limb([sh, el, hd], b.arm_w * 0.82, skin))
        out.append(limb([sh, lerp(sh, el, 0.85)], b.arm_w + 1, sleeve))
        if look.torn:
            cuff = lerp(sh, el, 0.85)
            out.append(line([add(cuff, (-4, 1)), add(cuff, (-1, 4)), add(cuff, (2, 1)), add(cuff, (4, 4))],
                            shade(sleeve, -0.35), 1.5))
    else:
        out.append(limb([sh, el, hd], b.arm_w, sleeve))
    out.append(circle(hd[0], hd[1], b.arm_w * 0.62, glove))
    if hand_item:
        out.append(hand_item)
    return out


def torso(svg, sk, colour, look=None):
    b = sk.body
    hw, cw = b.hip_w / 2, b.chest_w / 2
    pts = [sk.torso_point(0.0, -hw), sk.torso_point(-0.08, 0), sk.torso_point(0.0, hw + b.belly * 0.4),
           sk.torso_point(0.35, hw + b.belly), sk.torso_point(0.75, cw + b.belly * 0.3),
           sk.torso_point(1.03, cw * 0.55), sk.torso_point(1.06, -cw * 0.4),
           sk.torso_point(0.8, -cw - b.hunch), sk.torso_point(0.35, -hw - b.hunch * 0.5)]
    return [path(smooth_closed(pts), svg.shaded(colour))]


def belt(sk, colour, buckle="#d9b24a"):
    b = sk.body
    a = sk.torso_point(0.1, -b.hip_w / 2 - 1)
    c = sk.torso_point(0.1, b.hip_w / 2 + b.belly * 0.5 + 1)
    m = sk.torso_point(0.1, b.hip_w * 0.25 + b.belly * 0.3)
    return [line([a, c], OUTLINE, 7), line([a, c], colour, 4.5),
            circle(m[0], m[1], 2.6, buckle, width=1.2)]


def head_base(svg, sk, skin, ear=True, jaw=0.0):
    """Head circle with an ear, in world coordinates; jaw widens the lower face."""
    b = sk.body
    c, r = sk.head, b.head_r
    items = []
    shape = [(-r * 0.95, -r * 0.1), (-r * 0.75, -r * 0.75), (0, -r), (r * 0.8, -r * 0.7), (r * 1.02, 0),
             (r * 0.95, r * (0.55 + jaw)), (r * 0.45, r * (0.98 + jaw)), (-r * 0.35, r * (0.92 + jaw * 0.5)),
             (-r * 0.9, r * 0.5)]
    items.append(path(smooth_closed(shape), svg.shaded(skin)))
    if ear:
        items.append(ellipse(-r * 0.22, r * 0.08, r * 0.2, r * 0.26, shade(skin, -0.06), width=LINE * 0.8))
    return group(items, "translate(%s,%s) rotate(%s)" % (f(c[0]), f(c[1]), f(sk.head_tilt)))


def head_group(sk, items):
    """Wraps head-local drawing (origin at the head centre, facing right) in place."""
    c = sk.head
    return group(items, "translate(%s,%s) rotate(%s)" % (f(c[0]), f(c[1]), f(sk.head_tilt)))


def soldier_face(r, skin, mood="calm", eyes_closed=False, dead=False):
    """Face features in head-local coordinates for a right-facing soldier."""
    out = []
    ex, ey = r * 0.5, -r * 0.05
    if dead:
        for dx in (-1, 1):
            out.append(line([(ex - 3.2, ey - 3.2 * dx), (ex + 3.2, ey + 3.2 * dx)], OUTLINE, 2))
    elif eyes_closed:
        out.append(line([(ex - 3.5, ey + 0.5), (ex + 3.5, ey + 0.5)], OUTLINE, 2))
    else:
        out.append(ellipse(ex, ey, r * 0.19, r * 0.25, "#ffffff", width=1.6))
        out.append(circle(ex + r * 0.08, ey + r * 0.02, r * 0.1, OUTLINE, stroke=None))
        out.append(circle(ex + r * 0.1, ey - r * 0.06, r * 0.035, "#ffffff", stroke=None))
    brow = -0.34 if mood != "angry" else -0.3
    tilt = 0.0 if mood != "angry" else 0.12
    out.append(line([(ex - r * 0.24, ey + r * (brow - tilt)), (ex + r * 0.24, ey + r * (brow + tilt))],
                    OUTLINE, 2.4))
    out.append(circle(r * 0.98, r * 0.14, r * 0.17, shade(skin, -0.05), width=LINE * 0.8))
    if mood == "shout":
        out.append(ellipse(r * 0.62, r * 0.55, r * 0.16, r * 0.14, "#7a2d2d", width=1.6))
    elif dead:
        out.append(line([(r * 0.45, r * 0.6), (r * 0.78, r * 0.52)], OUTLINE, 1.8))
    else:
        out.append(line([(r * 0.42, r * 0.56), (r * 0.76, r * 0.5)], OUTLINE, 1.8))
    out.append(ellipse(r * 0.25, r * 0.38, r * 0.16, r * 0.09, "#ff8f7a", stroke=None, opacity=0.45))
    return out


def zombie_face(r, skin, seed=0, mouth_open=0.5, dead=False, eye_glow=None):
    """Face features of a right-facing zombie: mismatched eyes, jagged teeth, a stitch."""
    out = []
    big = r * (0.27 + 0.04 * (seed % 2))
    small = r * 0.19
    # eye bags
    out.append(ellipse(r * 0.48, r * 0.05, big * 1.15, big * 1.1, shade(skin, -0.2), stroke=None))
    if dead:
        for ex, s in ((r * 0.5, big), (r * 0.1, small)):
            out.append(line([(ex - s * 0.7, -s * 0.7), (ex + s * 0.7, s * 0.7)], OUTLINE, 2.2))
            out.append(line([(ex - s * 0.7, s * 0.7), (ex + s * 0.7, -s * 0.7)], OUTLINE, 2.2))
    else:
        white = eye_glow or "#f4f1d0"
        out.append(circle(r * 0.5, 0, big, white, width=1.6))
        out.append(circle(r * 0.58, r * 0.02, big * 0.34, "#b3281e" if eye_glow is None else "#ffffff",
                          stroke=None))
        out.append(circle(r * 0.12, -r * 0.02, small, white, width=1.6))
        out.append(circle(r * 0.18, 0, small * 0.35, "#b3281e" if eye_glow is None else "#ffffff", stroke=None))
    # mouth with teeth
    mo = max(0.05, mouth_open)
    mx, my = r * 0.55, r * 0.58
    mouth = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(mx - r * 0.32), f(my - r * 0.05), f(mx), f(my - r * 0.12), f(mx + r * 0.34), f(my - r * 0.02),
        f(mx + r * 0.1), f(my + r * 0.3 * mo + 2), f(mx - r * 0.32), f(my - r * 0.05))
    out.append(path(mouth, "#5a1e24", width=1.8))
    for i in range(3):
        tx = mx - r * 0.2 + i * r * 0.18
        out.append(polygon([(tx, my - r * 0.07), (tx + r * 0.12, my - r * 0.06), (tx + r * 0.06, my + r * 0.06)],
                           "#f3efd6", width=0.9))
    # stitch on the cheek
    out.append(line([(-r * 0.05, r * 0.35), (r * 0.2, r * 0.5)], shade(skin, -0.45), 1.4))
    for i in range(3):
        sx, sy = -r * 0.02 + i * r * 0.09, r * 0.37 + i * r * 0.055
        out.append(line([(sx - 2, sy + 2), (sx + 2, sy - 2)], shade(skin, -0.45), 1.1))
    # nose stub
    out.append(path("M%s,%s q%s,%s %s,%s" % (f(r * 0.92), f(r * 0.02), f(r * 0.18), f(r * 0.16), f(0), f(r * 0.3)),
                    "none", shade(skin, -0.4), 1.8))
    return out


def hair_strands(r, colour, seed=0):
    out = []
    for i in range(4):
        a = -150 + i * 28 + (seed * 7 % 11)
        x0, y0 = r * math.cos(math.radians(a)) * 0.9, r * math.sin(math.radians(a)) * 0.9
        x1, y1 = x0 * 1.25 - 1, y0 * 1.3 - 3
        out.append(line([(x0, y0), ((x0 + x1) / 2 + 2, (y0 + y1) / 2), (x1, y1)], OUTLINE, 3.2))
        out.append(line([(x0, y0), ((x0 + x1) / 2 + 2, (y0 + y1) / 2), (x1, y1)], colour, 1.6))
    return out


def shadow(cx, y, w):
    return ellipse(cx, y, w, w * 0.18, "#000000", stroke=None, opacity=0.22)


def pose_with(pose, **changes):
    return replace(pose, **changes)
