#pragma once
// The eight one-time guided tutorials. Each tutorial is a prepared set of overlay steps (pictures,
// texts, pointing arrows, touch blockers) in the template "Tutorials/Tutorial Root"; at most one
// runs at a time, and a finished one is remembered for ever in the plain preferences
// ("isTutorialDone_" + index, 1 once done) and never shown again.
//
// The controller is generic: it starts, advances, rewinds and finishes a tutorial when the screens
// and characters whose steps it explains ask (through progress/TutorialCalls.h). It lives with the
// kept controllers and keeps its overlay alive across scene loads, since the first tutorial begins
// on the home panel and ends in the battle.
//
// Every step points at one screen ("Scene", or "Scene/View" with the view the dialog on top or the
// menu panel shown), and the screen controllers tell the controller every frame which screen the
// player is on. The overlay shows only on the screen of its step: anywhere else it waits hidden and
// blocks nothing. When the player arrives on another screen and the running tutorial has a step
// there (the map step of the first battle's tutorial, say, after the battle was left), it goes back
// to that step.

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/DataError.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Template;

class TutorialController : public Component {
 public:
  enum class TutorialsIndex {
    BuildUnitInGameplay = 0,
    ReloadUnit,
    UnitAllowedDead,
    UpgradeUnitInGameplay,
    UpgradeStatsOfUnit,
    GetFreeReward,
    ViewZombieInfo,
    ReturnToMenu,
  };
  static constexpr int kTutorialCount = 8;
  /// Seconds the arrow of the build-unit step 3 takes to glide to the build position.
  static constexpr float kArrowGlideTime = 0.8f;

  /// The overlay template, looked up when the controller is created.
  const Template* pf_tutorialRoot = nullptr;
  /// The live overlay, named "Tutorial Root"; made on first use, destroyed when a tutorial ends.
  Handle<Entity> tutorialRoot;
  /// The children of the overlay's "Tutorials", in order.
  std::vector<Handle<Entity>> listTutorialsGO;
  /// The overlay's "Tutorial_" + index of the running tutorial.
  Handle<Entity> currentTutorialGO;
  /// The running tutorial, −1 when none.
  int currentTutorialIndex = -1;
  /// The children of the running tutorial: step n is child n.
  std::vector<Handle<Entity>> steps;
  Handle<Entity> currentStepGO;
  /// The step showing, 0 when none.
  int currentStepIndex = 0;
  bool isDoingTutorial = false;

  static void Describe(ClassInfo<TutorialController>& c);
  void Awake() override;
  void OnDestroy() override;

  /// The stored done flag of `tutorialIndex` is set.
  bool IsTutorialDone(TutorialsIndex tutorialIndex) const;
  /// Starts `tutorialIndex` when no tutorial runs and it is not done; true when it started.
  bool CheckAndStartTutorial(TutorialsIndex tutorialIndex);
  /// As above; then, with a non-zero `arrowPosition` (world units), the first step's "Arrows" are
  /// put there, and with `isAutoFinish` the tutorial ends by itself `timeAutoFinish` game seconds
  /// later unless it ended before.
  bool CheckAndStartTutorial(TutorialsIndex tutorialIndex, Vec2 arrowPosition, bool isAutoFinish,
                             float timeAutoFinish);
  /// Starts `tutorialIndex` whatever runs or is done; shows its step 0.
  void StartTutorial(TutorialsIndex tutorialIndex);
  /// When `tutorialIndex` is the running tutorial, shows `stepIndex` (−1: the next step) and
  /// answers true; otherwise does nothing and answers false.
  bool CheckAndContinueNextStepTutorial(TutorialsIndex tutorialIndex, int stepIndex);
  /// Shows `stepIndex` of the running tutorial; −1 means the step after the current one.
  void GoToNextStep(int stepIndex);
  /// Shows `stepIndex` of the running tutorial; −1 means the step before the current one.
  void GoToPreviousStep(int stepIndex);
  /// When `tutorialIndex` (−1: whichever) is the running tutorial: stores its done flag, removes
  /// the overlay, goes idle and answers true; otherwise answers false.
  bool CheckAndFinishTutorial(TutorialsIndex tutorialIndex);
  bool CheckAndFinishTutorial(int tutorialIndex);

  /// The player is on `screen` now ("Scene" or "Scene/View"); told by the current screen
  /// controller every frame. Before any screen was told, every step shows.
  void SetScreen(const std::string& screen);
  /// The screen step `stepIndex` of `tutorialIndex` points at.
  static std::string ScreenOfStep(int tutorialIndex, int stepIndex);
  /// The overlay of the running tutorial is on screen (false when none runs).
  bool IsOverlayShown() const;

  /// The overlay template holding every tutorial.
  static constexpr const char* kTutorialRootPath = "Tutorials/Tutorial Root";

  /// The preferences key of the done flag.
  static std::string DoneKey(int tutorialIndex);
  /// What the overlay template lacks of the steps and marks the tutorials use (the build-unit
  /// tutorial's steps 0..4 with the arrow glide of step 3, the second steps of the menu tutorials,
  /// the arrows of the tutorials that point at a unit); empty when it is complete.
  static std::vector<DataError> CheckTemplate(const Template& overlay);

 private:
  /// Shows step `currentStepIndex` of the running tutorial and hides the others.
  void ShowStep();
  /// Glides the step's "Arrows" to its "ToUnitBuildPos" and back to where it was.
  void GlideArrowToBuildPosition(Entity& step);
  void StopArrowGlide();
  /// The running step points at the screen the player is on (or no screen was told yet).
  bool StepFitsScreen() const;
  /// Shows the overlay on its step's screen and hides it elsewhere.
  void FitOverlayToScreen();

  /// The arrow of a running glide and where it started; put back if the step changes meanwhile.
  Handle<Entity> glidingArrow_;
  Vec2 glideFrom_;
  /// The screen the player is on, as last told; empty before the first.
  std::string screen_;
};

}  // namespace lh
