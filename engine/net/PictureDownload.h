#pragma once
// Pictures from the web: downloaded on a worker thread with a size limit, decoded and checked with
// SDL_image, and only then written as a PNG file the renderer can draw. Whatever the server sends,
// the game only ever sees a picture that decoded and fits the limits, or an error.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WorkerThread.h"

namespace lh {

class MainThreadQueue;
struct Sprite;

struct PictureCheck {
  bool ok = false;
  /// Pixels.
  int width = 0;
  int height = 0;
  std::string error;
};

/// Limits of an accepted picture.
struct PictureLimits {
  /// Largest download, bytes.
  size_t maxBytes = 4 * 1024 * 1024;
  /// Largest width and height, pixels.
  int maxSide = 4096;
};

/// Checks the size `bytes` (PNG or JPEG) declare in their header against `limits`, then decodes
/// them and checks the result again.
PictureCheck CheckPicture(std::string_view bytes, const PictureLimits& limits = {});
/// CheckPicture, then writes the picture as PNG to `file` (its folder made when missing).
PictureCheck StorePicture(std::string_view bytes, const std::filesystem::path& file,
                          const PictureLimits& limits = {});

struct PictureResult {
  /// Null when the download or the check failed.
  std::shared_ptr<const Sprite> sprite;
  std::string error;
};

class PictureDownload {
 public:
  using Callback = std::function<void(const PictureResult&)>;

  explicit PictureDownload(std::shared_ptr<MainThreadQueue> queue);
  ~PictureDownload();
  PictureDownload(const PictureDownload&) = delete;
  PictureDownload& operator=(const PictureDownload&) = delete;

  /// Downloads `url`, checks it and writes it to `file`; the sprite is named `spritePath`.
  /// `onDone` runs on the game's thread.
  void Fetch(std::string url, std::filesystem::path file, std::string spritePath, PictureLimits limits,
             Callback onDone, double timeoutSeconds = 20);
  size_t Busy() const { return worker_.Busy(); }

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkerThread worker_;
};

}  // namespace lh
