/*
 * Fills one quest row from a quest record and pays its reward when tapped. Awake finds the child
 * widgets, SetAttribute copies the quest and writes it into them, and SetButton turns the
 * completion state into colour and touch. A claim goes through the shared stats and quest data and
 * ends by having the panel replace the rows, this one included.
 */
#include "ui/quests/QuestItemController.h"

#include <string>

#include "core/Master.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "progress/StatsController.h"
#include "ui/UIController.h"
#include "ui/quests/QuestPanelController.h"

namespace lh {

namespace {

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

void SetTouchable(Entity& entity, bool touchable) {
  if (BoxCollider* area = entity.GetComponent<BoxCollider>()) area->SetEnabled(touchable);
}

}  // namespace

void QuestItemController::Describe(ClassInfo<QuestItemController>& c) {
  c.Message("OnTouchIn", &QuestItemController::OnTouchIn);
}

void QuestItemController::Awake() {
  Entity& self = GetEntity();
  bgTexture = Master::GetChildComponent<PictureWidget>(&self, "BG");
  iconTexture = Master::GetChildComponent<PictureWidget>(&self, "Icon");
  questNameLabel = Master::GetChildComponent<Label>(&self, "QuestName");
  progressSlider = Master::GetChildComponent<Slider>(&self, "ProgressBar");
  progressValueLabel = Master::GetChildComponent<Label>(&self, "ProgressValue");
  starValueLabel = Master::GetChildComponent<Label>(&self, "StarValueLabel");
  gemValueLabel = Master::GetChildComponent<Label>(&self, "GemValueLabel");
}

void QuestItemController::SetAttribute(const QuestDataController::QuestData& quest) {
  // The row keeps its own copy, so a claim pays the amounts it displayed even after the shared
  // quest list is reloaded.
  questData = quest;
  const int require = quest.RequireValue.Value;
  const int progress = quest.CurrentProgressValue;
  // With a requirement of 5, progress 3 gives an incomplete row, a bar value of 0.6 and "3/5";
  // progress 7 gives a complete one, 1.4 and "7/5".
  isComplete = require <= progress;
  if (PictureWidget* icon = iconTexture.Get()) icon->SetSprite(kIconPrefix + quest.QuestID);
  SetText(questNameLabel, TrOr("quest." + quest.QuestID + ".name", quest.QuestName));
  // The table promises a requirement of at least 1.
  if (Slider* bar = progressSlider.Get()) bar->SetValue(static_cast<float>(progress) / static_cast<float>(require));
  SetText(progressValueLabel, std::to_string(progress) + "/" + std::to_string(require));
  SetText(starValueLabel, std::to_string(quest.Reward.Star));
  SetText(gemValueLabel, std::to_string(quest.Reward.Gem));
  SetButton();
}

void QuestItemController::SetButton() {
  if (PictureWidget* bg = bgTexture.Get()) {
    bg->SetColor(isComplete ? kCompleteColor : kNotCompleteColor);
    // The background has its own collider, so it is switched together with the row's; a tap can
    // arrive through either.
    SetTouchable(bg->GetEntity(), isComplete);
  }
  SetTouchable(GetEntity(), isComplete);
}

void QuestItemController::OnTouchIn() {
  // The colliders are not switched off on a claim, so this check is what stops a second tap.
  if (!isComplete) return;
  const int gem = questData.Reward.Gem;
  const int star = questData.Reward.Star;
  if (StatsController* stats = Master::Stats.Get()) {
    stats->SetGem(stats->Gem() + gem);
    stats->SetStar(stats->Star() + star);
  }
  if (QuestDataController* quests = Master::QuestData.Get()) {
    // The step rises before the reload and the rebuild below, so the new rows are built from the
    // quest's next state.
    quests->IncreaseStep(questData.QuestID);
    quests->LoadQuestData();
  }
  // Claimed: this row pays nothing more, whatever happens before the list is rebuilt.
  isComplete = false;
  if (UIController* ui = Master::UI.Get())
    ui->ShowDialog(UIController::Dialog::ListDialogs::GotRewardDialog, kRewardDialogDuration,
                   {std::to_string(gem), std::to_string(star)}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, false, true);
  // Comes last because it marks this row for destruction.
  if (QuestPanelController* panel = QuestPanelController::Find(GetEntity())) panel->SetListQuest();
}

}  // namespace lh
