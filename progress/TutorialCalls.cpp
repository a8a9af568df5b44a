/*
 * Forwards each call to the tutorial controller registered in Master and keeps no state of its
 * own. The controller is looked up afresh every time, so no pointer outlives it, and the null test
 * before each use turns its absence into false, null or no action.
 */
#include "progress/TutorialCalls.h"

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "progress/TutorialController.h"

namespace lh::TutorialCalls {

namespace {
using Tutorials = TutorialController::TutorialsIndex;
// The cast checks no range; StartTutorial asserts 0..7, so callers starting a tutorial must pass
// one of the Index values.
Tutorials ToIndex(int index) { return static_cast<Tutorials>(index); }
}  // namespace

bool IsDoingTutorial() {
  const TutorialController* t = Master::Tutorial.Get();
  return t && t->isDoingTutorial;
}

bool IsRunning(int index) {
  const TutorialController* t = Master::Tutorial.Get();
  // The idle controller holds index −1, so without the flag test IsRunning(-1) would answer true.
  return t && t->isDoingTutorial && t->currentTutorialIndex == index;
}

bool CheckAndStartTutorial(int index, Vec2 arrowPosition, bool isAutoFinish, float timeAutoFinish) {
  TutorialController* t = Master::Tutorial.Get();
  return t && t->CheckAndStartTutorial(ToIndex(index), arrowPosition, isAutoFinish, timeAutoFinish);
}

bool CheckAndContinueNextStepTutorial(int index, int stepIndex) {
  TutorialController* t = Master::Tutorial.Get();
  return t && t->CheckAndContinueNextStepTutorial(ToIndex(index), stepIndex);
}

bool CheckAndFinishTutorial(int index) {
  TutorialController* t = Master::Tutorial.Get();
  // The plain int goes to the int overload because −1, for whichever runs, is no TutorialsIndex
  // value.
  return t && t->CheckAndFinishTutorial(index);
}

void GoToNextStep(int stepIndex) {
  if (TutorialController* t = Master::Tutorial.Get()) t->GoToNextStep(stepIndex);
}

void GoToPreviousStep(int stepIndex) {
  if (TutorialController* t = Master::Tutorial.Get()) t->GoToPreviousStep(stepIndex);
}

bool IsTutorialDone(int index) {
  const TutorialController* t = Master::Tutorial.Get();
  return t && t->IsTutorialDone(ToIndex(index));
}

Entity* Owner() {
  TutorialController* t = Master::Tutorial.Get();
  return t ? &t->GetEntity() : nullptr;
}

}  // namespace lh::TutorialCalls
