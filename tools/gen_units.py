#!/usr/bin/python3
"""Draws the eight defender kinds: animation frames, icons and cards.

Writes, for every kind id:
  Textures/Characters/Units/Unit_<id>/<Normal|Upgrade>/<Idle|Shoot|Reload|Dead>/<n>.png
  Textures/Characters/Units/Unit_<id>/Icon, Icon_Upgrade, Card
and the shared pictures Textures/Characters/Units/UnitIconLock and unit_lock.

Frames are FRAME_W x FRAME_H pixels; the feet stand on y = GROUND at x = ANCHOR_X, the
figure faces right. Every kind has the same frame count per state (FRAMES), because the
game's animator only chooses frame names and each kind keeps its own images.
"""
import math
import random
import sys

from assetlib import out as outmod
from assetlib.figure import (Body, Look, Pose, Skeleton, arm, belt, head_base, head_group, leg, lerp,
                             shadow, soldier_face, torso)
from assetlib.soldiers import (GOLD, HEADGEAR, WEAPONS, backpack, bandolier, camo_cape, electric_arc,
                               flame_jet, fuel_tanks, generator_pack, medal, muzzle_flash, place,
                               rocket_satchel, scarf, shoulder_pad, smoke_puff)
from assetlib.svg import (OUTLINE, Batch, Svg, circle, group, line, path, polygon, rect, shade, star_points, f)

FRAME_W, FRAME_H = 200, 160
GROUND = 152
ANCHOR_X = 80

# Frames per state (shared by every kind) and the state folders.
FRAMES = {"Idle": 6, "Shoot": 6, "Reload": 8, "Dead": 8}

# How a weapon is held: grip offset from the front shoulder (px) and barrel angle (deg).
HOLDS = {
    "shoulder": ((18, 10), -2),
    "hip": ((12, 20), 0),
    "tube": ((10, 15), -2),
    "low": ((10, 24), -3),
    "smg": ((14, 13), -4),
}

# The eight kinds. body: proportions (see assetlib.figure.Body); look: colours;
# head: headgear; back: item on the back; extras: chest and shoulder details.
UNITS = [
    dict(id="01", body=dict(), lean=3,
         look=dict(skin="#f2c29b", shirt="#667f3c", pants="#4f5f31", boots="#4b3526"),
         head="helmet_net", head_colour="#5f7436", weapon="rifle", hold="shoulder",
         back=("backpack", "#7a6442"), extras=["belt"], badge="#6f8f3f", ammo="mag"),
    dict(id="02", body=dict(chest_w=35, hip_w=27, arm_w=11, leg_w=13), lean=0,
         look=dict(skin="#e8b48a", shirt="#d98a2b", pants="#b86f22", boots="#3b3b3b", gloves="#3b3b3b"),
         head="gas_mask", head_colour="#6b7060", weapon="flamethrower", hold="hip",
         back=("fuel_tanks", "#c2412b"), extras=["belt"], badge="#e07a26", ammo="canister"),
    dict(id="03", body=dict(), lean=8, kneel=True,
         look=dict(skin="#d9a57c", shirt="#4d6b47", pants="#3e5239", boots="#3a2f25"),
         head="hood", head_colour="#55744a", weapon="sniper", hold="shoulder",
         back=("camo_cape", "#5b7a4c"), extras=[], badge="#3f6b4f", ammo="mag"),
    dict(id="04", body=dict(chest_w=37, hip_w=27, arm_w=12, head_r=16.5), lean=2,
         look=dict(skin="#d8a070", shirt="#8a5a34", sleeve="#3f6fa8", pants="#35507a", boots="#5a3a22"),
         head="bandana", head_colour="#c0392b", weapon="shotgun", hold="hip",
         back=None, extras=["bandolier", "belt"], badge="#3f6fa8", ammo="shell"),
    dict(id="05", body=dict(), lean=2,
         look=dict(skin="#f0c09a", shirt="#a38a5a", pants="#7d6a45", boots="#4b3526"),
         head="helmet_goggles", head_colour="#8a7542", weapon="bazooka", hold="tube",
         back=("rocket_satchel", "#6b5a3a"), extras=["belt"], badge="#b08d4f", ammo="rocket"),
    dict(id="06", body=dict(thigh=24, shin=24, torso=38, chest_w=29), lean=1,
         look=dict(skin="#f2c8a4", shirt="#4a4f8a", pants="#33375f", boots="#23263f", gloves="#2a2e4a"),
         head="visor_helmet", head_colour="#5a608f", weapon="tesla", hold="hip",
         back=("generator_pack", "#3a3f66"), extras=["belt"], badge="#5b5fb0", ammo="cell"),
    dict(id="07", body=dict(thigh=20, shin=19, torso=37, chest_w=42, hip_w=31, arm_w=13, leg_w=15,
                            upper_arm=17, fore_arm=18, head_r=16, belly=3), lean=0,
         look=dict(skin="#c98f66", shirt="#6a7079", sleeve="#6a7079", pants="#4b4f57", boots="#2e2f33",
                   gloves="#3d3f45"),
         head="heavy_helmet", head_colour="#7b828c", weapon="handcannon", hold="low",
         back=None, extras=["shoulder_pad", "bandolier", "belt"], badge="#7b828c", ammo="ball"),
    dict(id="08", body=dict(thigh=20, shin=20, torso=33, head_r=15, chest_w=27, hip_w=22), lean=9,
         look=dict(skin="#f5cfa8", shirt="#2d2f38", pants="#3a3d47", boots="#1f2026"),
         head="cap", head_colour="#2f66b0", weapon="smg", hold="smg",
         back=None, extras=["scarf", "belt"], badge="#c0392b", ammo="mag"),
]

AMMO_ITEMS = {
    "mag": lambda p: rect(p[0] - 3, p[1] - 6, 6, 11, "#2f333b", rx=1.5, width=1.4),
    "canister": lambda p: rect(p[0] - 5, p[1] - 6, 10, 12, "#c2412b", rx=3, width=1.4),
    "shell": lambda p: group([rect(p[0] - 5, p[1] - 3, 4, 7, "#c0392b", rx=1, width=1.1),
                              rect(p[0] + 1, p[1] - 3, 4, 7, "#c0392b", rx=1, width=1.1)]),
    "rocket": lambda p: group([rect(p[0] - 10, p[1] - 3, 16, 6, "#7a7f6a", rx=2, width=1.3),
                               path("M%s,%s q8,3 0,6 Z" % (f(p[0] + 6), f(p[1] - 3)), "#b5452e", width=1.3)]),
    "cell": lambda p: group([rect(p[0] - 4, p[1] - 6, 8, 12, "#6fe6ff", rx=2, width=1.4),
                             line([(p[0] - 2, p[1]), (p[0] + 2, p[1])], "#ffffff", 1.2)]),
    "ball": lambda p: circle(p[0], p[1], 5.5, "#3a3d44", width=1.4),
}


# ----------------------------------------------------------------------------- timing curves

def recoil(i):
    return [1.0, 0.72, 0.45, 0.25, 0.1, 0.0][i]


def dead_progress(i):
    return [0.0, 0.12, 0.3, 0.55, 0.82, 1.0, 0.96, 1.0][i]


# ----------------------------------------------------------------------------- drawing

def standing_legs(body):
    return dict(thigh_b=-13, shin_b=-6, thigh_f=15, shin_f=4, foot_tilt_b=-4)


def kneeling_legs(body):
    return dict(thigh_b=-2, shin_b=-98, thigh_f=78, shin_f=-4, foot_tilt_b=38)


def hip_height(body, legs):
    drops = []
    for t, s in (("thigh_b", "shin_b"), ("thigh_f", "shin_f")):
        drops.append(body.thigh * math.cos(math.radians(legs[t])) + body.shin * math.cos(math.radians(legs[s])))
    knee = body.thigh * math.cos(math.radians(legs["thigh_b"])) + body.leg_w * 0.5 - body.foot_h * 0.5
    return GROUND - body.foot_h * 0.5 - max(max(drops), knee)


def unit_figure(svg, u, state, i, up, rng):
    """All parts of one frame (in drawing order) plus the dead-fall transform."""
    body = Body(**u["body"])
    look = Look(**u["look"])
    legs = kneeling_legs(body) if u.get("kneel") else standing_legs(body)
    hx, hy = ANCHOR_X, hip_height(body, legs)
    lean = u["lean"]
    (gdx, gdy), gang = HOLDS[u["hold"]]
    bob = 0.0
    squash = 1.0
    flash = 0.0
    fore_target = None
    held_item = None
    mood = "calm"
    k_dead = 0.0
    pump = 0.0
    n = FRAMES[state]
    if state == "Idle":
        ph = 2 * math.pi * i / n
        # breathing: the body bobs with sin, the weapon sways a quarter cycle later (cos),
        # so no two frames of the loop are the same
        bob = math.sin(ph) * 1.3
        squash = 1.0 - 0.018 * math.sin(ph)
        gang += math.cos(ph) * 1.4
        gdy += math.cos(ph) * 0.9
    elif state == "Shoot":
        r = recoil(i)
        gdx -= 5 * r
        gang -= 6 * r
        lean -= 3 * r
        flash = [1.0, 0.55, 0.0, 0.0, 0.0, 0.0][i]
        mood = "angry"
        if u["weapon"] == "shotgun":
            pump = [0, 0, 2, 8, 8, 2][i]
    elif state == "Reload":
        tilt = [14, 26, 30, 30, 30, 28, 16, 5][i]
        gang += tilt if u["weapon"] not in ("bazooka",) else -tilt * 0.4
        gdx += [2, 4, 5, 5, 5, 5, 3, 1][i]
        gdy += [1, 3, 4, 4, 4, 3, 2, 0][i]
        fore_target = [0, 0.5, 1.0, 1.5, 2.0, 2.0, 0.6, 0][i]
        held_item = 1.0 <= fore_target <= 2.0 and i < 5
    elif state == "Dead":
        k_dead = dead_progress(i)
        mood = "shout" if i < 2 else "dead"
        lean -= 10 * min(1.0, k_dead * 3)
        legs = dict(legs)
        bend = math.sin(math.pi * min(1.0, k_dead))
        if not u.get("kneel"):
            legs["thigh_f"] += 22 * bend
            legs["shin_f"] -= 26 * bend
        else:
            legs = dict(legs)
            for key in legs:
                legs[key] = legs[key] * (1 - k_dead) + standing_legs(body).get(key, 0) * k_dead

    pose = Pose(x=hx, y=hy + bob * 0.6, lean=lean, squash=squash, **legs)
    sk0 = Skeleton(body, pose)
    grip = (sk0.shoulder_f[0] + gdx, sk0.shoulder_f[1] + gdy)
    weapon = WEAPONS[u["weapon"]](svg, up, pump) if u["weapon"] == "shotgun" else WEAPONS[u["weapon"]](svg, up)
    if up:
        grip = (grip[0] + 1, grip[1])
    placed = place(weapon, grip, gang)

    if state == "Dead":
        # the weapon drops and falls flat in front; arms flop
        k = k_dead
        drop_grip = (grip[0] + 22 * k, grip[1] + (GROUND - 6 - grip[1]) * k)
        placed = place(weapon, drop_grip, gang * (1 - k) + 8 * k)
        pose.hand_b = None
        pose.hand_f = None
        pose.arm_b = (40 + 80 * k, 70 + 80 * k)
        pose.arm_f = (30 + 90 * k, 60 + 90 * k)
    else:
        pose.hand_b = placed["fore_w"]
        if fore_target is None or fore_target == 0:
            pose.hand_f = grip
        else:
            # the near hand fetches ammunition from the belt and feeds the weapon
            pouch = sk0.torso_point(0.12, body.hip_w * 0.5 + body.belly + 2)
            mag = placed["mag_w"]
            if fore_target <= 1.0:
                pose.hand_f = lerp(grip, pouch, fore_target)
            else:
                pose.hand_f = lerp(pouch, mag, fore_target - 1.0)
    sk = Skeleton(body, pose)

    back_parts, figure = [], []
    if u["back"]:
        kind, colour = u["back"]
        fn = dict(backpack=backpack, fuel_tanks=fuel_tanks, generator_pack=generator_pack,
                  rocket_satchel=rocket_satchel, camo_cape=camo_cape)[kind]
        back_parts += fn(svg, sk, colour, up)
    figure += back_parts
    item = AMMO_ITEMS[u["ammo"]](sk.hand_f) if held_item else None
    figure += arm(sk, "b", look, colour_shift=-0.18)
    figure += leg(sk, "b", look, colour_shift=-0.18)
    figure += leg(sk, "f", look)
    figure += torso(svg, sk, look.shirt)
    if "belt" in u["extras"]:
        figure += belt(sk, look.belt, GOLD if up else "#c9a24a")
    if "bandolier" in u["extras"]:
        figure += bandolier(sk, "#4a3526", up=up)
    if up:
        figure += medal(sk)
    figure.append(head_base(svg, sk, look.skin))
    face = soldier_face(body.head_r, look.skin, mood=mood, dead=(mood == "dead"))
    gear = HEADGEAR[u["head"]](body.head_r, u["head_colour"], up)
    if u["head"] == "gas_mask":
        face = []  # the mask covers the whole face
    figure.append(head_group(sk, face + gear))
    if "scarf" in u["extras"]:
        figure += scarf(sk, "#c0392b" if not up else GOLD)
    if "shoulder_pad" in u["extras"] or up:
        figure += shoulder_pad(svg, sk, shade(u["look"]["shirt"], 0.15), up)

    weapon_parts = [placed["group"]]
    effects = []
    if flash > 0:
        effects += shot_effect(u, placed, flash, i, rng, up)
    front_arm = arm(sk, "f", look, hand_item=item)

    if state == "Dead":
        k = k_dead
        pivot = (hx, GROUND - 15)
        transform = "translate(%s,%s) rotate(%s,%s,%s)" % (f(56 * k), f(0), f(-88 * k), f(pivot[0]), f(pivot[1]))
        fall = group(figure + front_arm, transform)
        return [shadow(hx + 6 - 10 * k, GROUND, 30 + 30 * k), weapon_parts[0], fall]
    return [shadow(hx + 6, GROUND, 30)] + figure + weapon_parts + front_arm + effects


def shot_effect(u, placed, flash, i, rng, up):
    m, a = placed["muzzle_w"], placed["angle"]
    w = u["weapon"]
    big = 1.25 if up else 1.0
    if w == "flamethrower":
        return [flame_jet(m, a, 34 * flash * big, i * 0.37)]
    if w == "tesla":
        return [electric_arc(m, a + rng.uniform(-8, 8), 30 * flash * big, rng,
                             "#ffe98f" if up else "#8ff3ff"),
                electric_arc(m, a + rng.uniform(-20, 20), 18 * flash * big, rng, "#ffffff")]
    out = [muzzle_flash(m, a, (14 if w in ("smg", "rifle") else 18) * flash * big)]
    if w == "bazooka":
        out.append(smoke_puff(placed["rear_w"], 8 * flash + 4, 0.85))
    if w == "handcannon":
        out.append(smoke_puff((m[0] + 6, m[1] - 4), 7 * flash + 4, 0.7))
    return out


def frame_svg(u, state, i, up):
    svg = Svg(FRAME_W, FRAME_H)
    rng = random.Random("%s-%s-%d-%d" % (u["id"], state, i, up))
    parts = unit_figure(svg, u, state, i, up, rng)
    if up:
        glow = svg.glow_filter("#ffd34a", 0.7, spread=1.8, strength=0.95)
        svg.add(group(parts, extra='filter="%s"' % glow))
    else:
        svg.add(parts)
    return svg


# ----------------------------------------------------------------------------- icons and cards

def figure_group(u, up, state="Idle", i=0):
    """The whole figure as one group (for icons and cards)."""
    svg = Svg(FRAME_W, FRAME_H)
    parts = unit_figure(svg, u, state, i, up, random.Random(0))
    return svg, parts


def icon_svg(u, size, up):
    """Portrait on a rounded badge: head and shoulders, facing right."""
    svg, parts = figure_group(u, up)
    body = Body(**u["body"])
    bg = svg.vgrad(shade(u["badge"], 0.35), shade(u["badge"], -0.25))
    out = Svg(size, size)
    out.defs.update(svg.defs)
    pad = size * 0.05
    out.add(rect(pad, pad, size - 2 * pad, size - 2 * pad, bg, rx=size * 0.18, width=3))
    clip = out.define("iconclip%s" % size, '<clipPath id="iconclip%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
                      % (size, f(pad + 1.5), f(pad + 1.5), f(size - 2 * pad - 3), f(size - 2 * pad - 3), f(size * 0.17)))
    # figure scaled so the head and chest fill the badge
    legs = kneeling_legs(body) if u.get("kneel") else standing_legs(body)
    sk = Skeleton(body, Pose(x=ANCHOR_X, y=hip_height(body, legs), lean=u["lean"], **legs))
    scale = size / 78.0
    cx, cy = sk.head[0] + 10, sk.head[1] + 16
    t = "translate(%s,%s) scale(%s) translate(%s,%s)" % (f(size / 2), f(size / 2), f(scale), f(-cx), f(-cy))
    out.add(group(group(parts[1:], t), extra='clip-path="%s"' % clip))
    if up:
        out.add(rect(pad, pad, size - 2 * pad, size - 2 * pad, "none", rx=size * 0.18, stroke=GOLD, width=5))
        out.add(polygon(star_points(size * 0.8, size * 0.2, size * 0.11, size * 0.05), GOLD, width=1.6))
    else:
        out.add(rect(pad, pad, size - 2 * pad, size - 2 * pad, "none", rx=size * 0.18, width=3))
    return out


def card_svg(u):
    """Full-length card shown when the kind becomes available: 240 x 320."""
    W, H = 240, 320
    svg, parts = figure_group(u, False)
    out = Svg(W, H)
    out.defs.update(svg.defs)
    out.add(rect(4, 4, W - 8, H - 8, out.vgrad("#fff4d6", "#e9c98f"), rx=22, width=4))
    out.add(rect(16, 16, W - 32, H - 96, out.vgrad(shade(u["badge"], 0.45), shade(u["badge"], -0.2)), rx=14, width=3))
    for k in range(7):
        a = -90 + k * 30
        out.add(polygon([(W / 2, 130), (W / 2 + 200 * math.cos(math.radians(a - 6)), 130 + 200 * math.sin(math.radians(a - 6))),
                         (W / 2 + 200 * math.cos(math.radians(a + 6)), 130 + 200 * math.sin(math.radians(a + 6)))],
                        "#ffffff", stroke=None, opacity=0.12,
                        extra='clip-path="%s"' % out.define("cardclip", '<clipPath id="cardclip"><rect x="17" y="17" width="%d" height="%d" rx="13"/></clipPath>' % (W - 34, H - 98))))
    scale = 1.55
    t = "translate(%s,%s) scale(%s) translate(%s,%s)" % (f(W / 2 - 8), f(H - 92), f(scale), f(-ANCHOR_X - 12), f(-GROUND))
    out.add(group(parts, t))
    out.add(rect(26, H - 70, W - 52, 48, out.vgrad("#6b4a2b", "#4a3220"), rx=12, width=3))
    for k in range(3):
        out.add(polygon(star_points(W / 2 - 36 + k * 36, H - 46, 13, 6), GOLD, width=2))
    return out


def lock_svg(size, person=True):
    """A padlock on a grey badge; with `person` a soldier silhouette sits behind it."""
    svg = Svg(size, size)
    s = size / 100.0
    svg.add(rect(5 * s, 5 * s, 90 * s, 90 * s, svg.vgrad("#8a8f99", "#5b606b"), rx=18 * s, width=3))
    if person:
        svg.add(circle(50 * s, 36 * s, 15 * s, "#474b54", stroke=None))
        svg.add(path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f(22 * s), f(92 * s), f(24 * s), f(56 * s), f(50 * s), f(54 * s), f(50 * s), f(54 * s),
            f(76 * s), f(56 * s), f(78 * s), f(92 * s)), "#474b54", stroke=None))
    svg.add(path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(36 * s), f(56 * s), f(44 * s), f(14 * s), f(14 * s),
                                                      f(64 * s), f(44 * s), f(56 * s)), "none", OUTLINE, 11 * s))
    svg.add(path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(36 * s), f(56 * s), f(44 * s), f(14 * s), f(14 * s),
                                                      f(64 * s), f(44 * s), f(56 * s)), "none", "#c9ccd3", 6 * s))
    svg.add(rect(28 * s, 54 * s, 44 * s, 34 * s, svg.vgrad("#ffd66b", "#d99a1e"), rx=6 * s, width=3))
    svg.add(circle(50 * s, 68 * s, 5 * s, OUTLINE, stroke=None))
    svg.add(rect(48 * s, 70 * s, 4 * s, 10 * s, OUTLINE, stroke=None))
    return svg


# ----------------------------------------------------------------------------- main

def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    batch = Batch()
    base = "Textures/Characters/Units/"
    for u in UNITS:
        folder = base + "Unit_%s/" % u["id"]
        for up, look in ((False, "Normal"), (True, "Upgrade")):
            for state, n in FRAMES.items():
                for i in range(n):
                    batch.add(frame_svg(u, state, i, up),
                              outmod.texture_file(root, folder + "%s/%s/%d" % (look, state, i)))
        batch.add(icon_svg(u, 96, False), outmod.texture_file(root, folder + "Icon"))
        batch.add(icon_svg(u, 128, True), outmod.texture_file(root, folder + "Icon_Upgrade"))
        batch.add(card_svg(u), outmod.texture_file(root, folder + "Card"))
    batch.add(lock_svg(96, person=False), outmod.texture_file(root, base + "UnitIconLock"))
    batch.add(lock_svg(128, person=True), outmod.texture_file(root, base + "unit_lock"))
    count = batch.run()
    print("units: %d pictures" % count)


if __name__ == "__main__":
    sys.exit(main())
