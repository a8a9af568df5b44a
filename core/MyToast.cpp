#include "core/MyToast.h"

#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"

namespace lh {


void MyToast::Describe(ClassInfo<MyToast>& c) {
  c.Field("toastSeconds", &MyToast::toastSeconds);
  c.Field("toastBox", &MyToast::toastBox);
  c.Field("toastLabel", &MyToast::toastLabel);
}

void MyToast::Awake() {
  // The overlay's parts draw on the layer of its root, with its own camera.
  SetLayerInTree(GetEntity(), GetEntity().Layer());
  if (Entity* box = toastBox.Get()) box->SetActive(false);
}

void MyToast::Start() {
  if (MyToast* other = mee.Get(); other && other != this) {
    GetWorld().Destroy(GetEntity());
    return;
  }
  mee = this;
  // Once per run, when the toasts first show: the preferences could not be opened for writing.
  if (auto* prefs = GetWorld().GetSystem<PreferencesSystem>(); prefs && !prefs->Prefs().Persistent() && !toldUnsaved_) {
    toldUnsaved_ = true;
    ShowToast(Tr(kUnsavedProgress));
  }
}

void MyToast::MyShowToastMethod(const std::string& message) {
  // Phones show the platform's toast; this desktop build draws its own, the same text in the same
  // place, so the status texts of ads and login reach the player here too.
  if (MyToast* toast = mee.Get()) toast->ShowToast(message);
}

void MyToast::ShowToast(const std::string& message) {
  queue_.push_back(message);
  if (toastString.empty()) ShowNext();
}

void MyToast::ShowNext() {
  if (queue_.empty()) {
    toastString.clear();
    if (Entity* box = toastBox.Get()) box->SetActive(false);
    return;
  }
  toastString = queue_.front();
  queue_.pop_front();
  history_.push_back(toastString);
  Log::Info("Toast: " + toastString);
  shownUntil_ = GetWorld().GetTime().RealTimeSinceStartup() + toastSeconds;
  if (Label* label = toastLabel.Get()) label->SetText(toastString);
  if (Entity* box = toastBox.Get()) box->SetActive(true);
}

void MyToast::Update() {
  if (!toastString.empty() && GetWorld().GetTime().RealTimeSinceStartup() >= shownUntil_) ShowNext();
}

void MyToast::OpenScene(const std::string& name) { GetWorld().Scenes().LoadScene(name); }

}  // namespace lh
