#pragma once
// Announces gems and stars just received (a claimed quest). It opens without the show/hide sound,
// plays the reward sound with a burst of stars instead, and shows the two amounts it was given.
//
// Opening arguments: {gem text, star text}, shown unchanged. The close action is not kept.
//
// Template (resources/Templates/UI/Dialogs/GotRewardDialog.xml): a Panel above depth 48 and this
// component; "GemValueLabel", "StarValueLabel".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Label;

class GotRewardDialog : public DialogController {
 public:
  /// Seconds the star burst lives.
  static constexpr float kEffectLifetime = 2;

  Handle<Label> gemValueLabel;
  Handle<Label> starValueLabel;

  static void Describe(ClassInfo<GotRewardDialog>& c);
  void AssignObjects() override;
  void OnCreate() override;
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
};

}  // namespace lh
