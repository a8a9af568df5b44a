/*
 * Fetches a picture into the player's data folder and hands the sprite to QfData and to the
 * entity's widget. LoadImageNow starts the fetch and OnPicture ends it; with or without a sprite,
 * OnPicture then calls the promotion step if the account is signed in. Awake has to run first,
 * since it makes the downloader and publishes the component through mee.
 */
#include "services/cloud/LoadImageData.h"

#include <cassert>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/PictureDownload.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PictureWidget.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"
#include "services/promotion/GamePromotion.h"

namespace lh {


LoadImageData::LoadImageData() = default;
LoadImageData::~LoadImageData() = default;

void LoadImageData::Describe(ClassInfo<LoadImageData>& c) {
  c.Field("url", &LoadImageData::url);
  c.Field("maxBytes", &LoadImageData::maxBytes);
  c.Field("maxSide", &LoadImageData::maxSide);
  c.Field("timeoutSeconds", &LoadImageData::timeoutSeconds);
}

void LoadImageData::Awake() {
  mee = this;
  download_ = std::make_unique<PictureDownload>(GetWorld().MainThread());
}

void LoadImageData::OnDestroy() {
  download_.reset();
  // Another instance may have taken the slot since this one's Awake, and its entry must stay.
  if (mee.Get() == this) mee = nullptr;
}

void LoadImageData::LoadImageNow(const std::string& NewUrl, const std::string& SpriteObj) {
  Log::Info(SpriteObj + "-----");
  url = NewUrl;
  // Before Awake or after OnDestroy the address is recorded but no download starts.
  if (!download_) return;
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  assert(prefs && "the preferences run in every game");
  // Every download gets its own file and sprite name, so a picture already drawn is never replaced
  // under the renderer's cache.
  const std::string name = "promotion-" + std::to_string(++downloads_);
  const auto file = prefs->Prefs().Folder() / "Downloads" / (name + ".png");
  PictureLimits limits;
  // A negative int cast to size_t would become an enormous limit, so anything below 1 is passed as
  // 0.
  limits.maxBytes = maxBytes > 0 ? static_cast<size_t>(maxBytes) : 0;
  limits.maxSide = maxSide;
  busy_ = true;
  download_->Fetch(url, file, "Downloads/" + name, limits, [this](const PictureResult& result) { OnPicture(result); },
                   timeoutSeconds);
}

void LoadImageData::OnPicture(const PictureResult& result) {
  busy_ = false;
  if (result.sprite) {
    picture_ = result.sprite;
    QfData::MenuAd_Image = result.sprite;
    // The widget gets a bare pointer; the shared pointer in picture_ keeps the sprite alive behind
    // it.
    if (auto* widget = GetEntity().GetComponent<PictureWidget>()) widget->SetSprite(result.sprite.get());
  } else {
    Log::Warning("the promotion picture " + url + " was not used: " + result.error);
  }
  if (CloudDataManager::IsNetAvailable) {
    if (GamePromotion* promotion = GamePromotion::mee.Get()) promotion->ShowMenuAd();
  }
}

}  // namespace lh
