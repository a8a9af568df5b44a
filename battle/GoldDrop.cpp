/*
 * Carries a dropped coin from its toss to the player's gold. Start pushes it up and sideways, and
 * Update removes its physics body once it falls below its starting height. OnTouchIn, run by a
 * message or by the delayed automatic call, flies the coin to the gold label; the gold is paid
 * only when that flight ends.
 */
#include "battle/GoldDrop.h"

#include "battle/BattleDebrief.h"
#include "battle/GameplayController.h"
#include "battle/modes/BattleMode.h"
#include "core/AudioController.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "ui/UIControllerGameplay.h"

namespace lh {
namespace {

// No entry is near zero, so a coin always gets a clear push to one side.
constexpr int kSidewaysPush[] = {-20, -18, -16, 16, 18, 20};

}  // namespace

void GoldDrop::Describe(ClassInfo<GoldDrop>& c) {
  c.Field("rgBody2d", &GoldDrop::rgBody2d);
  c.Message("OnTouchIn", &GoldDrop::OnTouchIn);
}

void GoldDrop::Awake() {
  if (!rgBody2d) rgBody2d = GetEntity().GetComponent<Rigidbody>();
}

void GoldDrop::Start() {
  Entity& coin = GetEntity();
  const int uiLayer = GetWorld().GetLayers().IndexOf("UI");
  if (uiLayer >= 0) coin.SetLayer(uiLayer);
  if (UIControllerGameplay* hud = Master::UIGameplay.Get())
    if (Entity* uiRoot = hud->uiRoot.Get()) coin.SetParent(uiRoot, true);
  // Read after the change of parent, so Update compares heights under the parent the coin keeps.
  firstY = coin.Position().y;
  Random& random = GetWorld().GetRandom();
  // The index must stay within 0 to 5; change the bound together with the table.
  const int x = kSidewaysPush[random.Range(0, 6)];
  const int y = random.Range(60, 70);
  if (Rigidbody* body = rgBody2d.Get()) body->AddForce({static_cast<float>(x), static_cast<float>(y)});
  if (PlayerOptions::Switch(GetWorld(), PlayerOptions::kAutoCollectKey)) {
    Handle<GoldDrop> self(this);
    Master::WaitAndDo(
        kAutoCollectDelay,
        [self] {
          if (GoldDrop* drop = self.Get()) drop->OnTouchIn();
        },
        &coin, false);
  }
}

void GoldDrop::Update() {
  if (rgBody2d && GetEntity().Position().y < firstY) RemoveBody();
}

void GoldDrop::RemoveBody() {
  if (Rigidbody* body = rgBody2d.Get()) GetWorld().Destroy(*body);
  // With the handle empty, Update stops testing the height and a second call does nothing.
  rgBody2d.Reset();
}

void GoldDrop::OnTouchIn() {
  // A tap before the automatic collection wins; the later call returns here, so the coin pays
  // once.
  if (isCollecting_) return;
  isCollecting_ = true;
  BattleDebrief::CountCoinCollected();
  // Must go before the move starts, or physics and the tween would both drive the position.
  RemoveBody();
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_getGold", -1);
  Entity& coin = GetEntity();
  // Without a label the target stays the coin's own position, and it still pays after the same
  // delay.
  Vec2 target = coin.Position();
  if (UIControllerGameplay* hud = Master::UIGameplay.Get())
    if (Label* label = hud->totalGoldLabel.Get()) target = label->GetEntity().Position();
  Handle<Entity> self(&coin);
  Tween::Move(coin, target, kTimeToCollect).OnComplete([self] {
    if (GameplayController* gameplay = Master::Gameplay.Get()) {
      // With GoldPerCoin at 5 and a factor of 2, gold and goldCollected would each rise by 10.
      const int paid = StatsController::GoldPerCoin * BattleMode::CoinFactor();
      gameplay->gold = gameplay->gold + paid;
      gameplay->goldCollected += paid;
    }
    if (Entity* e = self.Get()) e->GetWorld().Destroy(*e);
  });
}

}  // namespace lh
