#include "progress/TutorialCalls.h"

#include "core/Master.h"
#include "engine/core/Entity.h"

#if __has_include("progress/TutorialController.h")
#include "progress/TutorialController.h"
#define LH_HAS_TUTORIALS 1
#endif

namespace lh::TutorialCalls {

#ifdef LH_HAS_TUTORIALS

namespace {
using Tutorials = TutorialController::TutorialsIndex;
Tutorials ToIndex(int index) { return static_cast<Tutorials>(index); }
}  // namespace

bool IsDoingTutorial() {
  const TutorialController* t = Master::Tutorial.Get();
  return t && t->isDoingTutorial;
}

bool IsRunning(int index) {
  const TutorialController* t = Master::Tutorial.Get();
  return t && t->isDoingTutorial && static_cast<int>(t->currentTutorialIndex) == index;
}

bool CheckAndStartTutorial(int index, Vec2 arrowPosition, bool isAutoFinish, float timeAutoFinish) {
  TutorialController* t = Master::Tutorial.Get();
  return t && t->CheckAndStartTutorial(ToIndex(index), arrowPosition, isAutoFinish, timeAutoFinish);
}

bool CheckAndFinishTutorial(int index) {
  TutorialController* t = Master::Tutorial.Get();
  return t && t->CheckAndFinishTutorial(ToIndex(index));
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

#else

bool IsDoingTutorial() { return false; }
bool IsRunning(int) { return false; }
bool CheckAndStartTutorial(int, Vec2, bool, float) { return false; }
bool CheckAndFinishTutorial(int) { return false; }
void GoToNextStep(int) {}
void GoToPreviousStep(int) {}
bool IsTutorialDone(int) { return false; }
Entity* Owner() { return nullptr; }

#endif

}  // namespace lh::TutorialCalls
