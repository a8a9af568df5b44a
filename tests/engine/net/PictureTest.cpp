/*
 * Checks pictures from the raw bytes to a sprite. CheckPicture judges bytes against limits,
 * StorePicture writes accepted bytes to a PNG file, and PictureDownload fetches from a local
 * server and hands back a sprite or an error through the MainThreadQueue. The test pictures are
 * made at run time with SDL_image, and some have their headers rewritten to claim far larger sizes
 * than their data holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/PictureDownload.h"
#include "engine/render/Sprite.h"
#include "services/backend/HttpServer.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

enum class Format { Png, Jpeg };

/// A picture of `w` x `h` pixels, as the bytes of its file.
std::string MakePicture(int w, int h, Format format) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
  test::TempFolder temp;
  // The name needs no extension, because the save function called decides the format.
  const auto file = temp.Path() / "p";
  if (format == Format::Png) {
    IMG_SavePNG(surface, file.string().c_str());
  } else {
    IMG_SaveJPG(surface, file.string().c_str(), 90);
  }
  SDL_FreeSurface(surface);
  // Binary mode keeps the bytes as they are; text mode on Windows would alter line ends inside the
  // picture.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string MakePng(int w, int h) { return MakePicture(w, h, Format::Png); }

// Overwrites bytes in place, highest byte first, as PNG and JPEG store their numbers. 60000 is
// 0xEA60, so with a size of 2 it becomes EA 60; 40 with a size of 4 becomes 00 00 00 28. The range
// must already exist in the string.
void PutBigEndian(std::string& bytes, size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

// The CRC-32 that PNG chunks use, worked out bit by bit without a table, which is fast enough for
// a few header bytes.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (const char ch : bytes) {
    crc ^= static_cast<unsigned char>(ch);
    // When the lowest bit is set, 0 - 1 wraps to all ones and lets the polynomial through;
    // otherwise the mask is 0 and only the shift remains.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

/// A real small picture whose header then claims `w` x `h` pixels: what a decompression bomb shows
/// a reader before its data. A decoder trusting the header asks for w * h * 4 bytes.
std::string PictureClaiming(int w, int h, Format format) {
  std::string bytes = MakePicture(40, 20, format);
  if (format == Format::Png) {
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4), ... and the chunk's CRC.
    PutBigEndian(bytes, 16, static_cast<std::uint32_t>(w), 4);
    // The width starts at 8 + 4 + 4 = 16 and takes four bytes, so the height starts at 20.
    PutBigEndian(bytes, 20, static_cast<std::uint32_t>(h), 4);
    // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12, and
    // sits right behind them at 29. With it renewed the header is consistent, so a refusal is
    // about the size claimed and not about a damaged chunk.
    PutBigEndian(bytes, 29, Crc32(std::string_view(bytes).substr(12, 17)), 4);
  } else {
    // The baseline frame header: marker FFC0, length (2), precision (1), height (2), width (2).
    const size_t frame = bytes.find("\xff\xc0");
    // Marker, length and precision take 2 + 2 + 1 bytes, which puts the height at 5 and the width
    // at 7. Both have 16 bits, so a claimed side cannot exceed 65535.
    PutBigEndian(bytes, frame + 5, static_cast<std::uint32_t>(h), 2);
    PutBigEndian(bytes, frame + 7, static_cast<std::uint32_t>(w), 2);
  }
  return bytes;
}

// The bytes to check, the limits to apply and the expected verdict. The errorPart is looked at
// only when the picture must be refused.
struct CheckCase {
  const char* name;
  std::string bytes;
  PictureLimits limits;
  bool ok;
  const char* errorPart;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class PictureCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PictureCheckTest, AcceptsOnlyDecodablePicturesWithinTheLimits) {
  const CheckCase& c = GetParam();
  const PictureCheck check = CheckPicture(c.bytes, c.limits);
  EXPECT_EQ(check.ok, c.ok) << check.error;
  if (c.ok) {
    // The sizes are fixed here, so a new case that should be accepted has to be a 40 x 20 picture.
    EXPECT_EQ(check.width, 40);
    EXPECT_EQ(check.height, 20);
  } else {
    EXPECT_NE(check.error.find(c.errorPart), std::string::npos) << check.error;
  }
}

// Gives the limits a short form inside the case list: the most bytes, then the longest side in
// pixels.
PictureLimits Limits(size_t bytes, int side) { return PictureLimits{bytes, side}; }

// Cases with {} use the default limits, which a side of 5000 already exceeds. The truncated PNG
// keeps its first 60 bytes, so its 33 bytes of signature and header are whole and only the data
// after them is cut; a readable size is not enough. The last two pass their length explicitly: the
// PNG one contains zero bytes, at which a plain C string would end, and counts 8 + 4 + 4 = 16.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureCheckTest,
    ::testing::Values(CheckCase{"Png", MakePng(40, 20), {}, true, ""},
                      CheckCase{"Empty", "", {}, false, "empty"},
                      CheckCase{"NotAPicture", "<html>not found</html>", {}, false, "not a picture"},
                      CheckCase{"Truncated", MakePng(40, 20).substr(0, 60), {}, false, "not a picture"},
                      CheckCase{"AnotherFormat", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", {}, false,
                                "only PNG and JPEG"},
                      CheckCase{"TooManyBytes", MakePng(40, 20), Limits(32, 4096), false, "larger than 32 bytes"},
                      CheckCase{"TooWide", MakePng(40, 20), Limits(1 << 20, 32), false, "40x20"},
                      CheckCase{"Jpeg", MakePicture(40, 20, Format::Jpeg), {}, true, ""},
                      CheckCase{"PngBomb", PictureClaiming(60000, 60000, Format::Png), {}, false,
                                "60000x60000 pixels"},
                      CheckCase{"JpegBomb", PictureClaiming(60000, 60000, Format::Jpeg), {}, false,
                                "60000x60000 pixels"},
                      CheckCase{"PngTallerThanTheLimit", PictureClaiming(40, 5000, Format::Png), {}, false,
                                "40x5000 pixels"},
                      CheckCase{"PngWithoutAHeader", std::string("\x89PNG\r\n\x1a\n\0\0\0\0IEND", 16), {}, false,
                                "not a picture"},
                      CheckCase{"JpegWithoutAFrame", std::string("\xff\xd8\xff\xd9", 4), {}, false,
                                "not a picture"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureStore, WritesAPngTheRendererCanLoad) {
  test::TempFolder temp;
  // The Downloads folder does not exist yet, so StorePicture has to create it.
  const auto file = temp.Path() / "Downloads" / "x.png";
  ASSERT_TRUE(StorePicture(MakePng(40, 20), file).ok);
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 40);
  EXPECT_EQ(loaded->h, 20);
  SDL_FreeSurface(loaded);
  EXPECT_FALSE(StorePicture("garbage", temp.Path() / "y.png").ok);
  // Refused bytes must leave no file behind that a later load could pick up.
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "y.png"));
}

// Three fetches run against one server: a good picture, a reply that claims to be a PNG but is
// not, and a missing page. Each callback must be called whatever the outcome, with either a sprite
// or an error.
TEST(PictureDownload, FetchesChecksAndHandsBackASpriteOrAnError) {
  const std::string png = MakePng(40, 20);
  HttpServer server([&](const ServerRequest& r) {
    if (r.path == "/good.png") return ServerReply{200, "image/png", png};
    if (r.path == "/bad.png") return ServerReply{200, "image/png", "this is no picture"};
    return ServerReply{404, "text/plain", "missing"};
  });
  ASSERT_TRUE(server.Listen("127.0.0.1", 0));
  server.Start();
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
  test::TempFolder temp;
  auto queue = std::make_shared<MainThreadQueue>();
  PictureDownload download(queue);
  std::optional<PictureResult> good, bad, missing;
  download.Fetch(base + "/good.png", temp.Path() / "g.png", "Downloads/g", {}, [&](const PictureResult& r) { good = r; });
  download.Fetch(base + "/bad.png", temp.Path() / "b.png", "Downloads/b", {}, [&](const PictureResult& r) { bad = r; });
  download.Fetch(base + "/none.png", temp.Path() / "n.png", "Downloads/n", {}, [&](const PictureResult& r) { missing = r; });
  // The answers may arrive in any order, so the loop drains until all three are there, with a
  // bound of about five seconds.
  for (int i = 0; i < 5000 && !(good && bad && missing); ++i) {
    queue->Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(good && bad && missing);
  ASSERT_NE(good->sprite, nullptr) << good->error;
  EXPECT_EQ(good->sprite->width, 40);
  EXPECT_EQ(good->sprite->height, 20);
  // The sprite goes by the name given to Fetch, which is separate from the file it was stored in.
  EXPECT_EQ(good->sprite->path, "Downloads/g");
  EXPECT_TRUE(std::filesystem::exists(good->sprite->file));
  EXPECT_EQ(bad->sprite, nullptr);
  // Status 200 and the type image/png do not help this reply: the bytes themselves decide.
  EXPECT_NE(bad->error.find("not a picture"), std::string::npos);
  EXPECT_EQ(missing->sprite, nullptr);
  EXPECT_NE(missing->error.find("404"), std::string::npos);
  server.Stop();
}

}  // namespace
}  // namespace lh
