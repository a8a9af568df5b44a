#include "battle/GameplayController.h"

#include <algorithm>
#include <iterator>

#include "battle/BattleDebrief.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/modes/BattleMode.h"
#include "battle/cards/SkillSelect.h"
#include "battle/cards/UnitSelect.h"
#include "battle/units/BattleRecord.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Grid.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "ui/Transition.h"
#include "ui/UIController.h"
#include "ui/UIControllerGameplay.h"
#include "ui/ending/EndingController.h"

namespace lh {
namespace {

constexpr const char* kOutOfScreenNames[4] = {"OutOfScreenLeft", "OutOfScreenTop", "OutOfScreenRight",
                                              "OutOfScreenBottom"};
/// Seconds of real time the door curtain takes to close (and again to open), and stays closed.
constexpr float kTransitionTime = 0.6f;
constexpr float kTransitionDelay = 0.2f;

}  // namespace

void GameplayController::Describe(ClassInfo<GameplayController>& c) {
  c.Field("timePerGold", &GameplayController::timePerGold);
}

Entity* GameplayController::FindGameplayChild(const char* name) const {
  Entity* child = Master::GetChildByName(gameplayRoot.Get(), name);
  if (!child) Log::Warning(std::string("battle scene: no \"") + name + "\" under \"Gameplay Root\"");
  return child;
}

void GameplayController::Awake() {
  if (!Master::Gameplay) Master::Gameplay = this;
  gameplayRoot = GetWorld().Find("Gameplay Root");
  if (!gameplayRoot) Log::Warning("battle scene: no entity \"Gameplay Root\"");
  if (Entity* cameraEntity = FindGameplayChild("Camera")) camera = cameraEntity->GetComponent<Camera>();
  unitsRoot = FindGameplayChild("Units");
  enemiesRoot = FindGameplayChild("Enemies");
  skillsRoot = FindGameplayChild("Skills");
  // An enemy's contacts matter with the left-hand mark it escapes by (on the default layer), the
  // units it strikes, and the shots and skills that hit it; nothing else. Enemies walk through one
  // another and over build positions, coins and cards, and a crowded field would otherwise report
  // thousands of meaningless contacts each frame.
  if (PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>()) {
    const Layers& layers = GetWorld().GetLayers();
    const int enemyLayer = layers.IndexOf("Enemy");
    if (enemyLayer >= 0) {
      const int touching[] = {layers.IndexOf("Default"), layers.IndexOf("Unit"), layers.IndexOf("Bullet"),
                              layers.IndexOf("Skill")};
      for (int layer = 0; layer < CollisionMatrix::kLayers; ++layer) {
        const bool touches = std::find(std::begin(touching), std::end(touching), layer) != std::end(touching);
        physics->LayerCollisions().Set(enemyLayer, layer, touches);
      }
    }
  }
  if (UnitDataController* units = Master::UnitData.Get()) units->LoadUnitData();
  if (SkillDataController* skills = Master::SkillData.Get()) skills->LoadSkillData();
  if (UnitDataController* units = Master::UnitData.Get()) units->LoadUnitAvaiable();
  if (SkillDataController* skills = Master::SkillData.Get()) skills->LoadSkillsAvaiable();
}

void GameplayController::Start() {
  World& world = GetWorld();
  world.GetTime().SetTimeScale(1);
  SetUnitSelect();
  SetSkillSelect();
  if (LevelController* level = Master::Level.Get()) gold = level->currentLevelData.InitialGold;
  if (StatsController* stats = Master::Stats.Get()) stats->SetTimesPlay(stats->TimesPlay() + 1);
  Master::isLevelComplete = false;
  Master::isGameStart = false;
  GetOutOfScreenPos();
  if (Transition* curtain = Transition::Running()) {
    Handle<GameplayController> self(this);
    curtain->tempOnComplete = [self] {
      if (GameplayController* gameplay = self.Get()) gameplay->FirstLoadLevel();
    };
  } else {
    FirstLoadLevel();
  }
  if (timePerGold <= 0) {
    Log::Warning("battle scene: timePerGold must be above 0 s; the income comes at the usual pace");
    timePerGold = kDefaultTimePerGold;
  }
  Scheduler& scheduler = world.GetScheduler();
  scheduler.Repeat(*this, "GoldController", timePerGold, timePerGold, [this] { GoldController(); });
  scheduler.Repeat(*this, "CheckLevelComplete", kTimeCheckLevelComplete, kTimeCheckLevelComplete,
                   [this] { CheckLevelComplete(); });
}

void GameplayController::OnDestroy() {
  GetWorld().GetScheduler().CancelRepeats(*this);
  GetWorld().GetScheduler().StopRoutines(GetEntity());
}

namespace {

/// The unlock rule of the card bar: a kind unlocks at a level up to the one after the highest won.
bool IsLockedAt(int unlockAtLevel) {
  const LevelDataController* levels = Master::LevelData.Get();
  const int lastLevel = levels ? levels->lastLevel : 0;
  return unlockAtLevel > lastLevel + 1;
}

}  // namespace

void GameplayController::SetUnitSelect() {
  Entity* grid = FindGameplayChild("UnitSelectGrid");
  const UnitDataController* units = Master::UnitData.Get();
  if (!grid || !units) return;
  for (const auto& unit : units->listUnitData) {
    Entity* card = GetWorld().Instantiate(kUnitSelectTemplate, grid);
    if (!card) return;  // the missing template is logged by the lookup
    UnitSelect* select = card->GetComponent<UnitSelect>();
    if (!select) continue;
    select->unitData = unit;
    select->isLock = IsLockedAt(unit.UnlockAtLevel) || !BattleMode::UnitAllowed(unit.UnitID);
    select->SetInfo();
  }
  if (Grid* layout = grid->GetComponent<Grid>()) layout->Reposition();
}

void GameplayController::SetSkillSelect() {
  Entity* grid = FindGameplayChild("SkillSelectGrid");
  const SkillDataController* skills = Master::SkillData.Get();
  if (!grid || !skills) return;
  for (const auto& skill : skills->listSkillsData) {
    Entity* card = GetWorld().Instantiate(kSkillSelectTemplate, grid);
    if (!card) return;
    SkillSelect* select = card->GetComponent<SkillSelect>();
    if (!select) continue;
    select->skillData = skill;
    select->isLock = IsLockedAt(skill.UnlockAtLevel) || !BattleMode::SkillsAllowed();
    select->SetInfo();
  }
  if (Grid* layout = grid->GetComponent<Grid>()) layout->Reposition();
}

void GameplayController::GetOutOfScreenPos() {
  for (int i = 0; i < 4; ++i) outOfScreenPos[i] = FindGameplayChild(kOutOfScreenNames[i]);
}

void GameplayController::FirstLoadLevel() {
  Handle<GameplayController> self(this);
  auto begin = [self] {
    if (GameplayController* gameplay = self.Get()) gameplay->BeginBattle();
  };
  if (UIControllerGameplay* hud = Master::UIGameplay.Get()) {
    hud->ShowLevelTitle(begin);
  } else {
    begin();
  }
}

void GameplayController::BeginBattle() {
  // Under the build-unit tutorial the battle waits: the first unit the player places starts it.
  if (TutorialCalls::CheckAndContinueNextStepTutorial(TutorialCalls::BuildUnitInGameplay, 2)) return;
  Master::isLevelComplete = false;
  Master::isGameStart = true;
  BattleDebrief::MarkStarted(GetWorld().GetTime().GameTime());
  if (LevelController* level = Master::Level.Get()) level->StartInitEnenmy();
}

void GameplayController::GoldController() {
  if (Master::isGameStart) gold = gold + 1;
}

bool GameplayController::IsFieldCleared() {
  const LevelController* level = Master::Level.Get();
  const LaneController* lane = Master::Lane.Get();
  return level && level->totalSequenceIndex >= level->totalSequences &&
         !(lane && lane->isExistCharacterByTagInAllLane("Enemy"));
}

bool GameplayController::IsLost() const {
  const LevelController* level = Master::Level.Get();
  const int allowed = level ? level->currentLevelData.NumberOfUnitsAllowedDead : 0;
  return unitsDead >= allowed || zombiesEscaped >= 1;
}

void GameplayController::CheckLevelComplete() {
  if (!Master::isGameStart || Master::isLevelComplete) return;
  const LevelController* level = Master::Level.Get();
  const int allowed = level ? level->currentLevelData.NumberOfUnitsAllowedDead : 0;
  const bool over = IsFieldCleared() || unitsDead >= allowed || zombiesEscaped >= 1;
  if (!over) return;
  Master::isLevelComplete = true;
  Master::isGameStart = false;
  BattleDebrief::MarkEnded(GetWorld().GetTime().GameTime());
  Handle<GameplayController> self(this);
  Master::WaitAndDo(
      kTimeToShowResult,
      [self] {
        if (GameplayController* gameplay = self.Get()) gameplay->ShowResult();
      },
      &GetEntity(), false);
}

void GameplayController::ShowResult() {
  const LevelDataController* levels = Master::LevelData.Get();
  // The last level of the data is won: the ending story follows, with no result dialog. A lost
  // last level gets the result dialog like any other: its last enemy escaping, or the remaining
  // ones falling after the allowance of dead units was used up, also leaves the field clear.
  if (BattleMode::Current() == BattleMode::Kind::Campaign && IsFieldCleared() && !IsLost() && levels &&
      levels->currentLevel >= levels->totalLevel) {
    EndingController::StartEnding();
    BattleRecord::RecordResultShown();
    return;
  }
  if (UIController* ui = Master::UI.Get())
    ui->ShowDialog(UIController::Dialog::ListDialogs::LevelCompleteDialog, 0.6f, {}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, false, true);
}

void GameplayController::ResumeGame() { GetWorld().GetTime().SetTimeScale(1); }

void GameplayController::LeaveBattle(std::function<void()> halfWay) {
  // The reload hint points at a unit of this battle and waits for that unit's tap; its overlay is
  // kept across scenes, so it ends with the battle rather than stay over the next screen.
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::ReloadUnit);
  if (UIController* ui = Master::UI.Get()) {
    ui->Transition(std::move(halfWay), nullptr, kTransitionTime, kTransitionDelay);
  } else {
    halfWay();
  }
}

void GameplayController::GoToMenu() {
  World& world = GetWorld();
  LeaveBattle([&world] {
    BattleMode::PlayCampaign();
    world.GetTime().SetTimeScale(1);
    world.Scenes().LoadScene("Menu");
  });
}

void GameplayController::GoToNextLevel() {
  World& world = GetWorld();
  LeaveBattle([&world] {
    if (LevelDataController* levels = Master::LevelData.Get()) levels->currentLevel = levels->currentLevel + 1;
    world.GetTime().SetTimeScale(1);
    world.Scenes().LoadScene("Play");
  });
}

void GameplayController::OpenFillEnergyDialog() {
  if (UIController* ui = Master::UI.Get())
    ui->ShowDialog(UIController::Dialog::ListDialogs::FillEnergyDialog, 0.5f, {"ReplayScene"}, nullptr, nullptr,
                   DialogController::ShowDialogType::FromTop, true, false, true);
}

bool GameplayController::CheckEnergy() {
  const StatsController* stats = Master::Stats.Get();
  if (stats && stats->Energy() < 1) {
    OpenFillEnergyDialog();
    return false;
  }
  return true;
}

void GameplayController::ReplayGame() {
  if (!CheckEnergy()) return;
  World& world = GetWorld();
  LeaveBattle([&world] {
    world.GetTime().SetTimeScale(1);
    world.Scenes().ReloadScene();
  });
}

}  // namespace lh
