#pragma once
// Downloads the promotion picture named by the remote settings, checks it and keeps it as
// QfData::MenuAd_Image; then the promotion step goes on. A failed or invalid download is logged and
// the promotion step goes on without a picture.

#include <memory>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class PictureDownload;
struct PictureResult;
struct Sprite;

class LoadImageData : public Component {
 public:
  LoadImageData();
  ~LoadImageData() override;

  static constexpr RegistrySlot<LoadImageData, &GameRegistry::LoadImageDataSlot> mee{};

  /// Address of the picture; replaced by every LoadImageNow.
  std::string url;
  /// Largest picture accepted, bytes.
  int maxBytes = 4 * 1024 * 1024;
  /// Largest width and height accepted, pixels.
  int maxSide = 4096;
  /// Limit of the download, seconds.
  float timeoutSeconds = 20;

  static void Describe(ClassInfo<LoadImageData>& c);

  void Awake() override;
  void OnDestroy() override;

  /// Downloads the picture at `NewUrl` (`SpriteObj` is only written to the log), shows it on this
  /// entity's picture widget if it has one and keeps it as QfData::MenuAd_Image, then continues to
  /// the promotion step. A failed or invalid picture is logged and the promotion goes on without it.
  void LoadImageNow(const std::string& NewUrl, const std::string& SpriteObj);

  /// A download is running.
  bool Busy() const { return busy_; }
  /// The picture of the last download that succeeded; null before.
  const std::shared_ptr<const Sprite>& Picture() const { return picture_; }

 private:
  void OnPicture(const PictureResult& result);

  std::unique_ptr<PictureDownload> download_;
  std::shared_ptr<const Sprite> picture_;
  int downloads_ = 0;
  bool busy_ = false;
};

}  // namespace lh
