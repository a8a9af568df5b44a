#pragma once
// The unit panel of the menu (panel 1): the list of unit kinds, the selected unit's figure with its
// card facts (name, gold price, card cooldown, magazine, shots to its in-battle upgrade), and its
// five stats, each raised up to kMaxUpgrade times for stars. The stats, prices and bought levels
// belong to the unit data; the panel shows them and buys the upgrades.
//
// The list is built once per panel instance, on its first opening: a kind becomes selectable the
// next time the menu scene is entered. Stats and prices are worked out again on every opening and
// after every purchase.
//
// Template (resources/Templates/UI/Panels/Units.xml): this component on the panel's root;
// "UnitPreviewPanel" with "UnitShow" (where the figure stands) and the labels "UnitNameLabel",
// "UnitPriceLabel", "UnitTimeCountdownLabel", "UnitAmmoLabel", "NumberOfShootToUpgradeLabel";
// "UnitSelect" with the grid "Units"; "UpgradeStats" with the grid "Stats". The list buttons come
// from "UI/UnitSelect_UnitPanel", the stat rows from "UI/StatsUpgradeItem".

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UnitDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Grid;
class Label;
class Panel;
class PictureWidget;
class Template;

class UnitPanelController : public Component {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Panels/Units";
  static constexpr const char* kUnitSelectButtonPath = "UI/UnitSelect_UnitPanel";
  static constexpr const char* kStatsUpgradeItemPath = "UI/StatsUpgradeItem";
  static constexpr const char* kLockedIcon = "Textures/Characters/Units/unit_lock";
  static constexpr const char* kCannotUpgradeText = "units.cannotUpgrade";
  /// Why a press on a dimmed upgrade button bought nothing, shown over the button for a while.
  static constexpr const char* kTooFewStarsText = "units.tooFewStars";
  static constexpr const char* kFullyUpgradedText = "units.fullyUpgraded";
  /// Real seconds the reason stays.
  static constexpr float kRefusedTextTime = 1.5f;
  /// Steps each stat can be bought.
  static constexpr int kMaxUpgrade = 10;
  /// Tint of a locked kind's icon, and of the list buttons that are not selected.
  static constexpr Color kLockedTint{110.0f / 255, 110.0f / 255, 110.0f / 255, 1};
  static constexpr Color kUnselectedTint{146.0f / 255, 146.0f / 255, 146.0f / 255, 1};

  /// The selected unit's figure and card facts.
  struct UnitPreview {
    Handle<Entity> unitPreviewPanel;
    Handle<Entity> unitShowPanel;
    Handle<Label> unitNameLabel;
    Handle<Label> unitPriceLabel;
    Handle<Label> unitTimeCountdownLabel;
    Handle<Label> unitAmmoLabel;
    Handle<Label> unitNumberOfShootToUpgradeLabel;
  };

  /// One stat row, named by its stat.
  struct UpgradeStatsItemDetail {
    Handle<Entity> item;
    Handle<PictureWidget> icon;
    Handle<Label> title;
    Handle<Label> statsValueLabel;
    Handle<Label> starRequire;
    /// The panel of the upgrade button: dimmed while the button cannot be pressed.
    Handle<Panel> upgradeButtonPanel;
    Handle<Label> alertLabel;
    Handle<Entity> upgradeProgress;
    std::vector<Handle<PictureWidget>> listUpgradeProgressTexture;
  };

  /// The stat rows.
  struct UpgradeStats {
    Handle<Entity> upgradeStatsPanel;
    Handle<Grid> upgradeStatsDetailPanel;
    /// Stat name -> its row.
    std::map<std::string, UpgradeStatsItemDetail, std::less<>> listUpgradeStatsDetail;
  };

  std::string unitSelectedID = "01";
  /// The selected unit with its bought upgrades; none until a unit is selected.
  std::optional<UnitDataController::UnitData> unitData;
  /// The figure standing in the preview.
  Handle<Entity> unitShow;
  Handle<Entity> unitPanel;
  Handle<Grid> unitSelectPanel;
  bool isSetListUnit = false;
  bool isAssign = false;
  const Template* pf_unitSelectButton = nullptr;
  /// The buttons of the units that can be selected, in list order.
  std::vector<Handle<Entity>> listUnitSelectButton;
  UnitPreview unitPreview;
  UpgradeStats upgradeStats;

  static void Describe(ClassInfo<UnitPanelController>& c);
  void Awake() override { AssignObject(); }

  /// Looks the panel's parts up (once) and builds the stat rows.
  void AssignObject();
  /// The menu opened the panel: the list (first time only), then the preview and the stats.
  void OnOpen();
  /// Builds the list of unit kinds and selects the first one that can be selected.
  void SetListUnit();
  /// SetUnitPreview, then SetStatsAndUpgradeInfo.
  void SetInfo();
  /// The figure and card facts of the selected unit.
  void SetUnitPreview();
  /// Values, prices, progress and buttons of the five stats.
  void SetStatsAndUpgradeInfo();
  /// A list button was pressed (`button` is its pressable part, whose parent is named
  /// "Unit_" + id + "_" + state): an unlocked unit becomes the selected one.
  void UnitSelect_OnClick(Entity* button);
  /// A stat's upgrade button was pressed (`button`'s great-grandparent is the row, named by the stat).
  void UpgradeButton_OnClick(Entity* button);
  /// A dimmed upgrade button was pressed (`area`, the touch area behind it, sits as deep as the
  /// button): the row's "RefusedLabel" says why for a while. Nothing when the row's alert already
  /// says it (a kind that cannot raise its range).
  void UpgradeRefused_OnClick(Entity* area);
  /// Enables the row's button when fewer than kMaxUpgrade steps are bought and the player holds
  /// `requireStar` stars; returns whether it did.
  bool SetUpgradeButton(int requireStar, UpgradeStatsItemDetail& panel, int currentUpgradeProgress);
  /// White for the selected unit's button, grey for the others.
  void SetColorUnitSelectButton();

  /// Kinds whose reach cannot be bought.
  static bool CanUpgradeRange(std::string_view unitID);
  /// One more step of `stat` of the kind `unitID` may be bought now: the kind is unlocked, fewer
  /// than kMaxUpgrade steps are bought, the stars held pay it, and the stat is one the kind grows.
  static bool CanBuy(std::string_view unitID, std::string_view stat);
  /// Buys that step when CanBuy allows it (the stars are paid); true when it was bought. The row
  /// buttons buy through it, and so does anything else that spends stars on units.
  static bool BuyStep(std::string_view unitID, std::string_view stat);

 private:
  UpgradeStatsItemDetail MakeStatsItem(const std::string& stat);
};

}  // namespace lh
