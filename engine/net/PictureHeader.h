#pragma once
// The size a PNG or JPEG file declares in its header, read without decoding anything. A picture
// from the network is measured this way first: a small file can declare a huge size, and a decoder
// asks for the memory of that size before it reads a single row.

#include <optional>
#include <string_view>

namespace lh {

enum class PictureFormat { Png, Jpeg };

struct PictureSize {
  PictureFormat format = PictureFormat::Png;
  /// Pixels, as the header declares them (not yet known to be true).
  long width = 0;
  long height = 0;
};

/// The format of `bytes` by their first bytes, or nothing for anything but PNG and JPEG.
std::optional<PictureFormat> PictureFormatOf(std::string_view bytes);

/// The size in the PNG image header (IHDR) or in the first JPEG frame header (SOFn); nothing when
/// the header is missing, cut short or not where the format puts it.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace lh
