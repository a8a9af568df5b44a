/*
 * Computes the whole tone in memory and then writes a 44-byte header followed by the samples, so a
 * test gets a clip of known length without a stored sound file.
 */
#pragma once
// Writes real sound files for audio tests: a sine tone as 16-bit mono PCM WAV.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace lh::test {

inline void WriteTone(const std::filesystem::path& file, double seconds, double hertz = 440) {
  constexpr int kRate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * hertz * i / kRate));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = samples * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the other 36 header bytes plus the data. A 20
  // second tone has 441000 samples, so 882000 data bytes and 882036 here.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

}  // namespace lh::test
