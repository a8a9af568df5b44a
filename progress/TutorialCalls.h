#pragma once
// What screens, units, cards and dialogs ask of the guided tutorials: start a tutorial (with its
// arrow at a world position and an optional finish by itself), move it along, finish it. Every
// call is safe without a tutorial controller in the registry: then no tutorial runs, nothing
// starts, and the game goes on as it would after the tutorials were done.
//
// The indices are the tutorial controller's TutorialsIndex values.

#include "engine/core/Math.h"

namespace lh {

class Entity;

namespace TutorialCalls {

enum Index : int {
  BuildUnitInGameplay = 0,
  ReloadUnit = 1,
  UnitAllowedDead = 2,
  UpgradeUnitInGameplay = 3,
  UpgradeStatsOfUnit = 4,
  GetFreeReward = 5,
  ViewZombieInfo = 6,
  ReturnToMenu = 7,
};

/// A tutorial is running.
bool IsDoingTutorial();
/// The tutorial `index` is running.
bool IsRunning(int index);
/// Starts `index` unless a tutorial runs or it is done; with a non-zero `arrowPosition` (world
/// units) its first step's arrow points there; with `isAutoFinish` it ends by itself
/// `timeAutoFinish` seconds of game time later. True when it started.
bool CheckAndStartTutorial(int index, Vec2 arrowPosition = {}, bool isAutoFinish = false, float timeAutoFinish = -1);
/// When `index` is the running tutorial, shows its step `stepIndex` (−1: the next step) and
/// answers true; otherwise false.
bool CheckAndContinueNextStepTutorial(int index, int stepIndex);
/// Finishes `index` (−1: whichever runs) when it is the running one; true when it did.
bool CheckAndFinishTutorial(int index);
/// Moves the running tutorial to `stepIndex` (−1: the next / the previous step).
void GoToNextStep(int stepIndex);
void GoToPreviousStep(int stepIndex);
/// The tutorial was finished once (false without a tutorial controller).
bool IsTutorialDone(int index);
/// The tutorial controller's entity, owner of timed tutorial steps; null without tutorials.
Entity* Owner();

}  // namespace TutorialCalls
}  // namespace lh
