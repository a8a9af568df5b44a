/*
 * Shared helpers with no state of their own, called by the panels and their dialogs. The lookup
 * helpers throw a DataError when a template lacks a part, while helpers that depend on a running
 * controller, such as the one for sound, quietly do without it. ShowUnlockNotice makes sure that a
 * caller's follow-up action is either run at once or handed to the dialog.
 */
#include "ui/panels/PanelParts.h"

#include <charconv>

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "ui/UIController.h"
#include "engine/ui/PictureWidget.h"

namespace lh::PanelParts {

void ShowUnlockNotice(const char* dialogName, const std::string& ids, std::function<void()> actionAfterClose) {
  UIController* ui = Master::UI.Get();
  if (ids.empty() || !ui) {
    // Calling an empty std::function throws, so a caller may pass none only because of this test.
    if (actionAfterClose) actionAfterClose();
    return;
  }
  // The ids travel as a single argument, so the dialog receives "02-03-" as one entry and splits
  // it itself.
  ui->ShowDialog(dialogName, 0.3f, {ids}, nullptr, std::move(actionAfterClose),
                 DialogController::ShowDialogType::FromTop, true, false, true);
}

Entity& Require(Entity& root, std::string_view name, std::string_view file) {
  Entity* part = Master::GetChildByName(&root, name);
  if (!part)
    throw DataError(std::string(file), 0, std::string(name),
                    "'" + root.Name() + "' has no part named '" + std::string(name) + "'");
  return *part;
}

std::string FloatText(float value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float,
  // which fits easily in 32 characters. It adds no terminating zero, so the string is built from
  // the end pointer it returns.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// For "Unit_03_Lock" and index 1 the loop finds the "_" at 4 and sets start to 5; the next "_" is
// at 7, so two characters, "03", are returned. For index 2 no further "_" follows and the rest,
// "Lock", is taken.
std::string NamePart(std::string_view name, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    const size_t cut = name.find('_', start);
    if (cut == std::string_view::npos) return {};
    start = cut + 1;
  }
  const size_t end = name.find('_', start);
  return std::string(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void SetUpgradeProgress(const std::vector<Handle<PictureWidget>>& icons, int count) {
  for (const auto& icon : icons) {
    if (PictureWidget* p = icon.Get()) p->SetSprite(kProgressDisabled);
  }
  // Bounded by both numbers: count 3 with 5 icons lights the first three, a count of 7 lights all
  // five, and 0 or less lights none.
  for (int i = 0; i < count && i < static_cast<int>(icons.size()); ++i) {
    if (PictureWidget* p = icons[i].Get()) p->SetSprite(kProgressEnabled);
  }
}

std::vector<Handle<PictureWidget>> ProgressIcons(Entity& progress, std::string_view file) {
  std::vector<Handle<PictureWidget>> icons;
  for (const auto& child : progress.Children()) {
    // Destroyed children are left out, so positions in the result count the remaining icons only.
    if (child->IsDestroyed()) continue;
    icons.emplace_back(&RequireOn<PictureWidget>(*child, file, "picture of a progress icon"));
  }
  return icons;
}

void SetButtonEnabled(Panel& buttonPanel, bool enabled) {
  buttonPanel.SetAlpha(enabled ? 1.0f : kDimmedAlpha);
  // A button without a collider still changes its alpha.
  if (BoxCollider* collider = buttonPanel.GetEntity().GetComponentInChildren<BoxCollider>(true))
    collider->SetEnabled(enabled);
}

bool IsColliderEnabled(const Entity& entity) {
  const BoxCollider* collider = entity.GetComponentInChildren<BoxCollider>(true);
  // An entity without a collider counts as not pressable.
  return collider && collider->Enabled();
}

// The text is written only if the entity carries a Label; showing and later hiding it happen
// either way.
void ShowForAWhile(Entity& label, const std::string& text, float seconds) {
  if (auto* words = label.GetComponent<Label>()) words->SetText(text);
  label.SetActive(true);
  // The wait runs on the label: the wait of an earlier call goes, and so does this one if the
  // panel is closed meanwhile (the panel hides the label when it is refreshed).
  label.GetWorld().GetScheduler().StopRoutines(label);
  // The callback holds a handle and not a reference, and looks the label up again when the wait
  // ends, so one that is gone by then is left alone.
  Handle<Entity> shown(&label);
  Master::WaitAndDo(
      seconds,
      [shown] {
        if (Entity* e = shown.Get()) e->SetActive(false);
      },
      &label, true);
}

void PlaySound(const char* name, float volume) {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(name, volume);
}

}  // namespace lh::PanelParts
