#pragma once
// What units, cards and the result dialog ask of the guided tutorials: start a tutorial (with its
// arrow at a world position and an optional finish by itself), move it along, finish it. The
// tutorials come with a later part of the game; a build without them answers every question with
// "no tutorial is running" and starts nothing, so the battle runs as it would after the tutorials
// were done.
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
/// Finishes `index` (−1: whichever runs) when it is the running one; true when it did.
bool CheckAndFinishTutorial(int index);
/// Moves the running tutorial to `stepIndex` (−1: the next / the previous step).
void GoToNextStep(int stepIndex);
void GoToPreviousStep(int stepIndex);
bool IsTutorialDone(int index);
/// The tutorial controller's entity, owner of timed tutorial steps; null without tutorials.
Entity* Owner();

}  // namespace TutorialCalls
}  // namespace lh
