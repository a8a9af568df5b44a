/*
 * Plays the ending as a chain of delayed callbacks. Awake finds the parts and hides the story
 * panels, Start begins the black fade, and the end of that fade calls ShowSequence, which fades
 * out what is on show and after a pause hands over to ShowCurrent. The chain then waits for a tap,
 * which raises currentSequenceIndex and enters ShowSequence again. The callbacks hold handles
 * instead of pointers, so one that fires after its target is gone does nothing.
 */
#include "ui/ending/EndingController.h"

#include <string>

#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/Panel.h"

namespace lh {
namespace {

/// Volume of the ending's music, 0..1.
constexpr float kMusicVolume = 0.7f;

// Null in gives null out, so the result of a failed child search can be passed straight in.
Panel* PanelOf(Entity* e) { return e ? e->GetComponent<Panel>() : nullptr; }

}  // namespace

void EndingController::Describe(ClassInfo<EndingController>& c) {
  c.Message("NextButton_OnClick", &EndingController::NextButton_OnClick);
}

void EndingController::StartEnding() {
  const Template* ending = Master::GetTemplateByPath(kTemplate);
  if (!ending) {
    Log::Warning(std::string("ending: no template ") + kTemplate);
    return;
  }
  World& world = World::Current();
  // The story covers the battle's screen: it goes under the scene's UI root, in virtual pixels.
  world.Instantiate(*ending, world.Find("UI Root"));
}

void EndingController::Awake() { AssignObjects(); }

void EndingController::AssignObjects() {
  Entity& self = GetEntity();
  Entity* black = Master::GetChildByName(&self, "BlackPanel");
  blackPanel = PanelOf(black);
  blockTouch = Master::GetChildByName(&self, "BlockTouch");
  nextButton = Master::GetChildByName(&self, "NextSequenceButton");
  // Emptied first, so that another call does not list the panels twice.
  listSequences.clear();
  if (Entity* sequences = Master::GetChildByName(&self, "Sequences")) {
    for (const auto& child : sequences->Children()) {
      if (child->IsDestroyed()) continue;
      listSequences.emplace_back(child->GetComponent<Panel>());
      // Being active is what marks a panel as on show for ShowSequence, so all of them must start
      // inactive.
      child->SetActive(false);
    }
  }
  if (Panel* panel = blackPanel.Get()) panel->SetAlpha(0);
  if (Entity* blocker = blockTouch.Get()) blocker->SetActive(false);
  if (Entity* button = nextButton.Get()) button->SetActive(true);
}

void EndingController::Start() {
  StartEndingFirst();
  if (AudioController* audio = Master::Audio.Get()) audio->PlayBackgroundMusic("bg_ending", kMusicVolume, true);
}

void EndingController::StartEndingFirst() {
  // A paused battle must not freeze the story.
  GetWorld().GetTime().SetTimeScale(1);
  currentSequenceIndex = 0;
  isCanClickNext = false;
  Panel* panel = blackPanel.Get();
  // Without a black panel there is no fade whose end could start the story, so it starts here
  // directly.
  if (!panel) {
    ShowSequence();
    return;
  }
  panel->GetEntity().SetActive(true);
  panel->SetAlpha(0);
  Handle<EndingController> self(this);
  AlphaTween::Begin(panel->GetEntity(), kBlackFadeTime, 1).onFinished = [self] {
    if (EndingController* ending = self.Get()) ending->ShowSequence();
  };
}

void EndingController::ShowSequence() {
  // Cleared before the fades begin, so a quick second tap cannot raise the index twice and skip a
  // panel.
  isCanClickNext = false;
  for (const Handle<Panel>& story : listSequences) {
    Panel* panel = story.Get();
    if (!panel || !panel->GetEntity().ActiveSelf()) continue;
    Handle<Entity> entity(&panel->GetEntity());
    // This fade takes 0.5 s and the pause below 0.6 s, so the old panel should be gone before the
    // next appears. On the first call no panel is active and only the pause runs.
    AlphaTween::Begin(panel->GetEntity(), kPanelFadeOutTime, 0).onFinished = [entity] {
      if (Entity* e = entity.Get()) e->SetActive(false);
    };
  }
  Handle<EndingController> self(this);
  Master::WaitAndDo(
      kPauseTime,
      [self] {
        if (EndingController* ending = self.Get()) ending->ShowCurrent();
      },
      &GetEntity(), false);
}

void EndingController::ShowCurrent() {
  // With three panels the indices are 0 to 2; the third tap makes the index 3, which equals the
  // size and ends the story. An empty list ends it after the first pause.
  if (currentSequenceIndex >= static_cast<int>(listSequences.size())) {
    GetWorld().Scenes().LoadScene("FirstMenu");
    return;
  }
  Panel* panel = listSequences[static_cast<size_t>(currentSequenceIndex)].Get();
  if (!panel) return;
  Entity& story = panel->GetEntity();
  Log::Info(story.Name());
  story.SetActive(true);
  panel->SetAlpha(0);
  Handle<EndingController> self(this);
  AlphaTween::Begin(story, kPanelFadeInTime, 1).onFinished = [self] {
    if (EndingController* ending = self.Get()) ending->isCanClickNext = true;
  };
}

void EndingController::NextButton_OnClick() {
  if (!isCanClickNext) return;
  ++currentSequenceIndex;
  ShowSequence();
}

}  // namespace lh
