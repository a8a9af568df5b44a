#!/usr/bin/python3
"""Draws the nine zombie kinds: animation frames, library cards and their weapon sprites.

Writes, for every kind id:
  Textures/Characters/Enemies/Enemy_<id>/<Idle|Walk|Attack|Dead>/<n>.png
  Textures/Characters/Enemies/Enemy_<id>/Card, Card_Lock
plus Textures/Characters/Enemies/Card_Lock_10, the thrown rock frames
Enemy_05/Attack/Rocks/<n>, the jamming signal Enemy_09/Wifi/<n>, the frost strike
Enemy_08/FrostStrike and the freeze-immunity marker Enemy_03/FreezeImmune.

Frames are FRAME_W x FRAME_H pixels; feet stand on y = GROUND at x = FRAME_W - ANCHOR_X;
zombies face left. Every kind has the same frame count per state (FRAMES).
"""
import math
import random
import sys

from assetlib import out as outmod
from assetlib import zombies as z
from assetlib.figure import (Body, Look, Pose, Skeleton, arm, hair_strands, head_base, head_group, leg,
                             shadow, torso, zombie_face)
from assetlib.svg import (OUTLINE, Batch, Svg, circle, ellipse, group, line, path, polygon, rect, shade,
                          star_points, text, f)

FRAME_W, FRAME_H = 200, 176
GROUND = 168
ANCHOR_X = 92          # in drawing coordinates (facing right, before the mirror)
SCALE = 1.05           # zombies are drawn a little larger than the defenders

FRAMES = {"Idle": 6, "Walk": 8, "Attack": 8, "Dead": 8}

# The nine kinds. special selects the kind's own poses and extras.
ENEMIES = [
    dict(id="01", special="walker", lean=14,
         body=dict(),
         look=dict(skin="#8fbf6a", shirt="#5b7fa8", pants="#6b5a3f", boots="#4a3b2c"),
         hair="#3b2f25", card="#5b7fa8"),
    dict(id="02", special="runner", lean=24,
         body=dict(thigh=26, shin=26, leg_w=10, torso=36, chest_w=24, hip_w=20, arm_w=8, upper_arm=20,
                   fore_arm=20, head_r=15),
         look=dict(skin="#b9cc6e", shirt="#c0392b", pants="#a8322a", boots="#f0f0f0"),
         hair="#5a4a2a", card="#c0392b"),
    dict(id="03", special="fire", lean=12,
         body=dict(chest_w=34, hip_w=28, arm_w=12, leg_w=14, head_r=16.5),
         look=dict(skin="#b9583c", shirt="#5a3a2a", pants="#3f2c22", boots="#2b211b"),
         hair=None, card="#e0672a"),
    dict(id="04", special="brute", lean=8,
         body=dict(thigh=23, shin=21, leg_w=20, torso=50, hip_w=40, chest_w=52, belly=10, hunch=6,
                   upper_arm=24, fore_arm=25, arm_w=17, head_r=15.5, neck=1, foot=19, foot_h=10),
         look=dict(skin="#86a06e", shirt="#4f6a8a", sleeve="#86a06e", pants="#4f6a8a", boots="#3a3026"),
         hair=None, card="#4f6a8a"),
    dict(id="05", special="rock", lean=12,
         body=dict(chest_w=33, hip_w=26, arm_w=12, upper_arm=19, fore_arm=19),
         look=dict(skin="#9aae62", shirt="#8a5a3a", pants="#364a6b", boots="#3a2f25"),
         hair=None, card="#8a6a4a"),
    dict(id="06", special="bomber", lean=13,
         body=dict(),
         look=dict(skin="#9cc27a", shirt="#7a7450", pants="#5a5538", boots="#3a3026"),
         hair=None, card="#c93a2c"),
    dict(id="07", special="bloater", lean=4,
         body=dict(thigh=17, shin=16, leg_w=14, torso=42, hip_w=38, chest_w=42, belly=17, hunch=4,
                   upper_arm=17, fore_arm=17, arm_w=12, head_r=15),
         look=dict(skin="#a6b85c", shirt="#d9c45a", pants="#5a4a6b", boots="#3a3026"),
         hair="#3b3f2a", card="#8e5fb0"),
    dict(id="08", special="frost", lean=10,
         body=dict(thigh=25, shin=25, torso=40, chest_w=31, arm_w=11, upper_arm=21, fore_arm=21),
         look=dict(skin="#9fc9e0", shirt="#2f4f7a", pants="#233a5a", boots="#1d2b40"),
         hair="#e6f7ff", card="#4f9fd0"),
    dict(id="09", special="jammer", lean=12,
         body=dict(thigh=20, shin=20, torso=34, head_r=16, chest_w=27, hip_w=23),
         look=dict(skin="#8fbf8a", shirt="#e8eef0", pants="#4a4f5a", boots="#2b2e33"),
         hair="#6b4a2b", card="#6b7078"),
]


# ----------------------------------------------------------------------------- poses

def hip_height(body, legs):
    drop = 0.0
    for t, s in (("thigh_b", "shin_b"), ("thigh_f", "shin_f")):
        drop = max(drop, body.thigh * math.cos(math.radians(legs[t])) + body.shin * math.cos(math.radians(legs[s])))
    return GROUND - body.foot_h * 0.5 - drop


def stand_legs():
    return dict(thigh_b=-9, shin_b=-5, thigh_f=11, shin_f=4)


def walk_legs(i, n, amp):
    ph = 2 * math.pi * i / n
    tf = 3 + amp * math.sin(ph)
    tb = 3 - amp * math.sin(ph)
    return dict(thigh_f=tf, shin_f=tf - 26 * max(0.0, math.cos(ph)),
                thigh_b=tb, shin_b=tb - 26 * max(0.0, -math.cos(ph)))


def dead_k(i):
    return [0.0, 0.12, 0.3, 0.55, 0.82, 1.0, 0.96, 1.0][i]


def attack_curve(i):
    """(windup, strike) weights for the 8 attack frames."""
    wind = [0.45, 0.85, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0][i]
    strike = [0.0, 0.0, 0.0, 1.0, 1.0, 0.6, 0.3, 0.1][i]
    return wind, strike


def figure_height(body):
    return body.thigh + body.shin + body.torso + body.neck + body.head_r * 2 + body.foot_h * 0.5


# ----------------------------------------------------------------------------- drawing

def enemy_parts(svg, e, state, i, rng):
    body = Body(**e["body"])
    look = Look(torn=True, bare_fore_arm=True, boot_top=0, **e["look"])
    sp = e["special"]
    n = FRAMES[state]
    lean = e["lean"]
    head_tilt = 0.0
    arm_f, arm_b = (72, 86), (80, 92)
    legs = stand_legs()
    mouth = 0.45
    k_dead = 0.0
    hold_rock = sp == "rock"
    lit = 0.0
    breath = 0.0
    swell = 0.0
    char = 0.0
    phase = i / float(n)

    if state == "Idle":
        ph = 2 * math.pi * i / n
        lean += 2.5 * math.sin(ph)
        head_tilt = 5 * math.sin(ph + 1.0)
        arm_f = (64 + 7 * math.sin(ph), 80 + 6 * math.sin(ph + 0.6))
        arm_b = (70 + 7 * math.sin(ph + 0.4), 86 + 6 * math.sin(ph + 1.0))
        mouth = 0.35 + 0.15 * math.sin(ph)
    elif state == "Walk":
        ph = 2 * math.pi * i / n
        amp = {"runner": 30, "brute": 14, "bloater": 13}.get(sp, 20)
        legs = walk_legs(i, n, amp)
        lean += 2 * math.cos(2 * ph)
        head_tilt = 4 * math.sin(ph)
        arm_f = (80 + 8 * math.sin(ph), 90 + 6 * math.sin(ph))
        arm_b = (84 - 8 * math.sin(ph), 92 - 6 * math.sin(ph))
        if sp == "runner":
            arm_f = (20 + 55 * math.sin(ph), 80 + 20 * math.sin(ph))
            arm_b = (20 - 55 * math.sin(ph), 80 - 20 * math.sin(ph))
        mouth = 0.5
    elif state == "Attack":
        wind, strike = attack_curve(i)
        rest_f, rest_b = (72, 86), (80, 92)
        up_f, up_b = (165, 195), (160, 190)
        hit_f, hit_b = (62, 48), (66, 52)
        def blend(a, b, c):
            return tuple(a[k] * (1 - wind - strike) + b[k] * wind + c[k] * strike for k in range(2))
        arm_f = blend(rest_f, up_f, hit_f)
        arm_b = blend(rest_b, up_b, hit_b)
        lean += -10 * wind + 12 * strike
        legs = dict(stand_legs())
        legs["thigh_f"] += 14 * strike
        mouth = 0.5 + 0.5 * max(wind, strike)
        if sp == "rock":
            hold_rock = i < 4
        if sp == "bomber":
            # lights the fuse, crouches and swells until the blast
            lit = 1.0 if i % 2 == 0 else 0.3
            arm_f = (150 - 60 * phase, 170 - 40 * phase)
            arm_b = (140 - 50 * phase, 160 - 30 * phase)
            lean = e["lean"] + 10 * phase
            legs = dict(thigh_b=-20 - 10 * phase, shin_b=10 + 10 * phase, thigh_f=30 + 15 * phase,
                        shin_f=-5 - 10 * phase)
            mouth = 0.9
            swell = 0.35 * phase
        if sp == "frost":
            breath = [0, 0, 0.3, 1.0, 1.0, 0.7, 0.3, 0][i]
        if sp == "jammer":
            arm_f = (95, 70 + 10 * math.sin(phase * 6.28))
            arm_b = (80, 92)
            lean = e["lean"]
            mouth = 0.3
    elif state == "Dead":
        if sp == "bloater":
            k_dead = [0.0, 0.35, 0.75, 1.0, 1.0, 1.0, 1.0, 1.0][i]
            swell = [0, 0, 0, 0, 0.25, 0.45, 0.65, 0.85][i]
        else:
            k_dead = dead_k(i)
        if sp == "bomber":
            char = min(1.0, 0.35 + i / 7.0)
        arm_f = (120 + 40 * k_dead, 150 + 30 * k_dead)
        arm_b = (130 + 40 * k_dead, 160 + 30 * k_dead)
        lean -= 12 * min(1.0, k_dead * 2.5)
        legs = dict(stand_legs())
        bend = math.sin(math.pi * min(1.0, k_dead))
        legs["thigh_f"] += 20 * bend
        legs["shin_f"] -= 22 * bend
        mouth = 0.9 if i < 2 else 0.2

    if swell:
        body.belly += 12 * swell
        body.chest_w += 8 * swell
        body.hip_w += 6 * swell
    hx = ANCHOR_X
    hy = hip_height(body, legs)
    pose = Pose(x=hx, y=hy, lean=lean, head=head_tilt, arm_f=arm_f, arm_b=arm_b, **legs)
    sk = Skeleton(body, pose)

    fire_phase = (i * 0.37 + {"Idle": 0, "Walk": 0.2, "Attack": 0.5, "Dead": 0.7}[state]) % 1.0
    parts = []
    # ---- behind the body
    if sp == "jammer":
        parts += z.antenna_pack(svg, sk, light=(i % 2 == 0))
        parts += z.lab_coat_tail(svg, sk, shade(look.shirt, -0.08))
    if sp == "frost":
        parts += z.ice_shards(sk)
    parts += arm(sk, "b", look, colour_shift=-0.2)
    parts += leg(sk, "b", look, colour_shift=-0.2)
    parts += leg(sk, "f", look)
    # ---- torso
    if sp == "bloater":
        parts += torso(svg, sk, look.skin)
        parts += z.belly_boils(sk, "#9a6ac0")
        parts += z.tight_shirt(svg, sk, look.shirt)
    elif sp == "brute":
        parts += torso(svg, sk, look.skin)
        parts += z.overall_strap(sk, look.shirt)
    else:
        parts += torso(svg, sk, look.shirt)
        parts += z.shirt_rips(svg, sk, look.shirt, look.skin)
    if sp == "walker":
        parts += z.tie(sk, "#b8322a")
    if sp == "runner":
        parts += z.track_stripes(sk, "#f0f0f0")
    if sp == "fire":
        parts += z.apron(svg, sk, "#7a4a2a")
    if sp == "bomber":
        parts += z.dynamite_vest(svg, sk, lit)
    if sp == "frost":
        parts += [polygon([sk.torso_point(1.0, -6), sk.torso_point(0.75, 8), sk.torso_point(0.55, -2)], "#dff6ff",
                          stroke="#6fb8e0", width=1.4)]
    # ---- head
    r = body.head_r
    parts.append(head_base(svg, sk, look.skin, jaw=0.12 if sp == "brute" else 0.0))
    eye_glow = {"fire": "#ffd23a", "frost": "#bff3ff"}.get(sp)
    face = zombie_face(r, look.skin, seed=int(e["id"]), mouth_open=mouth, dead=(state == "Dead" and i >= 2),
                       eye_glow=eye_glow)
    head_items = []
    if e["hair"] and sp not in ("jammer",):
        head_items += hair_strands(r, e["hair"], int(e["id"]))
    head_items += face
    if sp == "runner":
        head_items += z.headband(r)
    if sp == "fire":
        head_items += z.skin_cracks(r)
        head_items += z.flame_hair(r, fire_phase)
    if sp == "brute":
        head_items += z.scar(r)
    if sp == "rock":
        head_items += z.miner_helmet(r)
    if sp == "bomber":
        head_items += z.aviator_cap(r)
    if sp == "jammer":
        head_items += hair_strands(r, e["hair"], 9)
        head_items += z.headphones(r)
    if sp == "bloater":
        head_items += z.drool((r * 0.55, r * 0.75))
    parts.append(head_group(sk, head_items))
    # ---- in front
    front = arm(sk, "f", look)
    if sp == "frost":
        front += z.claws(sk.hand_f, arm_f[0] + arm_f[1] - 180 - 90)
    if hold_rock:
        front += z.rock(svg, (sk.hand_f[0] + 3, sk.hand_f[1] - 8), 11)
    if sp == "jammer" and state != "Dead":
        front.append(z.remote((sk.hand_f[0] + 2, sk.hand_f[1] - 2)))
    parts += front
    if breath:
        mouth_pt = (sk.head[0] + r * 0.9, sk.head[1] + r * 0.55)
        parts += z.frost_breath(mouth_pt, 40 * breath, breath)
    if sp == "bomber" and state == "Attack":
        box = sk.torso_point(0.55, body.chest_w * 0.5 + 2)
        spark = (box[0] - 2, box[1] + 14)
        centre = sk.torso_point(0.5, 4)
        parts.append(circle(centre[0], centre[1], 34, svg.rgrad("#ff3b1a", "#ff3b1a", "bombglow", 0.25 + 0.45 * lit * phase,
                                                               0.0), stroke=None))
        parts.append(polygon(star_points(spark[0], spark[1], 7 + 4 * lit, 3), "#ffe14a", stroke="#e07b1a", width=1.2))
    if swell and state == "Dead":
        centre = sk.torso_point(0.45, body.belly * 0.5)
        parts.append(circle(centre[0], centre[1], body.chest_w * 0.55, svg.rgrad("#ff4a2a", "#ff4a2a", "swellglow",
                                                                                   0.55 * swell, 0.0), stroke=None))

    if state == "Dead":
        k = k_dead
        shift = min(60.0, max(30.0, figure_height(body) + 14 - ANCHOR_X))
        pivot = (hx, GROUND - body.hip_w * 0.5 - 4)
        transform = "translate(%s,0) rotate(%s,%s,%s)" % (f(shift * k), f(-86 * k), f(pivot[0]), f(pivot[1]))
        body_group = group(parts, transform)
        if char > 0:
            sil = svg.silhouette_filter("#2b2420", "char")
            body_group = group([body_group, group(parts, transform, opacity=0.75 * char, extra='filter="%s"' % sil)])
        items = [shadow(hx + 4, GROUND, 34 + 26 * k), body_group]
        if char > 0:
            items.append(z_smoke(hx + shift * k - 30, GROUND - 40, i))
        return items
    return [shadow(hx + 4, GROUND, 34 if sp != "brute" else 46)] + parts


def z_smoke(x, y, i):
    from assetlib.soldiers import smoke_puff
    return smoke_puff((x, y - i * 3), 8 + i, max(0.0, 0.8 - i * 0.08), "#7a7470")


def frame_svg(e, state, i):
    svg = Svg(FRAME_W, FRAME_H)
    rng = random.Random("%s-%s-%d" % (e["id"], state, i))
    parts = enemy_parts(svg, e, state, i, rng)
    grow = "translate(%s,%s) scale(%s) translate(%s,%s)" % (f(ANCHOR_X), f(GROUND), f(SCALE), f(-ANCHOR_X), f(-GROUND))
    svg.add(group(group(parts, grow), "translate(%d,0) scale(-1,1)" % FRAME_W))
    return svg


# ----------------------------------------------------------------------------- weapon sprites

def rock_frame(i):
    """The thrown rock, tumbling: 48 x 48."""
    svg = Svg(48, 48)
    rocks = z.rock(svg, (0, 0), 13)
    dust = [circle(-16 - k * 5, 4 + k, 3 + k, "#c9b89a", stroke=None, opacity=0.5 - k * 0.12) for k in range(3)]
    svg.add(group(dust, "translate(26,24)"))
    svg.add(group(rocks, "translate(24,24) rotate(%d)" % (-i * 60)))
    return svg


def wifi_frame(i, n=10):
    """Jamming waves with a blinking no-signal mark: 120 x 100, looping."""
    svg = Svg(120, 100)
    cx, cy = 60, 80
    for k in range(3):
        t = ((i / float(n)) + k / 3.0) % 1.0
        r = 18 + 52 * t
        op = max(0.0, 1.0 - t) * 0.95
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - r * 0.8), f(cy - r * 0.6), f(r), f(r), f(cx + r * 0.8), f(cy - r * 0.6))
        svg.add(path(d, "none", OUTLINE, 7, opacity=op), path(d, "none", "#ff4d6d", 4, opacity=op))
    svg.add(circle(cx, cy - 6, 7, "#ff4d6d", width=2))
    if i % 5 < 3:
        svg.add(line([(cx - 5, cy - 11), (cx + 5, cy - 1)], "#ffffff", 2.2),
                line([(cx - 5, cy - 1), (cx + 5, cy - 11)], "#ffffff", 2.2))
    return svg


def frost_strike():
    """The frost strike of the freezing kind (shown while its weapon is live): 90 x 70."""
    svg = Svg(90, 70)
    rng = random.Random(8)
    for k in range(7):
        x, y = 14 + k * 10, 35 + rng.uniform(-14, 14)
        svg.add(circle(x, y, 8 + rng.uniform(0, 7), "#e6f7ff", stroke="#7fc0e6", width=1.4, opacity=0.85))
    for k in range(4):
        cx, cy = 20 + k * 17, 35 + rng.uniform(-18, 18)
        svg.add(snowflake(cx, cy, 6))
    return svg


def snowflake(cx, cy, r, colour="#ffffff", ink="#3b86c4"):
    out = []
    for k in range(3):
        a = math.radians(k * 60)
        p1 = (cx + r * math.cos(a), cy + r * math.sin(a))
        p2 = (cx - r * math.cos(a), cy - r * math.sin(a))
        out.append(line([p1, p2], ink, 3.4))
        out.append(line([p1, p2], colour, 1.6))
    return group(out)


def freeze_immune():
    """Marker of the kind that cannot be frozen: a crossed-out snowflake, 64 x 64."""
    svg = Svg(64, 64)
    svg.add(circle(32, 32, 27, svg.vgrad("#e8f7ff", "#a9d8f5"), width=3))
    svg.add(snowflake(32, 32, 16, "#ffffff", "#2f7fc0"))
    svg.add(circle(32, 32, 27, "none", stroke="#e0302a", width=5))
    svg.add(line([(13, 13), (51, 51)], "#e0302a", 5))
    return svg


# ----------------------------------------------------------------------------- cards

CARD_W, CARD_H = 180, 240


def card_frame(svg, colour, locked=False):
    svg.add(rect(3, 3, CARD_W - 6, CARD_H - 6, svg.vgrad("#6b4a2b", "#3f2a18"), rx=16, width=3))
    inner = svg.vgrad(shade(colour, 0.45), shade(colour, -0.35)) if not locked else svg.vgrad("#55606e", "#2b313a")
    svg.add(rect(12, 12, CARD_W - 24, CARD_H - 24, inner, rx=10, width=2.5))
    svg.add(ellipse(CARD_W / 2, CARD_H - 40, 60, 10, "#000000", stroke=None, opacity=0.25))


def card_svg(e, locked):
    svg = Svg(CARD_W, CARD_H)
    card_frame(svg, e["card"], locked)
    fig = Svg(FRAME_W, FRAME_H)
    parts = enemy_parts(fig, e, "Idle", 0, random.Random(0))
    svg.defs.update(fig.defs)
    body = Body(**e["body"])
    h = figure_height(body)
    scale = min(1.35, 170.0 / (h + 20))
    t = "translate(%s,%s) scale(%s) translate(%s,%s)" % (f(CARD_W / 2), f(CARD_H - 38), f(scale), f(-FRAME_W / 2 + 2),
                                                         f(-GROUND))
    g = group(group(parts, "translate(%d,0) scale(-1,1)" % FRAME_W), t)
    clip = svg.define("cardclip", '<clipPath id="cardclip"><rect x="13" y="13" width="%d" height="%d" rx="9"/></clipPath>'
                      % (CARD_W - 26, CARD_H - 26))
    if locked:
        sil = svg.silhouette_filter("#1b2028")
        svg.add(group(g, extra='filter="%s" clip-path="%s"' % (sil, clip)))
        svg.add(text(CARD_W / 2, CARD_H / 2 + 22, "?", 72, "#e8eef5", width=8))
    else:
        svg.add(group(g, extra='clip-path="%s"' % clip))
    return svg


def card_lock_10():
    svg = Svg(CARD_W, CARD_H)
    card_frame(svg, "#444", locked=True)
    svg.add(text(CARD_W / 2, CARD_H / 2 - 4, "?", 84, "#e8eef5", width=8))
    y0 = CARD_H / 2 + 30
    svg.add(path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(CARD_W / 2 - 14), f(y0 + 14), f(y0 + 4), f(14), f(14),
                                                      f(CARD_W / 2 + 14), f(y0 + 4), f(y0 + 14)), "none", OUTLINE, 9))
    svg.add(path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(CARD_W / 2 - 14), f(y0 + 14), f(y0 + 4), f(14), f(14),
                                                      f(CARD_W / 2 + 14), f(y0 + 4), f(y0 + 14)), "none", "#c9ccd3", 5))
    svg.add(rect(CARD_W / 2 - 22, y0 + 12, 44, 32, svg.vgrad("#ffd66b", "#d99a1e"), rx=6, width=3))
    svg.add(circle(CARD_W / 2, y0 + 26, 4.5, OUTLINE, stroke=None))
    return svg


# ----------------------------------------------------------------------------- main

def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    batch = Batch()
    base = "Textures/Characters/Enemies/"
    for e in ENEMIES:
        folder = base + "Enemy_%s/" % e["id"]
        for state, n in FRAMES.items():
            for i in range(n):
                batch.add(frame_svg(e, state, i), outmod.texture_file(root, folder + "%s/%d" % (state, i)))
        batch.add(card_svg(e, False), outmod.texture_file(root, folder + "Card"))
        batch.add(card_svg(e, True), outmod.texture_file(root, folder + "Card_Lock"))
    batch.add(card_lock_10(), outmod.texture_file(root, base + "Card_Lock_10"))
    for i in range(6):
        batch.add(rock_frame(i), outmod.texture_file(root, base + "Enemy_05/Attack/Rocks/%d" % i))
    for i in range(10):
        batch.add(wifi_frame(i), outmod.texture_file(root, base + "Enemy_09/Wifi/%d" % i))
    batch.add(frost_strike(), outmod.texture_file(root, base + "Enemy_08/FrostStrike"))
    batch.add(freeze_immune(), outmod.texture_file(root, base + "Enemy_03/FreezeImmune"))
    count = batch.run()
    print("enemies: %d pictures" % count)


if __name__ == "__main__":
    sys.exit(main())
