// A WAV clip's length, read from its chunk headers without SDL for the plain PCM files the game's
// sound tools write, is the length SDL's own reading of the file gives, to the last bit; any other
// kind of WAV file is read by SDL itself.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/ClipLength.h"
#include "engine/platform/SdlLibrary.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

/// The length as the game read it from SDL's decoding of the whole file.
std::optional<double> SdlLength(const std::filesystem::path& file) {
  SDL_AudioSpec wav;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  // A failed load gives no length, and there is no buffer to free on that path.
  if (!SDL_LoadWAV(file.c_str(), &wav, &samples, &bytes)) return std::nullopt;
  SDL_FreeWAV(samples);
  // A frame is one sample for every channel, so 16-bit stereo takes 16 / 8 * 2 = 4 bytes.
  const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (frameBytes <= 0 || wav.freq <= 0) return std::nullopt;
  // The integer division drops a part of a frame left at the end: 4003 bytes of 4-byte frames
  // count as 1000 frames.
  return double(bytes / frameBytes) / wav.freq;
}

TEST(WavLengthTest, EveryShippedSoundIsReadWithoutSdlAsSdlReadsIt) {
  // All lengths are read and stored first, since the check that SDL is still not loaded must come
  // before SdlLength makes the first SDL call here.
  std::vector<std::pair<std::filesystem::path, std::optional<double>>> sounds;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ResourceFolder() / "Audios")) {
    if (entry.path().extension() == ".wav") sounds.emplace_back(entry.path(), ClipLength(entry.path(), ".wav"));
  }
  // Without this check a missing or empty sound folder would let the test pass with nothing
  // compared.
  ASSERT_FALSE(sounds.empty());
  EXPECT_FALSE(SdlLibraryLoaded());
  for (const auto& [file, length] : sounds) EXPECT_EQ(length, SdlLength(file)) << file;
}

// Writes the lowest byte first, as RIFF fields need on any host: 44100 is 0xAC44, so four bytes
// come out as 44 AC 00 00.
std::string Le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The size field counts the body alone, while an odd body is followed by one zero byte to keep
// chunks on even offsets. A body of 1001 bytes says 1001 but takes 1002.
std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le(std::uint32_t(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A block align of 0 means it is worked out from the format: 2 channels of 16 bits give 4, and the
// byte rate follows from it.
std::string Format(int tag, int channels, int rate, int bits, int blockAlign = 0) {
  if (blockAlign == 0) blockAlign = channels * bits / 8;
  return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) + Le(blockAlign, 2) +
                           Le(bits, 2));
}

// The size covers the WAVE tag's 4 bytes and the chunks. A nonzero sizeError makes the header
// disagree with the real length on purpose.
std::string Riff(const std::string& chunks, int sizeError = 0) {
  return "RIFF" + Le(std::uint32_t(4 + chunks.size() + sizeError), 4) + "WAVE" + chunks;
}

std::string Samples(size_t bytes) {
  std::string out(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>(i * 37);
  return out;
}

struct WavCase {
  const char* name;
  std::string bytes;
  friend void PrintTo(const WavCase& c, std::ostream* out) { *out << c.name; }
};

class CraftedWavLengthTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(CraftedWavLengthTest, IsTheLengthSdlReads) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / (std::string(GetParam().name) + ".wav");
  std::ofstream(file, std::ios::binary) << GetParam().bytes;
  // Both sides are optionals, so a file SDL refuses must give no length here too, and the
  // comparison is exact, with no tolerance.
  EXPECT_EQ(ClipLength(file, ".wav"), SdlLength(file));
}

// The cases vary chunk order, padding, sample format and damage. For example mono16 holds 8820 / 2
// = 4410 frames, a tenth of a second, and data_cut_short keeps 2000 bytes, of which 44 are
// headers, so 1956 of the 4000 announced data bytes remain.
INSTANTIATE_TEST_SUITE_P(
    Audio, CraftedWavLengthTest,
    ::testing::Values(
        WavCase{"mono16", Riff(Format(1, 1, 44100, 16) + Chunk("data", Samples(8820)))},
        WavCase{"stereo8_odd_data_then_list", Riff(Format(1, 2, 22050, 8) + Chunk("data", Samples(1001)) +
                                                   Chunk("LIST", "INFOISFT" + Le(3, 4) + "ab"))},
        WavCase{"list_before_data", Riff(Format(1, 2, 48000, 16) + Chunk("LIST", "odd") + Chunk("data", Samples(4000)))},
        WavCase{"part_of_a_frame_left", Riff(Format(1, 2, 11025, 16) + Chunk("data", Samples(4003)))},
        WavCase{"float32", Riff(Format(3, 1, 44100, 32) + Chunk("data", Samples(4000)))},
        WavCase{"pcm24", Riff(Format(1, 2, 44100, 24) + Chunk("data", Samples(6000)))},
        WavCase{"six_channels", Riff(Format(1, 6, 44100, 16) + Chunk("data", Samples(1200)))},
        WavCase{"data_cut_short", Riff(Format(1, 1, 44100, 16) + Chunk("data", Samples(4000))).substr(0, 2000)},
        WavCase{"riff_size_too_large", Riff(Format(1, 1, 44100, 16) + Chunk("data", Samples(4000)), 64)},
        WavCase{"data_before_format", Riff(Chunk("data", Samples(4000)) + Format(1, 1, 44100, 16))},
        WavCase{"no_data", Riff(Format(1, 1, 44100, 16))},
        WavCase{"not_riff", std::string("RIFX") + std::string(40, '\0')}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
