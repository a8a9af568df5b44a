/*
 * Brings the headless game to a chosen scene and works its dialogs from outside. A test calls
 * `Enter` first, then `Open`, and then presses or reads children of the entity it got back.
 * Lookups that fail record a test failure and return a placeholder entity, so the caller still
 * holds a valid reference. The shown dialogs come from one static list, newest last.
 */
#include "tests/ui/dialogs/DialogsFixture.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "tests/data/ResourceCopy.h"
#include "ui/UIController.h"

namespace lh::test {

LocalClock::TimePoint DialogsTest::Start() { return ParseDateTime("2024-05-21 10:00:00").value(); }

// The clock system takes ownership of the clock. The raw pointer is taken before the move and
// serves to set the time while the world lives.
DialogsTest::DialogsTest() : game(1, ResourceCopy::Shared().Path()) {
  auto local = std::make_unique<FixedLocalClock>(Start());
  clock = local.get();
  world().AddSystem<LocalClockSystem>(std::move(local));
}

void DialogsTest::Enter(const std::string& scene) {
  game.Start("FirstMenu");
  // Both ends are included, so every index from the first tutorial to the last gets its flag. The
  // flags are written before the target scene loads.
  for (int index = TutorialCalls::BuildUnitInGameplay; index <= TutorialCalls::ReturnToMenu; ++index)
    prefs().Plain().SetInt("isTutorialDone_" + std::to_string(index), 1);
  prefs().Save();
  if (scene != "FirstMenu") {
    world().Scenes().LoadScene(scene);
    game.Step(2);
  }
  // Past the first energy tick, which starts a full countdown: energy set by a test stays put.
  game.RunFor(1.1);
  // A failed assertion returns from `Enter` only; the calling test carries on.
  ASSERT_EQ(Scene(), scene);
  ASSERT_NE(Master::UI.Get(), nullptr);
}

Entity& DialogsTest::Open(const char* name, const std::vector<std::string>& arguments) {
  Master::UI->ShowDialog(name, 0.4f, arguments, nullptr, nullptr, DialogController::ShowDialogType::FromTop, true,
                         false, true);
  // Longer than the 0.4 s opening, so the dialog has arrived when it is looked up.
  game.RunFor(0.5);
  const auto& shown = UIController::Dialog::listDialogShowing();
  if (shown.empty() || !shown.back() || shown.back()->Name() != name) {
    ADD_FAILURE() << "the dialog " << name << " did not open";
    return world().CreateEntity("missing " + std::string(name));
  }
  return *shown.back();
}

// Walks the path one part at a time. For "Values/GemValueLabel" (20 characters) the slash is at 6,
// so "Values" is searched first and `start` becomes 7; the rest runs to 20, `start` becomes 21 and
// the loop ends. A part that is not found ends it early.
Entity& DialogsTest::Child(Entity& root, const std::string& name) {
  Entity* found = &root;
  for (size_t start = 0; found && start <= name.size();) {
    const size_t slash = std::min(name.find('/', start), name.size());
    found = Master::GetChildByName(found, std::string_view(name).substr(start, slash - start));
    start = slash + 1;
  }
  if (found) return *found;
  ADD_FAILURE() << root.Name() << " has no child " << name;
  return world().CreateEntity("missing " + name);
}

void DialogsTest::Press(Entity& root, const std::string& name) { game.Tap(Child(root, name)); }

std::string DialogsTest::TextOf(Entity& root, const std::string& name) {
  const Label* label = Child(root, name).GetComponent<Label>();
  if (!label) {
    ADD_FAILURE() << name << " has no label";
    return {};
  }
  return label->Text();
}

// No audio controller or no output counts as silence, not as a failure.
bool DialogsTest::Heard(const std::string& name) {
  const AudioController* audio = Master::Audio.Get();
  const AudioSource* output = audio ? audio->audioSource_OneShot.Get() : nullptr;
  if (!output) return false;
  for (const auto& playing : output->PlayingEffects()) {
    if (playing.clip && playing.clip->name == name) return true;
  }
  return false;
}

// Dead handles are left out, so an empty result means no living dialog is listed.
std::vector<std::string> DialogsTest::Shown() const {
  std::vector<std::string> names;
  for (const auto& dialog : UIController::Dialog::listDialogShowing())
    if (dialog) names.push_back(dialog->Name());
  return names;
}

Entity& DialogsTest::Top() {
  const auto& shown = UIController::Dialog::listDialogShowing();
  if (!shown.empty() && shown.back()) return *shown.back();
  ADD_FAILURE() << "no dialog is shown";
  return world().CreateEntity("missing dialog");
}

StatsController& DialogsTest::stats() { return *Master::Stats; }

Preferences& DialogsTest::prefs() { return world().GetSystem<PreferencesSystem>()->Prefs(); }

const std::string& DialogsTest::Scene() { return world().Scenes().CurrentScene(); }

}  // namespace lh::test
