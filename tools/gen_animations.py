#!/usr/bin/python3
"""Writes the animator controllers: resources/Animations/<Name>.xml.

Format (one controller per file):
  <Animator defaultState="Walk">
    <State name="Walk" frames="0 1 2 3" frameTime="0.1" loop="true"/>
    <State name="Attack" frames="0 1 2" frameTime="0.08" loop="false" next="Walk" transition="0.05"/>
  </Animator>

Character controllers ("Unit", "Enemy") list bare frame names: the game shows
Textures/Characters/.../<State>/<frame name> for the kind at hand. Every other controller
names its frames relative to one picture folder, written in a comment at the top of the
file ("sprite folder: ..."): the animator of the template sets that folder as its
spriteFolder and shows spriteFolder + "/" + frame name (projectiles use "Fly/0", "Hit/0", ...).

States whose end the game waits for (a shot, a reload, a strike, a death, an impact) do
not loop and have no `next`: the game itself switches state when the state has played
through, and an automatic transition would swallow that moment.
"""
import os
import sys
from xml.sax.saxutils import quoteattr

import gen_enemies
import gen_units
from assetlib import out as outmod

# Seconds per frame and looping, per character state.
UNIT_STATES = [("Idle", 0.12, True), ("Shoot", 0.05, False), ("Reload", 0.1, False), ("Dead", 0.09, False)]
ENEMY_STATES = [("Idle", 0.12, True), ("Walk", 0.1, True), ("Attack", 0.08, False), ("Dead", 0.09, False)]

# Projectiles: (controller name, picture folder, flight seconds per frame, impact seconds per frame).
BULLETS = [("Bullet_%s%s" % (k, up), "Textures/Bullets/Bullet_%s%s" % (k, up), fly, hit)
           for k, fly, hit in (("01", 0.05, 0.04), ("02", 0.06, 0.05), ("03", 0.05, 0.04), ("04", 0.05, 0.04),
                               ("05", 0.05, 0.05), ("06", 0.05, 0.04), ("07", 0.06, 0.05), ("08", 0.05, 0.04))
           for up in ("", "_Upgrade")]

# Effects played by state name: (controller, state, folder, frame count, seconds per frame, loop).
EFFECTS = [
    ("Explosion", "Explosion", "Textures/Effects/Explosion", 12, 0.05, False),
    ("Freeze", "Freeze", "Textures/Effects/Freeze", 10, 0.05, False),
    ("CoinSpin", "Spin", "Textures/Battle/CoinSpin", 6, 0.08, True),
    ("Airplane", "Fly", "Textures/Skills/Skill_03/Airplane", 4, 0.04, True),
]


def state_xml(name, frames, frame_time, loop, nxt=None, transition=None):
    attrs = "name=%s frames=%s frameTime=%s loop=%s" % (
        quoteattr(name), quoteattr(" ".join(frames)), quoteattr("%g" % frame_time), quoteattr("true" if loop else "false"))
    if nxt:
        attrs += " next=%s transition=%s" % (quoteattr(nxt), quoteattr("%g" % transition))
    return "  <State %s/>\n" % attrs


def controller_xml(default, states, folder=None):
    note = "<!-- sprite folder: %s -->\n" % folder if folder else ""
    return '<?xml version="1.0" encoding="utf-8"?>\n%s<Animator defaultState=%s>\n%s</Animator>\n' % (
        note, quoteattr(default), "".join(states))


def frame_names(count):
    return [str(i) for i in range(count)]


def sub_frames(sub, count):
    return ["%s/%d" % (sub, i) for i in range(count)]


def count_frames(root, folder):
    path = os.path.join(root, folder)
    return len([n for n in os.listdir(path) if n.endswith(".png") and n[:-4].isdigit()])


def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    target = os.path.join(root, "Animations")
    os.makedirs(target, exist_ok=True)
    files = {}
    files["Unit"] = controller_xml("Idle", [state_xml(s, frame_names(gen_units.FRAMES[s]), t, loop)
                                            for s, t, loop in UNIT_STATES])
    files["Enemy"] = controller_xml("Walk", [state_xml(s, frame_names(gen_enemies.FRAMES[s]), t, loop)
                                             for s, t, loop in ENEMY_STATES])
    for name, folder, fly, hit in BULLETS:
        fly_n = count_frames(root, folder + "/Fly")
        hit_n = count_frames(root, folder + "/Hit")
        files[name] = controller_xml(name, [state_xml(name, sub_frames("Fly", fly_n), fly, True),
                                            state_xml(name + "_Broken", sub_frames("Hit", hit_n), hit, False)], folder)
    for name, state, folder, n, t, loop in EFFECTS:
        files[name] = controller_xml(state, [state_xml(state, frame_names(n), t, loop)], folder)
    for name, text in sorted(files.items()):
        with open(os.path.join(target, name + ".xml"), "w", encoding="utf-8") as fh:
            fh.write(text)
    print("animations: %d controllers" % len(files))


if __name__ == "__main__":
    sys.exit(main())
