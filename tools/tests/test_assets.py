"""Checks of the generated game assets in resources/ (run by tools/check-assets).

They look at the files the way the game uses them: the picture, sound and music names
the game builds from its ids and prefixes must exist; animator controllers must name
frames that exist for every kind; pictures must be straight RGBA PNGs at screen scale;
sounds must be clean 16-bit clips of balanced loudness; music must be long Ogg loops
without a seam. With LANEHOLD_ASSET_REGEN=1 a full regeneration into a scratch folder
must reproduce resources/ byte for byte.
"""
import hashlib
import os
import re
import subprocess
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image, ImageFont

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.environ.get("LANEHOLD_RESOURCES", os.path.join(os.path.dirname(TOOLS), "resources"))

UNIT_IDS = ["%02d" % k for k in range(1, 9)]
ENEMY_IDS = ["%02d" % k for k in range(1, 10)]
UNIT_STATES = ["Idle", "Shoot", "Reload", "Dead"]
ENEMY_STATES = ["Idle", "Walk", "Attack", "Dead"]
SKILL_IDS = ["01", "02", "03"]
QUEST_IDS = ["%02d" % k for k in range(1, 11)]
STATS = ["Damage", "Health", "AttackSpeed", "Range", "Critical"]

# Frame folders the game plays by index range: folder -> frames it needs at least.
PLAYED_RANGES = {
    "Textures/Characters/Enemies/Enemy_05/Attack/Rocks": 6,
    "Textures/Characters/Enemies/Enemy_09/Wifi": 10,
    "Textures/Effects/Explosion": 12,
    "Textures/Skills/Skill_01/SkillAnimation": 33,
    "Textures/Skills/Skill_03/SkillAnimation": 17,
}

SOUND_NAMES = (["snd_buy", "snd_click", "snd_countdownBomb", "snd_defeat", "snd_enemy05_attack", "snd_explosion",
                "snd_freeze", "snd_getGold", "snd_getReward", "snd_go", "snd_ready", "snd_showHideDialog",
                "snd_showLevelTitle", "snd_showStar", "snd_skill03_airplane", "snd_specialDialog", "snd_transition",
                "snd_unitDead", "snd_unitNeedReload", "snd_unitReload", "snd_unitSet1", "snd_unitSet2",
                "snd_unlockUnit", "snd_victory_2", "snd_zombieDead1", "snd_zombieDead2", "snd_zombieDead3"]
               + ["UnitShoots/snd_unitShoot_" + u for u in UNIT_IDS]
               + ["UnitShoots/snd_unitShoot_%s_upgraded" % u for u in UNIT_IDS])
MUSIC_NAMES = ["bg_menu", "bg_gameplay_1", "bg_gameplay_2", "bg_ending"]
# Clips that are meant to sit under the rest (loops and soft interface cues).
QUIET_SOUNDS = {"snd_enemy09_jam", "snd_upgradeCharge", "snd_showHideDialog"}


def tex(path):
    return os.path.join(RES, path + ".png")


def alpha(path):
    return np.asarray(Image.open(tex(path)).convert("RGBA"))[:, :, 3]


def frames_in(folder):
    full = os.path.join(RES, folder)
    return sorted(int(n[:-4]) for n in os.listdir(full) if n.endswith(".png") and n[:-4].isdigit())


def controller(name):
    root = ET.parse(os.path.join(RES, "Animations", name + ".xml")).getroot()
    states = {s.get("name"): s for s in root.findall("State")}
    return root, states


def state_frames(state):
    return state.get("frames").split()


def named_pictures():
    """Every picture path the game builds from its fixed prefixes and ids."""
    paths = []
    for u in UNIT_IDS:
        base = "Textures/Characters/Units/Unit_" + u
        paths += [base + "/Icon", base + "/Icon_Upgrade", base + "/Card"]
    for e in ENEMY_IDS:
        base = "Textures/Characters/Enemies/Enemy_" + e
        paths += [base + "/Card", base + "/Card_Lock"]
    for s in SKILL_IDS:
        paths += ["Textures/Skills/Skill_%s/Skill_%s_Icon" % (s, s), "Textures/Skills/Skill_%s/Skill_%s_Card" % (s, s)]
    paths += ["Textures/Characters/Units/UnitIconLock", "Textures/Characters/Units/unit_lock",
              "Textures/Characters/Enemies/Card_Lock_10", "Textures/Skills/skill_locked",
              "Textures/Characters/Enemies/Enemy_05/Attack/Rocks/1",
              "Textures/UI/Dialog/LevelComplete/victory", "Textures/UI/Dialog/LevelComplete/defeat",
              "Textures/UI/Menu/Buttons/BG_LevelButton", "Textures/UI/Menu/Buttons/BG_LevelButton_Inactive",
              "Textures/UI/upgrade_progress_icon_enable", "Textures/UI/upgrade_progress_icon_disable",
              "Textures/UI/icon"]
    paths += ["Textures/Background/bg_stage_%d" % k for k in (1, 2, 3)]
    paths += ["Textures/UI/Menu/Stars/%d" % k for k in range(4)]
    paths += ["Textures/UI/UnitStats/" + s for s in STATS]
    paths += ["Textures/Quests/quest_icon_" + q for q in QUEST_IDS]
    return paths


class NamedResourcesExist(unittest.TestCase):
    def test_every_named_picture_exists(self):
        missing = [p for p in named_pictures() if not os.path.isfile(tex(p))]
        self.assertEqual(missing, [])

    def test_frame_folders_hold_the_played_ranges_without_gaps(self):
        for folder, needed in PLAYED_RANGES.items():
            with self.subTest(folder=folder):
                frames = frames_in(folder)
                self.assertEqual(frames, list(range(len(frames))), "frame names must run 0, 1, 2, ...")
                self.assertGreaterEqual(len(frames), needed)

    def test_every_sound_the_game_plays_exists(self):
        missing = [n for n in SOUND_NAMES if not os.path.isfile(os.path.join(RES, "Audios/Sounds", n + ".wav"))]
        self.assertEqual(missing, [])

    def test_every_music_track_exists(self):
        missing = [n for n in MUSIC_NAMES if not os.path.isfile(os.path.join(RES, "Audios/Musics", n + ".ogg"))]
        self.assertEqual(missing, [])


class AnimatorControllers(unittest.TestCase):
    def all_controllers(self):
        folder = os.path.join(RES, "Animations")
        return sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".xml"))

    def test_controllers_are_well_formed(self):
        for name in self.all_controllers():
            with self.subTest(controller=name):
                root, states = controller(name)
                self.assertEqual(root.tag, "Animator")
                self.assertIn(root.get("defaultState"), states)
                for s in states.values():
                    self.assertGreater(float(s.get("frameTime")), 0.0)
                    self.assertIn(s.get("loop"), ("true", "false"))
                    self.assertTrue(state_frames(s))
                    if s.get("next"):
                        self.assertEqual(s.get("loop"), "false")
                        self.assertIn(s.get("next"), states)
                        self.assertGreaterEqual(float(s.get("transition")), 0.0)

    def test_character_controllers_name_frames_every_kind_has(self):
        cases = [("Unit", UNIT_STATES, ["Textures/Characters/Units/Unit_%s/%s/" % (u, look)
                                        for u in UNIT_IDS for look in ("Normal", "Upgrade")]),
                 ("Enemy", ENEMY_STATES, ["Textures/Characters/Enemies/Enemy_%s/" % e for e in ENEMY_IDS])]
        for name, wanted, bases in cases:
            _, states = controller(name)
            self.assertEqual(sorted(states), sorted(wanted))
            for state in wanted:
                names = state_frames(states[state])
                for base in bases:
                    with self.subTest(controller=name, folder=base + state):
                        self.assertEqual(frames_in(base + state), sorted(int(n) for n in names),
                                         "every kind must hold exactly the frames the controller shows")

    def test_folder_controllers_name_frames_of_their_sprite_folder(self):
        for name in self.all_controllers():
            if name in ("Unit", "Enemy"):
                continue
            text = open(os.path.join(RES, "Animations", name + ".xml"), encoding="utf-8").read()
            found = re.search(r"<!-- sprite folder: (\S+) -->", text)
            self.assertIsNotNone(found, name)
            _, states = controller(name)
            for s in states.values():
                for frame in state_frames(s):
                    with self.subTest(controller=name, frame=frame):
                        self.assertTrue(os.path.isfile(tex(found.group(1) + "/" + frame)))

    def test_states_the_game_waits_on_play_through_without_an_automatic_exit(self):
        # The game switches state itself when these end; an automatic transition would
        # put the animator in a transition at that moment and the switch would be lost.
        waited = {"Unit": ["Shoot", "Reload", "Dead"], "Enemy": ["Attack", "Dead"]}
        for name in self.all_controllers():
            _, states = controller(name)
            for state in waited.get(name, [s for s in states if s.endswith("_Broken")]):
                with self.subTest(controller=name, state=state):
                    self.assertEqual(states[state].get("loop"), "false")
                    self.assertIsNone(states[state].get("next"))
        for name, state in (("Unit", "Idle"), ("Enemy", "Idle"), ("Enemy", "Walk")):
            self.assertEqual(controller(name)[1][state].get("loop"), "true")


class Pictures(unittest.TestCase):
    def test_all_pictures_are_rgba_png_within_the_screen(self):
        bad = []
        for folder, _, files in os.walk(os.path.join(RES, "Textures")):
            for n in files:
                path = os.path.join(folder, n)
                if not n.endswith(".png"):
                    bad.append((path, "not a png"))
                    continue
                with Image.open(path) as im:
                    if im.format != "PNG" or im.mode != "RGBA":
                        bad.append((path, im.format, im.mode))
                    elif im.width > 1280 or im.height > 720:
                        bad.append((path, im.size))
        self.assertEqual(bad, [])

    def test_fixed_sizes(self):
        cases = {"Textures/UI/icon": (256, 256)}
        cases.update({"Textures/Background/bg_stage_%d" % k: (1280, 720) for k in (1, 2, 3)})
        for path, size in cases.items():
            with self.subTest(path=path):
                self.assertEqual(Image.open(tex(path)).size, size)

    def test_backgrounds_are_opaque_and_distinct(self):
        digests = set()
        for k in (1, 2, 3):
            a = alpha("Textures/Background/bg_stage_%d" % k)
            self.assertEqual(int(a.min()), 255)
            digests.add(hashlib.sha256(Image.open(tex("Textures/Background/bg_stage_%d" % k)).tobytes()).hexdigest())
        self.assertEqual(len(digests), 3)

    def test_frames_of_a_folder_share_one_size(self):
        for folder, _, files in os.walk(os.path.join(RES, "Textures")):
            numbered = [n for n in files if n.endswith(".png") and n[:-4].isdigit()]
            if len(numbered) < 2:
                continue
            sizes = {Image.open(os.path.join(folder, n)).size for n in numbered}
            with self.subTest(folder=os.path.relpath(folder, RES)):
                self.assertEqual(len(sizes), 1)


class Characters(unittest.TestCase):
    FAMILIES = [("Units", ["Unit_%s/%s" % (u, look) for u in UNIT_IDS for look in ("Normal", "Upgrade")], UNIT_STATES, +1),
                ("Enemies", ["Enemy_%s" % e for e in ENEMY_IDS], ENEMY_STATES, -1)]

    @staticmethod
    def facing(a):
        """Positive when the body's mass leans to the right of its feet."""
        ys, xs = np.nonzero(a > 128)
        feet = ys >= ys.max() - 12
        return xs.mean() - xs[feet].mean()

    def test_one_frame_size_per_family(self):
        for family, kinds, states, _ in self.FAMILIES:
            sizes = set()
            for k in kinds:
                for s in states:
                    for fr in frames_in("Textures/Characters/%s/%s/%s" % (family, k, s)):
                        sizes.add(Image.open(tex("Textures/Characters/%s/%s/%s/%d" % (family, k, s, fr))).size)
            with self.subTest(family=family):
                self.assertEqual(len(sizes), 1)

    def test_standing_height_is_at_lane_scale(self):
        for family, kinds, _, _ in self.FAMILIES:
            for k in kinds:
                a = alpha("Textures/Characters/%s/%s/Idle/0" % (family, k))
                ys = np.nonzero(a.max(axis=1) > 128)[0]
                with self.subTest(kind=k):
                    self.assertTrue(95 <= ys.max() - ys.min() <= 150, ys.max() - ys.min())

    def test_units_face_right_and_enemies_face_left(self):
        for family, kinds, _, sign in self.FAMILIES:
            for k in kinds:
                with self.subTest(kind=k):
                    self.assertGreater(sign * self.facing(alpha("Textures/Characters/%s/%s/Idle/0" % (family, k))), 0.5)

    def test_every_state_animates(self):
        for family, kinds, states, _ in self.FAMILIES:
            for k in kinds:
                for s in states:
                    folder = "Textures/Characters/%s/%s/%s" % (family, k, s)
                    digests = {hashlib.sha256(open(tex("%s/%d" % (folder, fr)), "rb").read()).digest()
                               for fr in frames_in(folder)}
                    with self.subTest(folder=folder):
                        self.assertGreater(len(digests), len(frames_in(folder)) // 2)

    def test_kinds_and_upgrades_look_different(self):
        seen = {}
        for family, kinds, _, _ in self.FAMILIES:
            for k in kinds:
                d = hashlib.sha256(Image.open(tex("Textures/Characters/%s/%s/Idle/0" % (family, k))).tobytes()).hexdigest()
                self.assertNotIn(d, seen, "%s looks exactly like %s" % (k, seen.get(d)))
                seen[d] = k


def wav_info(path):
    with wave.open(path, "rb") as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
        return w.getframerate(), w.getsampwidth(), w.getnchannels(), data.reshape(-1, w.getnchannels())


class Sounds(unittest.TestCase):
    def all_sounds(self):
        base = os.path.join(RES, "Audios/Sounds")
        for folder, _, files in os.walk(base):
            for n in sorted(files):
                yield os.path.relpath(os.path.join(folder, n), base)

    def test_format_is_16_bit_44k_short_clips(self):
        for name in self.all_sounds():
            with self.subTest(sound=name):
                self.assertTrue(name.endswith(".wav"))
                rate, width, channels, data = wav_info(os.path.join(RES, "Audios/Sounds", name))
                self.assertEqual((rate, width), (44100, 2))
                self.assertIn(channels, (1, 2))
                self.assertTrue(0.03 < len(data) / 44100.0 <= 8.0)

    def test_clips_start_and_end_quietly(self):
        for name in self.all_sounds():
            _, _, _, data = wav_info(os.path.join(RES, "Audios/Sounds", name))
            with self.subTest(sound=name):
                self.assertLess(np.abs(data[0]).max(), 0.02)
                if name[:-4] not in QUIET_SOUNDS:
                    self.assertLess(np.abs(data[-1]).max(), 0.02)

    def test_loudness_is_balanced(self):
        levels = {}
        for name in self.all_sounds():
            if os.path.basename(name)[:-4] in QUIET_SOUNDS:
                continue
            _, _, _, data = wav_info(os.path.join(RES, "Audios/Sounds", name))
            mono = data.mean(axis=1)
            peak = 20 * np.log10(np.abs(mono).max())
            block = 882
            n = len(mono) // block
            energy = np.sqrt(np.mean(mono[:n * block].reshape(n, block) ** 2, axis=1))
            loud = energy[energy > 0.1 * energy.max()]
            levels[name] = 20 * np.log10(np.sqrt(np.mean(loud ** 2)))
            with self.subTest(sound=name):
                self.assertLessEqual(peak, -0.5)
                self.assertGreater(peak, -12.0)
        spread = max(levels.values()) - min(levels.values())
        self.assertLess(spread, 12.0, "loud parts of the clips differ by %.1f dB" % spread)


class Music(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.decoded = {}
        for name in MUSIC_NAMES:
            out = os.path.join(cls.tmp.name, name + ".wav")
            subprocess.run(["oggdec", "-Q", "-o", out, os.path.join(RES, "Audios/Musics", name + ".ogg")], check=True)
            cls.decoded[name] = wav_info(out)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_tracks_are_long_stereo_44k(self):
        for name, (rate, width, channels, data) in self.decoded.items():
            with self.subTest(track=name):
                self.assertEqual((rate, width), (44100, 2))
                self.assertGreaterEqual(len(data) / float(rate), 60.0)

    def test_loop_point_has_no_jump(self):
        for name, (_, _, _, data) in self.decoded.items():
            typical = np.abs(np.diff(data, axis=0)).mean()
            seam = np.abs(data[0] - data[-1]).max()
            with self.subTest(track=name):
                self.assertLess(seam, 6 * typical + 1e-3)

    def test_tracks_are_audible_and_distinct(self):
        digests = set()
        for name, (_, _, _, data) in self.decoded.items():
            with self.subTest(track=name):
                self.assertGreater(np.sqrt(np.mean(data ** 2)), 0.03)
            digests.add(hashlib.sha256(data[:44100 * 10].tobytes()).hexdigest())
        self.assertEqual(len(digests), len(MUSIC_NAMES))


class FontsAndBudget(unittest.TestCase):
    def test_fonts_load_and_carry_their_licence(self):
        fonts = [n for n in os.listdir(os.path.join(RES, "Fonts")) if n.endswith(".ttf")]
        self.assertTrue(fonts)
        for n in fonts:
            with self.subTest(font=n):
                font = ImageFont.truetype(os.path.join(RES, "Fonts", n), 24)
                self.assertGreater(font.getbbox("Lanehold 0123")[2], 0)
        licence = os.path.join(RES, "Fonts", "DejaVu-LICENSE.txt")
        self.assertIn("Bitstream", open(licence, encoding="utf-8", errors="replace").read())

    def test_generated_resources_stay_within_budget(self):
        total = 0
        for folder in ("Textures", "Audios", "Fonts", "Animations"):
            for base, _, files in os.walk(os.path.join(RES, folder)):
                total += sum(os.path.getsize(os.path.join(base, n)) for n in files)
        self.assertLess(total, 30 * 1024 * 1024)


@unittest.skipUnless(os.environ.get("LANEHOLD_ASSET_REGEN") == "1", "set LANEHOLD_ASSET_REGEN=1 to regenerate")
class Regeneration(unittest.TestCase):
    def test_regenerating_reproduces_the_committed_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([os.path.join(TOOLS, "make-assets"), "--out", tmp], check=True, stdout=subprocess.DEVNULL)
            differ = []
            for folder in ("Textures", "Audios", "Fonts", "Animations"):
                a, b = os.path.join(RES, folder), os.path.join(tmp, folder)
                files_a = {os.path.relpath(os.path.join(d, n), a) for d, _, fs in os.walk(a) for n in fs}
                files_b = {os.path.relpath(os.path.join(d, n), b) for d, _, fs in os.walk(b) for n in fs}
                differ += ["%s/%s only on one side" % (folder, n) for n in sorted(files_a ^ files_b)]
                for n in sorted(files_a & files_b):
                    if open(os.path.join(a, n), "rb").read() != open(os.path.join(b, n), "rb").read():
                        differ.append("%s/%s" % (folder, n))
            self.assertEqual(differ, [])


if __name__ == "__main__":
    unittest.main()
