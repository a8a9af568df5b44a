#include "engine/audio/ClipLength.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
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

/// Up to `count` bytes of `in` from `at` on.
std::string ReadPart(std::ifstream& in, std::streamoff at, size_t count) {
  std::string bytes(count, '\0');
  in.clear();
  in.seekg(at);
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// The length of a plain PCM WAV file (8 or 16 bits, mono or stereo: what the game's sound tools
// write) from its chunk headers, as SDL would give it, without loading SDL or the samples: the
// frames of the first data chunk over the sample rate. Nothing for any other kind of file (other
// sample formats, a cut data chunk, sizes that do not add up), which SDL reads instead.
std::optional<double> PlainPcmLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  const std::string riff = ReadPart(in, 0, 12);
  if (riff.size() < 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0) return std::nullopt;
  if (std::streamoff(LittleEndian(riff, 4, 4)) + 8 != size) return std::nullopt;
  std::uint64_t frameBytes = 0;
  std::uint64_t rate = 0;
  for (std::streamoff at = 12; at + 8 <= size;) {
    const std::string header = ReadPart(in, at, 8);
    const std::streamoff length = std::streamoff(LittleEndian(header, 4, 4));
    if (at + 8 + length > size) return std::nullopt;
    if (header.compare(0, 4, "fmt ") == 0) {
      if (length < 16 || frameBytes != 0) return std::nullopt;
      const std::string format = ReadPart(in, at + 8, 16);
      const std::uint64_t tag = LittleEndian(format, 0, 2);
      const std::uint64_t channels = LittleEndian(format, 2, 2);
      const std::uint64_t bits = LittleEndian(format, 14, 2);
      rate = LittleEndian(format, 4, 4);
      if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 ||
          LittleEndian(format, 12, 2) != channels * bits / 8) {
        return std::nullopt;
      }
      frameBytes = channels * bits / 8;
    } else if (header.compare(0, 4, "data") == 0) {
      if (frameBytes == 0) return std::nullopt;
      return double(std::uint64_t(length) / frameBytes) / double(rate);
    }
    at += 8 + length + (length & 1);  // chunks keep to even offsets
  }
  return std::nullopt;
}

std::optional<double> WavLength(const std::filesystem::path& file) {
  if (const std::optional<double> length = PlainPcmLength(file)) return length;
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
// The length is the granule position of the last page, which starts within the file's last
// kLongestOggPage bytes: only the head and that tail are read, not the whole stream.
std::optional<double> OggLength(std::ifstream& in, std::streamoff size) {
  constexpr size_t kSegments = 26;
  constexpr size_t kHead = kSegments + 1 + 255 + 16;
  constexpr std::streamoff kLongestOggPage = 27 + 255 + 255 * 255;
  const std::string head = ReadPart(in, 0, kHead);
  if (head.size() < kSegments + 1) return Unreadable("a cut Ogg file");
  const size_t packet = kSegments + 1 + static_cast<unsigned char>(head[kSegments]);
  if (head.size() < packet + 16 || head.compare(packet, 7, "\x01vorbis") != 0) return Unreadable("not an Ogg Vorbis stream");
  const std::uint64_t rate = LittleEndian(head, packet + 12, 4);
  const std::streamoff from = std::max<std::streamoff>(size - kLongestOggPage, 0);
  const std::string tail = ReadPart(in, from, static_cast<size_t>(size - from));
  const size_t last = tail.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > tail.size()) return Unreadable("a cut Ogg file");
  return double(LittleEndian(tail, last + 6, 8)) / double(rate);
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
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return Unreadable("cannot open the file");
  const std::streamoff size = in.tellg();
  if (extension == ".ogg") return OggLength(in, size);
  if (extension == ".flac") return FlacLength(ReadPart(in, 0, 4 + 4 + 18));
  return Unreadable("not a sound format of the game");
}

}  // namespace lh
