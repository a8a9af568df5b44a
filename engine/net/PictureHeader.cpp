#include "engine/net/PictureHeader.h"

#include <cstdint>

namespace lh {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t BigEndian(std::string_view bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<PictureSize> PngSize(std::string_view bytes) {
  // The first chunk is the 13-byte IHDR: width and height, 4 bytes each, big-endian.
  if (bytes.size() < 8 + 8 + 13) return std::nullopt;
  if (BigEndian(bytes, 8, 4) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return PictureSize{PictureFormat::Png, static_cast<long>(BigEndian(bytes, 16, 4)),
                     static_cast<long>(BigEndian(bytes, 20, 4))};
}

/// Frame headers: C0-CF but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
bool IsFrameMarker(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> JpegSize(std::string_view bytes) {
  size_t at = 2;  // after the start-of-image marker FFD8
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
      at += 2;
      continue;
    }
    // The image data starts, or the image ends, before any frame header: no size to trust.
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;
    const std::uint32_t length = BigEndian(bytes, at + 2, 2);  // counts its own two bytes
    if (length < 2) return std::nullopt;
    if (IsFrameMarker(marker)) {
      // Precision (1), height (2), width (2). A height of 0 is given later in the data: refused.
      if (length < 7 || at + 2 + 7 > bytes.size()) return std::nullopt;
      return PictureSize{PictureFormat::Jpeg, static_cast<long>(BigEndian(bytes, at + 7, 2)),
                         static_cast<long>(BigEndian(bytes, at + 5, 2))};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return PictureFormat::Png;
  if (bytes.starts_with("\xff\xd8\xff")) return PictureFormat::Jpeg;
  return std::nullopt;
}

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
  const auto format = PictureFormatOf(bytes);
  if (!format) return std::nullopt;
  return *format == PictureFormat::Png ? PngSize(bytes) : JpegSize(bytes);
}

}  // namespace lh
