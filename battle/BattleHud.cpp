/*
 * Picks the screens the battle talks to, with a silent implementation for when none are wired in.
 */
#include "battle/BattleHud.h"

#include "core/GameRegistry.h"

namespace lh {
namespace {

class NoBattleHud final : public BattleHud {
 public:
  void ShowLevelTitle(std::function<void()> then) const override { then(); }
  Entity* CoinParent() const override { return nullptr; }
  std::optional<Vec2> GoldCounterPosition() const override { return std::nullopt; }
  void OnUnitDied() const override {}
  void OnNewEnemy(const std::string&) const override {}
  // False leaves `then` to the caller; running it here as well would run it twice.
  bool RunAfterCurtain(std::function<void()>) const override { return false; }
  void LeaveThroughCurtain(std::function<void()> halfWay, float, float) const override { halfWay(); }
  void ShowResultDialog() const override {}
  void ShowFillEnergyDialog() const override {}
  void StartEnding() const override {}
};

}  // namespace

// The registry is read on each call, so a HUD wired in later is found; being static, the fallback
// stays valid behind the returned reference.
const BattleHud& BattleHud::Current() {
  static const NoBattleHud none;
  const GameRegistry* registry = GameRegistry::Current();
  return registry && registry->battleHud ? *registry->battleHud : none;
}

}  // namespace lh
