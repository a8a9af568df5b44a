#include "progress/TutorialController.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "core/Master.h"
#include "data/StoredInt.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/PositionTween.h"

namespace lh {
namespace {

constexpr const char* kRootName = "Tutorial Root";
constexpr const char* kTutorialsName = "Tutorials";
constexpr const char* kArrowsName = "Arrows";
constexpr const char* kBuildPositionMark = "ToUnitBuildPos";
/// The build-unit step whose arrow glides from the card to a build position.
constexpr int kGlideStep = 3;

using Index = TutorialController::TutorialsIndex;

/// The screens the steps point at, one per step the flow shows: the build-unit tutorial goes
/// through steps 0..4, the two menu tutorials are moved on once by the button they point at. The first battle's tutorial picks the level on the map, then
/// goes on in the battle; the units tutorial goes from the home panel's units button to the units
/// panel, the free reward one from the home panel's gift to its dialog; the last one points at the
/// result dialog's menu button; the others point into the running battle.
constexpr const char* kHome = "Menu/HomePanel";
constexpr const char* kBattle = "Play";
const std::array<std::vector<const char*>, TutorialController::kTutorialCount> kStepScreens{{
    {kHome, kBattle, kBattle, kBattle, kBattle},
    {kBattle},
    {kBattle},
    {kBattle},
    {kHome, "Menu/UnitsPanel"},
    {kHome, "Menu/FreeRewardDialog"},
    {kBattle},
    {"Play/LevelCompleteDialog"},
}};

std::string TutorialName(int index) { return "Tutorial_" + std::to_string(index); }

const TemplateNode* ChildNode(const TemplateNode& parent, const std::string& name) {
  for (const TemplateNode& child : parent.children) {
    if (child.name && *child.name == name) return &child;
  }
  return nullptr;
}

}  // namespace

// Nothing to set from a template: the overlay's path is fixed and the state is the run's own.
void TutorialController::Describe(ClassInfo<TutorialController>&) {}

std::string TutorialController::DoneKey(int tutorialIndex) { return "isTutorialDone_" + std::to_string(tutorialIndex); }

std::vector<DataError> TutorialController::CheckTemplate(const Template& overlay) {
  std::vector<DataError> problems;
  auto problem = [&](const TemplateNode& at, const std::string& field, const std::string& what) {
    problems.emplace_back(overlay.File(), at.line, field, what);
  };
  if (overlay.Roots().empty()) {
    problems.emplace_back(overlay.File(), 0, "", "the tutorial overlay has no root entity");
    return problems;
  }
  const TemplateNode& root = overlay.Roots().front();
  const TemplateNode* tutorials = ChildNode(root, kTutorialsName);
  if (!tutorials) {
    problem(root, kTutorialsName, "the overlay needs a child \"Tutorials\" holding \"Tutorial_0\"..\"Tutorial_7\"");
    return problems;
  }
  for (int i = 0; i < kTutorialCount; ++i) {
    const std::string name = TutorialName(i);
    const TemplateNode* tutorial = ChildNode(*tutorials, name);
    if (!tutorial) {
      problem(*tutorials, name, "missing tutorial \"" + name + "\"");
      continue;
    }
    const int have = static_cast<int>(tutorial->children.size());
    const int used = static_cast<int>(kStepScreens[static_cast<size_t>(i)].size());
    if (have < used) {
      problem(*tutorial, name, "has " + std::to_string(have) + " steps; the tutorial shows " + std::to_string(used));
      continue;
    }
    // The tutorials started at a unit put the first step's arrows below it.
    if ((i == static_cast<int>(Index::ReloadUnit) || i == static_cast<int>(Index::UpgradeUnitInGameplay)) &&
        !ChildNode(tutorial->children.front(), kArrowsName)) {
      problem(tutorial->children.front(), name, "step 0 needs a child \"Arrows\" to point at the unit");
    }
    if (i == static_cast<int>(Index::BuildUnitInGameplay)) {
      const TemplateNode& glide = tutorial->children[kGlideStep];
      if (!ChildNode(glide, kArrowsName) || !ChildNode(glide, kBuildPositionMark))
        problem(glide, name, "step 3 needs the children \"Arrows\" and \"ToUnitBuildPos\" for the arrow glide");
    }
  }
  return problems;
}

void TutorialController::Awake() {
  // A later scene brings its own copy of the kept controllers; the first one stays in charge.
  if (Master::Tutorial) return;
  Master::Tutorial = this;
  pf_tutorialRoot = Master::GetTemplateByPath(kTutorialRootPath);
  if (!pf_tutorialRoot) throw DataError(std::string("Templates/") + kTutorialRootPath, 0, "", "the tutorial overlay is missing");
  if (auto problems = CheckTemplate(*pf_tutorialRoot); !problems.empty()) throw problems.front();
}

void TutorialController::OnDestroy() {
  if (Master::Tutorial.Get() != this) return;
  if (Entity* root = tutorialRoot.Get()) GetWorld().Destroy(*root);
  Master::Tutorial = {};
}

bool TutorialController::IsTutorialDone(TutorialsIndex tutorialIndex) const {
  return GamePrefs(GetWorld()).Plain().GetInt(DoneKey(static_cast<int>(tutorialIndex)), 0) != 0;
}

bool TutorialController::CheckAndStartTutorial(TutorialsIndex tutorialIndex) {
  if (isDoingTutorial || IsTutorialDone(tutorialIndex)) return false;
  StartTutorial(tutorialIndex);
  return true;
}

bool TutorialController::CheckAndStartTutorial(TutorialsIndex tutorialIndex, Vec2 arrowPosition, bool isAutoFinish,
                                               float timeAutoFinish) {
  if (!CheckAndStartTutorial(tutorialIndex)) return false;
  if (arrowPosition != Vec2{}) {
    Entity* step = steps.empty() ? nullptr : steps.front().Get();
    if (Entity* arrows = Master::GetChildByName(step, kArrowsName)) {
      arrows->SetPosition(arrowPosition);
    } else {
      Log::Warning("tutorial " + TutorialName(currentTutorialIndex) + ": step 0 has no \"Arrows\" to point with");
    }
  }
  if (isAutoFinish) {
    Handle<TutorialController> self(this);
    Master::WaitAndDo(
        timeAutoFinish,
        [self, tutorialIndex] {
          if (TutorialController* t = self.Get()) t->CheckAndFinishTutorial(tutorialIndex);
        },
        &GetEntity(), false);
  }
  return true;
}

void TutorialController::StartTutorial(TutorialsIndex tutorialIndex) {
  const int index = static_cast<int>(tutorialIndex);
  assert(index >= 0 && index < kTutorialCount && "a tutorial index is one of TutorialsIndex");
  currentTutorialIndex = index;
  isDoingTutorial = true;
  Entity* root = tutorialRoot.Get();
  if (!root) {
    root = GetWorld().Instantiate(*pf_tutorialRoot, nullptr);
    root->SetName(kRootName);
    root->SetPosition({0, 0});
    // The overlay draws with its own camera, so every part of it takes the root's layer; and the
    // first tutorial begins on the home panel and ends in the battle, so it outlives scene loads.
    SetLayerInTree(*root, root->Layer());
    root->KeepOnSceneLoad();
    tutorialRoot = root;
  }
  listTutorialsGO.clear();
  if (Entity* tutorials = root->FindChild(kTutorialsName)) {
    for (const auto& child : tutorials->Children()) {
      if (child->IsDestroyed()) continue;
      child->SetActive(false);
      listTutorialsGO.emplace_back(child.get());
    }
  }
  Entity* current = Master::GetChildByName(root, TutorialName(index));
  currentTutorialGO = current;
  current->SetActive(true);
  steps.clear();
  for (const auto& child : current->Children()) {
    if (!child->IsDestroyed()) steps.emplace_back(child.get());
  }
  currentStepIndex = 0;
  ShowStep();
}

bool TutorialController::CheckAndContinueNextStepTutorial(TutorialsIndex tutorialIndex, int stepIndex) {
  if (!isDoingTutorial || currentTutorialIndex != static_cast<int>(tutorialIndex)) return false;
  GoToNextStep(stepIndex);
  return true;
}

void TutorialController::GoToNextStep(int stepIndex) {
  if (!isDoingTutorial) return;
  currentStepIndex = stepIndex == -1 ? currentStepIndex + 1 : stepIndex;
  ShowStep();
}

void TutorialController::GoToPreviousStep(int stepIndex) {
  if (!isDoingTutorial) return;
  currentStepIndex = stepIndex == -1 ? currentStepIndex - 1 : stepIndex;
  ShowStep();
}

bool TutorialController::CheckAndFinishTutorial(TutorialsIndex tutorialIndex) {
  return CheckAndFinishTutorial(static_cast<int>(tutorialIndex));
}

bool TutorialController::CheckAndFinishTutorial(int tutorialIndex) {
  if (!isDoingTutorial) return false;
  if (tutorialIndex != -1 && tutorialIndex != currentTutorialIndex) return false;
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Plain().SetInt(DoneKey(currentTutorialIndex), 1);
  prefs.Save();
  if (Entity* root = tutorialRoot.Get()) GetWorld().Destroy(*root);
  isDoingTutorial = false;
  tutorialRoot = {};
  listTutorialsGO.clear();
  currentTutorialGO = {};
  steps.clear();
  currentStepGO = {};
  currentStepIndex = 0;
  currentTutorialIndex = -1;
  glidingArrow_ = {};
  return true;
}

std::string TutorialController::ScreenOfStep(int tutorialIndex, int stepIndex) {
  if (tutorialIndex < 0 || tutorialIndex >= kTutorialCount) return {};
  const auto& screens = kStepScreens[static_cast<size_t>(tutorialIndex)];
  if (screens.empty()) return {};
  // Steps past the flow's own (a richer template) stay on the screen of the last one.
  const size_t at = static_cast<size_t>(std::clamp(stepIndex, 0, static_cast<int>(screens.size()) - 1));
  return screens[at];
}

bool TutorialController::StepFitsScreen() const {
  return screen_.empty() || ScreenOfStep(currentTutorialIndex, currentStepIndex) == screen_;
}

void TutorialController::SetScreen(const std::string& screen) {
  if (screen == screen_) return;
  screen_ = screen;
  if (!isDoingTutorial) return;
  if (!StepFitsScreen()) {
    // Arriving where an earlier or later step of the same tutorial points: that step again.
    for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
      if (ScreenOfStep(currentTutorialIndex, step) != screen_) continue;
      currentStepIndex = step;
      ShowStep();
      return;
    }
  }
  FitOverlayToScreen();
}

void TutorialController::FitOverlayToScreen() {
  if (Entity* root = tutorialRoot.Get()) root->SetActive(StepFitsScreen());
}

bool TutorialController::IsOverlayShown() const {
  const Entity* root = tutorialRoot.Get();
  return isDoingTutorial && root && root->ActiveInHierarchy();
}

void TutorialController::ShowStep() {
  const int count = static_cast<int>(steps.size());
  if (currentStepIndex < 0 || currentStepIndex >= count) {
    // The overlay holds every step the flow shows (checked when the controller is made); a step
    // past them comes from asking twice for "the next one", and the tutorial stays where it is.
    const int showing = currentStepGO ? currentStepGO->SiblingIndex() : 0;
    Log::Warning("tutorial " + TutorialName(currentTutorialIndex) + " has no step " +
                 std::to_string(currentStepIndex) + "; it stays on step " + std::to_string(showing));
    currentStepIndex = showing;
    return;
  }
  StopArrowGlide();
  Entity* step = steps[currentStepIndex].Get();
  currentStepGO = step;
  for (const Handle<Entity>& s : steps) {
    if (Entity* e = s.Get()) e->SetActive(false);
  }
  step->SetActive(true);
  FitOverlayToScreen();
  if (currentTutorialIndex == static_cast<int>(TutorialsIndex::BuildUnitInGameplay) && currentStepIndex == kGlideStep)
    GlideArrowToBuildPosition(*step);
}

void TutorialController::GlideArrowToBuildPosition(Entity& step) {
  Entity* arrow = Master::GetChildByName(&step, kArrowsName);
  const Entity* target = Master::GetChildByName(&step, kBuildPositionMark);
  if (!arrow || !target) return;  // the template check at start-up guarantees both
  glidingArrow_ = arrow;
  glideFrom_ = arrow->Position();
  PositionTween& glide = PositionTween::Begin(*arrow, kArrowGlideTime, target->Position(), true);
  Handle<TutorialController> self(this);
  glide.onFinished = [self] {
    if (TutorialController* t = self.Get()) t->StopArrowGlide();
  };
}

void TutorialController::StopArrowGlide() {
  Entity* arrow = glidingArrow_.Get();
  glidingArrow_ = {};
  if (!arrow) return;
  if (auto* glide = arrow->GetComponent<PositionTween>()) glide->SetEnabled(false);
  arrow->SetPosition(glideFrom_);
}

}  // namespace lh
