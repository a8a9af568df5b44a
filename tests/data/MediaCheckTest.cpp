// The media check decodes what the game would load: a picture, sound, music track, font or
// animation that only looks like one by its name is a problem naming its file, found before the
// game stops on it at start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentCheck.h"
#include "data/MediaCheck.h"
#include "engine/core/Resources.h"
#include "tests/data/ResourceCopy.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// One row of the test below. `name` becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores. `bytes` is a std::string because a file's content may
// hold zero bytes.
struct BrokenMedia {
  const char* name;
  const char* file;  ///< below the resource folder
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row by its name instead of
// dumping the object's raw memory.
void PrintTo(const BrokenMedia& c, std::ostream* out) { *out << c.name; }

class BrokenMediaTest : public ::testing::TestWithParam<BrokenMedia> {};

// Builds a small resource folder holding one broken file among sound ones and expects exactly one
// problem. A second problem would mean that a sound file was refused too.
TEST_P(BrokenMediaTest, IsNamedByItsFile) {
  const BrokenMedia& c = GetParam();
  TempFolder folder;
  const fs::path file = folder.Path() / c.file;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // check reads them.
  std::ofstream(file, std::ios::binary) << c.bytes;
  // A sound copy of each kind beside it, which must pass.
  const fs::path shipped = ResourceFolder();
  // copy_file does not create folders, so they are made first. The one already made for the broken
  // file is no error for create_directories.
  for (const char* sub : {"Textures/UI", "Audios/Sounds", "Audios/Musics", "Fonts", "Animations"})
    fs::create_directories(folder.Path() / sub);
  fs::copy_file(shipped / "Textures/UI/icon.png", folder.Path() / "Textures/UI/icon.png", fs::copy_options::overwrite_existing);
  fs::copy_file(shipped / "Audios/Sounds/snd_click.wav", folder.Path() / "Audios/Sounds/snd_click.wav",
                fs::copy_options::overwrite_existing);
  fs::copy_file(shipped / "Audios/Musics/bg_menu.ogg", folder.Path() / "Audios/Musics/bg_menu.ogg",
                fs::copy_options::overwrite_existing);
  fs::copy_file(shipped / "Fonts/DejaVuSans.ttf", folder.Path() / "Fonts/DejaVuSans.ttf",
                fs::copy_options::overwrite_existing);
  fs::copy_file(shipped / "Animations/Airplane.xml", folder.Path() / "Animations/Airplane.xml",
                fs::copy_options::overwrite_existing);

  const auto problems = MediaCheck::Run(Resources(folder.Path()));
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems.front().what());
  EXPECT_EQ(fs::path(problems.front().File()).filename(), file.filename()) << problems.front().what();
}

// The cut picture states its length of 16 because a plain literal would end at its first zero
// byte: 8 bytes of signature, 4 of chunk length, 4 of IHDR.
INSTANTIATE_TEST_SUITE_P(
    Media, BrokenMediaTest,
    ::testing::Values(
        BrokenMedia{"Picture", "Textures/UI/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not the rest of it"},
        BrokenMedia{"PictureCutShort", "Textures/UI/cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
        BrokenMedia{"Sound", "Audios/Sounds/snd_broken.wav", "RIFF\x10\0\0\0WAVEnot a sound at all"},
        BrokenMedia{"Music", "Audios/Musics/bg_broken.ogg", "OggS and then no stream"},
        BrokenMedia{"Font", "Fonts/Broken.ttf", "no glyphs here"},
        BrokenMedia{"Animation", "Animations/Broken.xml", "<Animator defaultState=\"Fly\"><State name=\"Fly\""},
        BrokenMedia{"AnimationWithoutItsDefaultState", "Animations/Empty.xml",
                    "<Animator defaultState=\"Fly\"><State name=\"Walk\" frames=\"0\" frameTime=\"0.1\"/></Animator>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediaCheck, TheShippedMediaDecode) {
  const auto problems = MediaCheck::Run(Resources(ResourceFolder()));
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front().what();
}

// `--check-data` runs the media check with the rest.
TEST(MediaCheck, IsPartOfTheWholeCheck) {
  // The copy's Fonts folder holds real copies, not a link as Textures and Audios are, so
  // overwriting a font leaves the shipped one alone.
  ResourceCopy copy;
  std::ofstream(copy.Path() / "Fonts" / "DejaVuSans.ttf", std::ios::binary | std::ios::trunc) << "garbage";
  const auto problems = ContentCheck::Run(copy.Path());
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems.front().what());
  EXPECT_EQ(problems.front().File(), (copy.Path() / "Fonts" / "DejaVuSans.ttf").string());
}

}  // namespace
}  // namespace lh::test
