/*
 * Runs a one-time promotion step on the start scene: Update waits in real time for a login or a
 * timeout, then calls ShowMenuAd, which either opens the panel or goes straight on to the next
 * scene. With the panel open, OpenUrl and CloseMenuad both leave through CallNextScene. hasRun_
 * guards the step and networksStarted_ guards the ad start-up separately, so a ShowMenuAd call
 * after an offline start can still start the networks once a login has succeeded.
 */
#include "services/promotion/GamePromotion.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"
#include "services/cloud/LoadImageData.h"

namespace lh {


void GamePromotion::Describe(ClassInfo<GamePromotion>& c) {
  c.Field("GamePromotion_obj", &GamePromotion::GamePromotion_obj);
  c.Field("GameInfo", &GamePromotion::GameInfo);
  c.Field("GameName_Txt", &GamePromotion::GameName_Txt);
  c.Field("waitAfterLoginSeconds", &GamePromotion::waitAfterLoginSeconds);
  c.Field("startTimeoutSeconds", &GamePromotion::startTimeoutSeconds);
  c.Message("ShowMenuAd", &GamePromotion::ShowMenuAd);
  c.Message("OpenUrl", &GamePromotion::OpenUrl);
  c.Message("CloseMenuad", &GamePromotion::CloseMenuad);
  c.Message("CallNextScene", &GamePromotion::CallNextScene);
}

void GamePromotion::Awake() {
  mee = this;
  SetLayerInTree(GetEntity(), GetEntity().Layer());
  // The panel stays hidden until ShowMenuAd finds that it is wanted.
  if (Entity* panel = GamePromotion_obj.Get()) panel->SetActive(false);
}

void GamePromotion::Start() { startedAt_ = GetWorld().GetTime().RealTimeSinceStartup(); }

void GamePromotion::Update() {
  if (hasRun_) return;
  const double now = GetWorld().GetTime().RealTimeSinceStartup();
  // A login that succeeded without asking for a picture leaves the start scene to its own timing.
  if (CloudDataManager::IsNetAvailable) {
    // Only the first frame that sees the login sets the mark. Seen at 3.0 s with a wait of 2, the
    // step runs at 5.0 s at the earliest; a busy loader holds it back further, because the return
    // below skips the timeout.
    if (loginSeenAt_ < 0) loginSeenAt_ = now;
    const LoadImageData* loader = LoadImageData::mee.Get();
    if ((!loader || !loader->Busy()) && now - loginSeenAt_ >= waitAfterLoginSeconds) ShowMenuAd();
    return;
  }
  if (now - startedAt_ >= startTimeoutSeconds) {
    Log::Warning("No answer from the backend: the game goes on offline");
    ShowMenuAd();
  }
}

void GamePromotion::ShowMenuAd() {
  QfData* ads = QfData::mee.Get();
  if (!hasRun_) {
    hasRun_ = true;
    if (ads)
      if (Entity* logo = ads->logo.Get()) logo->SetActive(false);
    if (QfData::NeedMenuAd == "yes") {
      if (Entity* panel = GamePromotion_obj.Get()) panel->SetActive(true);
      // The picture is optional: without an entry 0 or a loaded image the panel still opens with
      // its name and link.
      if (!GameInfo.empty() && GameInfo[0] && QfData::MenuAd_Image.Value()) {
        if (auto* picture = GameInfo[0]->GetComponentInChildren<PictureWidget>(true)) {
          picture->SetSprite(QfData::MenuAd_Image.get());
        }
      }
      MenuadUrl = LinkOpener::StorePage(GetWorld(), QfData::MenuAdUrl);
      if (Label* name = GameName_Txt.Get()) name->SetText(QfData::MenuAdName.Value());
    } else {
      CallNextScene();
    }
  }
  // The networks start once, and only after a successful login.
  if (CloudDataManager::IsNetAvailable && ads && !networksStarted_) {
    networksStarted_ = true;
    ads->AdInit();
    ads->InitNetworkB();
    ads->InitNetworkC();
  }
}

void GamePromotion::OpenUrl() {
  if (Entity* panel = GamePromotion_obj.Get()) panel->SetActive(false);
  CallNextScene();
  LinkOpener::Open(GetWorld(), MenuadUrl);
}

void GamePromotion::CloseMenuad() {
  if (Entity* panel = GamePromotion_obj.Get()) panel->SetActive(false);
  CallNextScene();
}

void GamePromotion::CallNextScene() {
  // Hidden here as well because this method is also a message of its own and may run before
  // ShowMenuAd has.
  if (QfData* ads = QfData::mee.Get())
    if (Entity* logo = ads->logo.Get()) logo->SetActive(false);
  GetWorld().Scenes().LoadScene(1);
}

}  // namespace lh
