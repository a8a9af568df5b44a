#include "ui/options/KeyHelp.h"

#include <cstddef>
#include <string>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Label.h"

namespace lh {

namespace {

// The help's lines are the texts "help.line1" to "help.line7", one a key.
constexpr size_t kHelpLines = 7;

}  // namespace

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
  // The lines are written when the help shows, in the language of now (the title is a keyed label).
  if (Entity* lines = shown ? Master::GetChildByName(box, "Lines") : nullptr) {
    std::string text;
    for (size_t i = 1; i <= kHelpLines; ++i) {
      text += (text.empty() ? "" : "\n") + Tr("help.line" + std::to_string(i));
    }
    if (auto* label = lines->GetComponent<Label>()) label->SetText(text);
  }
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
