/*
 * Gives the panel tests a running title scene with most of its UI switched off, and helpers that
 * open a panel and read what it shows. The constructor starts the scene, MakePanel adds a panel
 * under the UI root, and Reopen sends the opening message; Part then finds entities by name for
 * the helpers that read text, sprites and buttons. The setters write to shared controllers, so
 * call them before MakePanel or Reopen if the panel is to show them on opening.
 */
#include "tests/ui/panels/PanelFixture.h"

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/audio/AudioSource.h"
#include "data/LevelDataController.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "progress/StatsController.h"
#include "ui/UIController.h"
#include "ui/panels/PanelParts.h"

namespace lh::test {

PanelTest::PanelTest() {
  game.Start("FirstMenu");
  // Only the camera and the screen markers stay, so nothing of the title screen takes a press.
  Entity* root = world().Find("UI Root");
  EXPECT_NE(root, nullptr);
  // GoogleTest's fatal ASSERT macros cannot be used in a constructor, so a missing root is
  // recorded above and left by hand here.
  if (!root) return;
  for (const auto& child : root->Children()) {
    // The children are switched off and the root stays active, because MakePanel later hangs its
    // panel under that same root.
    if (child->Name() != "Camera" && child->Name() != "PosUI") child->SetActive(false);
  }
}

UIController& PanelTest::ui() {
  UIController* controller = Master::UI.Get();
  EXPECT_NE(controller, nullptr);
  return *controller;
}

ProtectedPrefStore& PanelTest::Protected() { return world().GetSystem<PreferencesSystem>()->Prefs().Protected(); }

Entity& PanelTest::MakePanel(const std::string& path) {
  const Template* t = Master::GetTemplateByPath(path);
  EXPECT_NE(t, nullptr) << path;
  Entity* panel = world().Instantiate(*t, world().Find("UI Root"));
  EXPECT_NE(panel, nullptr) << path;
  // A first frame runs before the opening message, so the panel has started by the time it is
  // asked to fill itself.
  game.Step();
  Reopen(*panel);
  return *panel;
}

void PanelTest::Reopen(Entity& panel) {
  panel.SendMessage("OnOpen");
  game.Step();
}

void PanelTest::SetLastLevel(int level) { Master::LevelData->SetLastLevel(level); }
void PanelTest::SetStars(int stars) { Master::Stats->SetStar(stars); }
void PanelTest::SetGems(int gems) { Master::Stats->SetGem(gems); }
int PanelTest::Stars() { return Master::Stats->Star(); }
int PanelTest::Gems() { return Master::Stats->Gem(); }

Entity& PanelTest::Part(Entity& root, std::string_view name) {
  Entity* part = Master::GetChildByName(&root, name);
  EXPECT_NE(part, nullptr) << root.Name() << " has no " << name;
  // A reference has to be returned, so there is no way on without the part. The exception ends the
  // test after the line above has recorded which name was missing below which root.
  if (!part) throw std::runtime_error("missing part");
  return *part;
}

std::string PanelTest::TextOf(Entity& root, std::string_view name) {
  const Label* label = Part(root, name).GetComponent<Label>();
  EXPECT_NE(label, nullptr) << name;
  return label ? label->Text() : std::string();
}

std::string PanelTest::SpriteOf(Entity& root, std::string_view name) {
  const PictureWidget* picture = Part(root, name).GetComponent<PictureWidget>();
  EXPECT_NE(picture, nullptr) << name;
  return picture ? picture->sprite : std::string();
}

float PanelTest::ButtonAlpha(Entity& root) { return Part(root, "UpgradeButton").GetComponent<Panel>()->alpha; }

bool PanelTest::ButtonTakesPresses(Entity& root) { return PanelParts::IsColliderEnabled(Part(root, "UpgradeButton")); }

// Looks at direct children and counts those whose sprite is the lit picture; children without a
// PictureWidget are passed over.
int PanelTest::LitSteps(Entity& progress) {
  int lit = 0;
  for (const auto& step : progress.Children()) {
    const PictureWidget* picture = step->GetComponent<PictureWidget>();
    if (picture && picture->sprite == PanelParts::kProgressEnabled) ++lit;
  }
  return lit;
}

// The list is also empty when there is no audio controller or output, just as when nothing is
// playing.
std::vector<std::string> PanelTest::Heard() {
  std::vector<std::string> names;
  const AudioController* audio = Master::Audio.Get();
  const AudioSource* output = audio ? audio->audioSource_OneShot.Get() : nullptr;
  if (!output) return names;
  for (const auto& playing : output->PlayingEffects()) {
    if (playing.clip) names.push_back(playing.clip->name);
  }
  return names;
}

}  // namespace lh::test
