/*
 * Runs the battle's HUD and its pause and enemy dialogs. OnCreate, called from the base's Awake,
 * finds the widgets and registers this controller; from then on OnTick calls SetUI, which reads
 * the gameplay and level controllers afresh and touches a label only when its text differs. The
 * level title is a chain of short moves and waits in which StepTitle schedules its own next step.
 * The counter's flash and the new-enemy button are switched on at once and off by a delayed
 * callback, which holds a handle because the widget may be gone by then.
 */
#include "ui/UIControllerGameplay.h"

#include <type_traits>

#include "battle/GameplayController.h"
#include "battle/LevelController.h"
#include "battle/modes/BattleMode.h"
#include "core/AudioController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "core/TouchController.h"
#include "data/LevelDataController.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/Slider.h"
#include "progress/TutorialCalls.h"
#include "ui/PauseGameDialog.h"

namespace lh {
namespace {

// Same order as the enum Positions, because OnCreate casts the index to it.
constexpr const char* kMarkerNames[5] = {"Pos_Left", "Pos_Top", "Pos_Right", "Pos_Bottom", "Pos_Center"};
/// Game seconds the new-enemy tutorial shows before it ends by itself.
constexpr float kViewZombieInfoTutorialTime = 10.0f;

void PlaySound(const char* name, float volume) {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(name, volume);
}

/// What the level label shows: the mode, and the endless wave (0 before the first) or the level.
struct LevelTitle {
  BattleMode::Kind mode;
  int number = 0;
};

// Daily keeps the number 0, which LevelText does not use for that mode. Without a spawner the
// endless wave counts as 0, and without level data the level counts as 1.
LevelTitle CurrentLevelTitle() {
  LevelTitle title{BattleMode::Current(), 0};
  if (title.mode == BattleMode::Kind::Endless) {
    const LevelController* spawner = Master::Level.Get();
    title.number = spawner ? spawner->currentWave : 0;
  } else if (title.mode != BattleMode::Kind::Daily) {
    const LevelDataController* levels = Master::LevelData.Get();
    title.number = levels ? levels->currentLevel : 1;
  }
  return title;
}

std::string LevelText(const LevelTitle& title) {
  if (title.mode == BattleMode::Kind::Daily) return Tr("daily.challenge");
  if (title.mode == BattleMode::Kind::Endless)
    return title.number > 0 ? Tr("endless.wave", {std::to_string(title.number)}) : Tr("endless.title");
  return Tr("level.title", {std::to_string(title.number)});
}

/// Changes the label's text only when it differs (the HUD refreshes every frame).
void Show(Label* label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

// Returns an empty handle when the entity is missing, and the HUD code tests each handle before
// use, so a scene lacking a widget still runs. The warning covers a missing entity, not a missing
// component on it.
template <class T>
Handle<T> FindWidget(Entity* root, const char* name) {
  Entity* e = Master::GetChildByName(root, name);
  if (!e) {
    Log::Warning(std::string("battle HUD: no \"") + name + "\" under \"UI Root\"");
    return {};
  }
  if constexpr (std::is_same_v<T, Entity>) {
    return Handle<Entity>(e);
  } else {
    return Handle<T>(e->GetComponent<T>());
  }
}

}  // namespace

void UIControllerGameplay::Describe(ClassInfo<UIControllerGameplay>& c) {
  c.Inherit<UIController>();
  c.Message("PauseButton_OnClick", &UIControllerGameplay::PauseButton_OnClick);
  c.Message("NewEnemyButton_OnClick", &UIControllerGameplay::NewEnemyButton_OnClick);
}

void UIControllerGameplay::OnCreate() {
  if (!Master::UI) Master::UI = this;
  Master::UIGameplay = this;
  Master::UIMenu = {};
  TouchController::SetView(TouchViewKind::BattleHud, *this, *this);
  TouchController::ClearView(TouchViewKind::Menu);
  Entity* root = uiRoot.Get();
  totalGoldLabel = FindWidget<Label>(root, "TotalGoldValue");
  zombieProgressSlider = FindWidget<Slider>(root, "ZombieProgressSlider");
  zombieIconProgress = FindWidget<Entity>(root, "ZombieIcon");
  unitsDeadLabel = FindWidget<Label>(root, "UnitsDeadValue");
  levelIndexLabel = FindWidget<Label>(root, "LevelIndexLabel");
  newEnemy = FindWidget<Entity>(root, "NewEnemy");
  // Hidden until SetNewEnemy shows it. The lookup comes first, so the handle is already held when
  // the entity goes inactive.
  if (Entity* button = newEnemy.Get()) button->SetActive(false);
  if (Label* label = unitsDeadLabel.Get()) {
    // The two tweens make the flash; they stay off until HighlightUnitDeadLabel enables them.
    if (auto* tween = label->GetEntity().GetComponent<ColorTween>()) tween->SetEnabled(false);
    if (auto* tween = label->GetEntity().GetComponent<ScaleTween>()) tween->SetEnabled(false);
  }
  for (int i = 0; i < 5; ++i) positionsOnScreen[static_cast<Positions>(i)] = Master::GetChildByName(root, kMarkerNames[i]);
}

void UIControllerGameplay::OnBegin() {
  // Drawn before audio is looked up, so the world's random sequence advances with or without
  // sound.
  const int track = GetWorld().GetRandom().Range(1, 3);
  if (AudioController* audio = Master::Audio.Get())
    audio->PlayBackgroundMusic("bg_gameplay_" + std::to_string(track), -1, true);
}

void UIControllerGameplay::SetUI() {
  const GameplayController* gameplay = Master::Gameplay.Get();
  const LevelController* level = Master::Level.Get();
  // A controller that is not there counts as zeros, so the labels then read "0" and "0/0".
  const int dead = gameplay ? gameplay->unitsDead : 0;
  const int allowed = level ? level->currentLevelData.NumberOfUnitsAllowedDead : 0;
  Show(totalGoldLabel.Get(), std::to_string(gameplay ? gameplay->gold : 0));
  Show(unitsDeadLabel.Get(), std::to_string(dead) + "/" + std::to_string(allowed));
  if (Label* label = levelIndexLabel.Get()) {
    const LevelTitle title = CurrentLevelTitle();
    // The text generation is part of the key, so the title is rebuilt when the texts change even
    // if the level stays the same. Going from wave 3 to 4 changes the number and rebuilds it once.
    const LevelTitleSource source{static_cast<int>(title.mode), title.number, GetWorld().GetTexts().Generation()};
    if (source != levelTitleShown_) {
      levelTitle_ = LevelText(title);
      levelTitleShown_ = source;
    }
    Show(label, levelTitle_);
  }
  SetZombieProgress();
}

void UIControllerGameplay::SetZombieProgress() {
  Slider* bar = zombieProgressSlider.Get();
  const LevelController* level = Master::Level.Get();
  if (!bar) return;
  // A level without sequences has no progress to show: the bar stays where it is.
  if (level && level->totalSequences > 0) {
    // The casts keep the fraction: 3 of 12 sequences give 0.25, which the bar reaches from 0 in
    // half a second. It only moves up, and its last step may pass the target by less than one
    // frame's growth.
    const float target = static_cast<float>(level->totalSequenceIndex) / static_cast<float>(level->totalSequences);
    if (bar->Value() < target) bar->SetValue(bar->Value() + kProgressSpeed * GetWorld().GetTime().DeltaTime());
  }
  if (Entity* icon = zombieIconProgress.Get()) {
    const Vec2 p = icon->LocalPosition();
    // The icon travels from right to left: x is 165 at value 0, 0 at one half and -165 at 1.
    icon->SetLocalPosition({kIconStartX - kIconTravel * bar->Value(), p.y});
  }
}

float UIControllerGameplay::MarkerX(Positions where) const {
  auto it = positionsOnScreen.find(where);
  const Entity* marker = it == positionsOnScreen.end() ? nullptr : it->second.Get();
  // A missing marker counts as x 0, so the title still gets a target to slide to.
  return marker ? marker->Position().x : 0.0f;
}

void UIControllerGameplay::ShowLevelTitle(std::function<void()> onComplete) {
  PlaySound("snd_showLevelTitle", 0.7f);
  Entity* title = GetWorld().Instantiate(kLevelTitleTemplate, uiRoot.Get());
  if (!title) {
    // Without its template the title is skipped and the battle starts at once.
    if (onComplete) onComplete();
    return;
  }
  if (Label* label = title->GetComponentInChildren<Label>(true)) label->SetText(LevelText(CurrentLevelTitle()));
  auto right = positionsOnScreen.find(Positions::Right);
  // Starts at the right marker; without one the title slides in from wherever its template placed
  // it.
  if (right != positionsOnScreen.end() && right->second) title->SetPosition(right->second->Position());
  StepTitle(title, 1, std::move(onComplete));
}

// Each step starts one move or wait whose end calls this again with step + 1, so the whole state
// travels in the arguments. Steps 1 to 6 take 0.27 + 0.15 + 0.8 + 0.1 + 0.15 + 0.3 = 1.77 game
// seconds, and step 7 falls to the default. If the title or the HUD is destroyed on the way, the
// chain ends and onComplete does not run.
void UIControllerGameplay::StepTitle(Handle<Entity> title, int step, std::function<void()> onComplete) {
  Entity* e = title.Get();
  if (!e) return;
  Handle<UIControllerGameplay> self(this);
  // Captures copies, since it runs long after this call has returned.
  auto next = [self, title, step, onComplete] {
    if (UIControllerGameplay* hud = self.Get()) hud->StepTitle(title, step + 1, onComplete);
  };
  const float center = MarkerX(Positions::Center);
  switch (step) {
    case 1:  // in from the right, just past the middle
      // With the centre at 0 the title goes to -0.2, and step 2 brings it back to 0.
      Tween::MoveX(*e, center - 0.2f, 0.27f).OnComplete(next);
      break;
    case 2:
      PlaySound("snd_ready", -1);
      Tween::MoveX(*e, center, 0.15f).OnComplete(next);
      break;
    case 3:  // a moment in the middle, then "go"
      Master::WaitAndDo(
          0.8f,
          [next] {
            PlaySound("snd_go", -1);
            next();
          },
          e, false);
      break;
    case 4:
      Master::WaitAndDo(0.1f, next, e, false);
      break;
    // A short swing back to the right before the title leaves to the left.
    case 5:
      Tween::MoveX(*e, center + 0.2f, 0.15f).OnComplete(next);
      break;
    case 6:  // out to the left
      PlaySound("snd_showLevelTitle", 0.7f);
      Tween::MoveX(*e, MarkerX(Positions::Left) - 0.5f, 0.3f).OnComplete(next);
      break;
    default:
      // Called before the title is destroyed, so it still exists while the callback runs.
      if (onComplete) onComplete();
      GetWorld().Destroy(*e);
      break;
  }
}

void UIControllerGameplay::HighlightUnitDeadLabel() {
  Label* label = unitsDeadLabel.Get();
  // With reduced motion the counter does not flash; its number changes all the same.
  if (!label || PlayerOptions::Switch(GetWorld(), PlayerOptions::kReducedMotionKey)) return;
  Entity& e = label->GetEntity();
  auto* color = e.GetComponent<ColorTween>();
  auto* scale = e.GetComponent<ScaleTween>();
  if (color) color->SetEnabled(true);
  if (scale) scale->SetEnabled(true);
  Handle<Label> handle(label);
  Master::WaitAndDo(
      kHighlightTime,
      [handle] {
        Label* l = handle.Get();
        if (!l) return;
        Entity& owner = l->GetEntity();
        if (auto* c = owner.GetComponent<ColorTween>()) c->SetEnabled(false);
        if (auto* s = owner.GetComponent<ScaleTween>()) s->SetEnabled(false);
        // Disabling a tween leaves the label at whatever colour and size it had reached, so both
        // are put back to plain white and full scale.
        l->SetColor({1, 1, 1, 1});
        owner.SetLocalScale({1, 1});
      },
      &GetEntity(), false);
}

void UIControllerGameplay::SetNewEnemy(const std::string& enemyID) {
  // Kept for NewEnemyButton_OnClick, which hands it to the dialog; a newer enemy replaces it.
  newEnemyID = enemyID;
  Entity* button = newEnemy.Get();
  if (!button) return;
  button->SetActive(true);
  Handle<Entity> handle(button);
  Master::WaitAndDo(
      kNewEnemyTime,
      [handle] {
        if (Entity* b = handle.Get()) b->SetActive(false);
      },
      &GetEntity(), false);
  // Its time limit equals kNewEnemyTime, so the hint and the button it belongs to end together;
  // change both if you change one.
  TutorialCalls::CheckAndStartTutorial(TutorialCalls::ViewZombieInfo, {}, true, kViewZombieInfoTutorialTime);
}

void UIControllerGameplay::NewEnemyButton_OnClick() {
  Master::PlaySoundButtonClick();
  // Unlike the pause button, this leaves the time scale alone.
  ShowDialog(Dialog::ListDialogs::EnemyInfoDialog, 0.4f, {newEnemyID, "Gameplay"}, nullptr, nullptr,
             DialogController::ShowDialogType::FromTop, true, false, true);
  if (Entity* button = newEnemy.Get()) button->SetActive(false);
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::ViewZombieInfo);
}

void UIControllerGameplay::PauseButton_OnClick() {
  Master::PlaySoundButtonClick();
  // The dialog still slides in at scale 0, because the base runs its tweens on real time.
  GetWorld().GetTime().SetTimeScale(0);
  ShowDialog(Dialog::ListDialogs::PauseGame, 0.4f, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
             true, false, true);
}

void UIControllerGameplay::OnBack() {
  Entity* top = nullptr;
  // The list is oldest first, so the last live entry found is the top one.
  for (const Handle<Entity>& dialog : Dialog::listDialogShowing()) {
    if (Entity* e = dialog.Get()) top = e;
  }
  if (!top) {
    // Once the level is complete, the back key no longer opens the pause dialog.
    if (!Master::isLevelComplete) PauseButton_OnClick();
    return;
  }
  // A closing dialog stays listed until its slide ends; the test keeps a second press in that time
  // from resuming twice.
  if (auto* pause = top->GetComponent<PauseGameDialog>(); pause && !pause->IsClosing()) pause->ResumeButton_OnClick();
}

}  // namespace lh
