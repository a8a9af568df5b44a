#pragma once
// The battle's HUD and screens as ui/ provides them: the battle HUD controller of the registry, the
// registry's screen controller for dialogs and curtains, and the ending story.

#include "battle/BattleHud.h"

namespace lh {

class UiBattleHud final : public BattleHud {
 public:
  void ShowLevelTitle(std::function<void()> then) const override;
  Entity* CoinParent() const override;
  std::optional<Vec2> GoldCounterPosition() const override;
  void OnUnitDied() const override;
  void OnNewEnemy(const std::string& enemyId) const override;
  bool RunAfterCurtain(std::function<void()> then) const override;
  void LeaveThroughCurtain(std::function<void()> halfWay, float time, float delay) const override;
  void ShowResultDialog() const override;
  void ShowFillEnergyDialog() const override;
  void StartEnding() const override;

  /// The one every game wires in (it holds nothing).
  static const UiBattleHud& Get();
};

}  // namespace lh
