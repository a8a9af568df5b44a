#include "ui/options/KeyHelp.h"

#include <string>

#include "core/Master.h"
#include "core/OptionTexts.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Label.h"

namespace lh {

void KeyHelp::Awake() {
  for (KeyHelp* other : GetWorld().FindComponents<KeyHelp>()) {
    if (other != this) {
      GetWorld().Destroy(GetEntity());
      return;
    }
  }
  GetEntity().KeepOnSceneLoad();
  Entity* box = Master::GetChildByName(&GetEntity(), "Box");
  box_ = box;
  if (!box) return;
  if (Entity* title = Master::GetChildByName(box, "Title")) {
    if (auto* label = title->GetComponent<Label>()) label->SetText(OptionTexts::kHelpTitle);
  }
  if (Entity* lines = Master::GetChildByName(box, "Lines")) {
    std::string text;
    for (const char* line : OptionTexts::kHelpLines) text += (text.empty() ? "" : "\n") + std::string(line);
    if (auto* label = lines->GetComponent<Label>()) label->SetText(text);
  }
  box->SetActive(false);
}

void KeyHelp::Update() {
  const auto* input = GetWorld().GetSystem<InputSystem>();
  if (input && input->KeyPressed(kKey)) Show(!IsShown());
}

void KeyHelp::OnDestroy() { Show(false); }

bool KeyHelp::IsShown() const {
  const Entity* box = box_.Get();
  return box && box->ActiveSelf();
}

void KeyHelp::Show(bool shown) {
  Entity* box = box_.Get();
  if (!box || shown == IsShown()) return;
  box->SetActive(shown);
  auto* input = GetWorld().GetSystem<InputSystem>();
  if (!input) return;
  if (shown) {
    backCapture_ = input->CaptureBack([this] { Show(false); });
  } else if (backCapture_ >= 0) {
    input->ReleaseBack(backCapture_);
    backCapture_ = -1;
  }
}

}  // namespace lh
