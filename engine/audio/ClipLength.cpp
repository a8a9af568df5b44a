#include "engine/audio/ClipLength.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace lh {
namespace {

std::uint64_t LittleEndian(const std::string& bytes, size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<double> Unreadable(const std::string& why) {
  SDL_SetError("%s", why.c_str());
  return std::nullopt;
}

std::optional<double> WavLength(const std::filesystem::path& file) {
  SDL_AudioSpec wav;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &samples, &bytes)) return std::nullopt;
  SDL_FreeWAV(samples);
  const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (frameBytes <= 0 || wav.freq <= 0) return Unreadable("a WAV file without samples");
  return double(bytes / frameBytes) / wav.freq;
}

// An Ogg page: "OggS", version, flags, the granule position (64 bits), serial, sequence, checksum,
// the segment count and the segment table; the first page carries the Vorbis identification header.
std::optional<double> OggLength(const std::string& bytes) {
  constexpr size_t kSegments = 26;
  if (bytes.size() < kSegments + 1) return Unreadable("a cut Ogg file");
  const size_t packet = kSegments + 1 + static_cast<unsigned char>(bytes[kSegments]);
  if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) return Unreadable("not an Ogg Vorbis stream");
  const std::uint64_t rate = LittleEndian(bytes, packet + 12, 4);
  const size_t last = bytes.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return Unreadable("a cut Ogg file");
  return double(LittleEndian(bytes, last + 6, 8)) / double(rate);
}

// "fLaC", then the stream info block: after its 4-byte header, sample rate (20 bits), channels (3),
// bits per sample (5) and the count of samples (36 bits), big-endian.
std::optional<double> FlacLength(const std::string& bytes) {
  if (bytes.size() < 4 + 4 + 18) return Unreadable("a cut FLAC file");
  auto byte = [&](size_t at) { return std::uint64_t(static_cast<unsigned char>(bytes[8 + at])); };
  const std::uint64_t rate = (byte(10) << 12) | (byte(11) << 4) | (byte(12) >> 4);
  const std::uint64_t samples = ((byte(13) & 0x0F) << 32) | (byte(14) << 24) | (byte(15) << 16) | (byte(16) << 8) | byte(17);
  if (rate == 0) return Unreadable("a FLAC file without a sample rate");
  return double(samples) / double(rate);
}

}  // namespace

std::optional<double> ClipLength(const std::filesystem::path& file, std::string_view extension) {
  if (extension == ".wav") return WavLength(file);
  if (extension == ".mp3") return 0.0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Unreadable("cannot open the file");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (extension == ".ogg") return OggLength(bytes);
  if (extension == ".flac") return FlacLength(bytes);
  return Unreadable("not a sound format of the game");
}

}  // namespace lh
