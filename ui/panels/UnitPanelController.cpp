/*
 * Keeps the list of unit kinds, the preview figure and the stat rows in step with one selected id.
 * AssignObject finds the parts and makes the rows, SetListUnit makes the list buttons, and SetInfo
 * fills the rest for unitSelectedID. SetUnitPreview loads the unit with its upgrades into
 * unitData, and SetStatsAndUpgradeInfo works from that copy, so the preview goes first. Entity
 * names carry data between the steps: a list button's name holds id and state, a row's name holds
 * its stat. Purchases go through the static BuyStep, which asks CanBuy before the stars are paid.
 */
#include "ui/panels/UnitPanelController.h"

#include <cassert>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Widget.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "progress/UpgradeShop.h"
#include "ui/panels/PanelParts.h"
#include "ui/panels/UnitSelectButtonController.h"

namespace lh {

namespace {

using PanelParts::Require;
using PanelParts::RequireIn;

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

void Show(Entity* e, bool shown) {
  if (e) e->SetActive(shown);
}

/// The unit's value of the stat named `stat` (one of the five upgrade keys).
float StatValue(const UnitDataController::UnitData& unit, std::string_view stat) {
  using Type = UnitDataController::UnitUpgradeType;
  if (stat == Type::Damage) return unit.Damage;
  if (stat == Type::Health) return unit.Health;
  if (stat == Type::AttackSpeed) return unit.AttackSpeed;
  if (stat == Type::Range) return unit.Range;
  if (stat == Type::Critical) return unit.Critical;
  assert(false && "the stat rows are the five upgrade keys");
  return 0;
}

bool IsUnlocked(int unlockAtLevel) {
  const LevelDataController* levels = Master::LevelData.Get();
  return levels ? levels->IsUnlockedAt(unlockAtLevel) : unlockAtLevel <= 1;
}

int Stars() {
  const StatsController* stats = Master::Stats.Get();
  return stats ? stats->Star() : 0;
}

/// A step may be bought: fewer than the most steps are bought and the stars pay it.
bool CanBuyStep(int requireStar, int currentUpgradeProgress) {
  return currentUpgradeProgress < UnitPanelController::kMaxUpgrade && Stars() >= requireStar;
}

// The order returned here is the order in which AssignObject makes the rows in the grid. The rows
// are then kept in a map sorted by name, so code that needs this order has to loop over this list
// and look each row up. The fallback serves when there is no unit store, and being static it can
// be returned by reference.
const std::vector<std::string>& StatOrder() {
  static const std::vector<std::string> fallback{"Damage", "Health", "AttackSpeed", "Range", "Critical"};
  const UnitDataController* units = Master::UnitData.Get();
  return units ? units->listStatsItem : fallback;
}

}  // namespace

void UnitPanelController::Describe(ClassInfo<UnitPanelController>& c) {
  c.Field("unitSelectedID", &UnitPanelController::unitSelectedID);
  c.Message("OnOpen", &UnitPanelController::OnOpen);
}

bool UnitPanelController::CanUpgradeRange(std::string_view unitID) {
  // The ids are compared as exact text: "02" is refused, while "2" or an unknown id passes, so
  // whether the kind exists has to be checked separately, as CanBuy does.
  return unitID != "02" && unitID != "06" && unitID != "08";
}

void UnitPanelController::AssignObject() {
  if (isAssign) return;
  isAssign = true;
  Entity& self = GetEntity();
  unitPanel = &self;

  Entity& preview = Require(self, "UnitPreviewPanel", kTemplateFile);
  unitPreview.unitPreviewPanel = &preview;
  unitPreview.unitShowPanel = &Require(preview, "UnitShow", kTemplateFile);
  unitPreview.unitNameLabel = &RequireIn<Label>(preview, "UnitNameLabel", kTemplateFile);
  unitPreview.unitPriceLabel = &RequireIn<Label>(preview, "UnitPriceLabel", kTemplateFile);
  unitPreview.unitTimeCountdownLabel = &RequireIn<Label>(preview, "UnitTimeCountdownLabel", kTemplateFile);
  unitPreview.unitAmmoLabel = &RequireIn<Label>(preview, "UnitAmmoLabel", kTemplateFile);
  unitPreview.unitNumberOfShootToUpgradeLabel = &RequireIn<Label>(preview, "NumberOfShootToUpgradeLabel", kTemplateFile);

  unitSelectPanel = &RequireIn<Grid>(Require(self, "UnitSelect", kTemplateFile), "Units", kTemplateFile);
  pf_unitSelectButton = Master::GetTemplateByPath(kUnitSelectButtonPath);
  // Throwing here lets SetListUnit dereference this pointer without a test of its own.
  if (!pf_unitSelectButton)
    throw DataError(std::string("Templates/") + kUnitSelectButtonPath, 0, "", "the unit list button template is missing");

  Entity& statsPanel = Require(self, "UpgradeStats", kTemplateFile);
  upgradeStats.upgradeStatsPanel = &statsPanel;
  Grid& statsGrid = RequireIn<Grid>(statsPanel, "Stats", kTemplateFile);
  // Stored before the loop below because MakeStatsItem attaches each new row to this grid through
  // the handle.
  upgradeStats.upgradeStatsDetailPanel = &statsGrid;
  upgradeStats.listUpgradeStatsDetail.clear();
  for (const std::string& stat : StatOrder()) upgradeStats.listUpgradeStatsDetail[stat] = MakeStatsItem(stat);
  statsGrid.Reposition();
}

UnitPanelController::UpgradeStatsItemDetail UnitPanelController::MakeStatsItem(const std::string& stat) {
  const std::string file = std::string("Templates/") + kStatsUpgradeItemPath;
  const Template* t = Master::GetTemplateByPath(kStatsUpgradeItemPath);
  if (!t) throw DataError(file, 0, "", "the stat row template is missing");
  Entity* made = InstantiateAsChild(upgradeStats.upgradeStatsDetailPanel->GetEntity(), *t);
  if (!made) throw DataError(file, 0, "", "the stat row template builds nothing");
  // The name is data, not just a label in the tree: UpgradeButton_OnClick and
  // UpgradeRefused_OnClick read it back as the stat in question, so it has to stay equal to the
  // row's key in the map.
  made->SetName(stat);

  UpgradeStatsItemDetail item;
  item.item = made;
  item.icon = &RequireIn<PictureWidget>(*made, "IconStats", file);
  item.title = &RequireIn<Label>(*made, "TitleLabel", file);
  item.statsValueLabel = &RequireIn<Label>(*made, "StatsValueLabel", file);
  item.starRequire = &RequireIn<Label>(*made, "StarRequireValueLabel", file);
  item.upgradeButtonPanel = &RequireIn<Panel>(*made, "UpgradeButton", file);
  item.alertLabel = &RequireIn<Label>(*made, "AlertLabel", file);
  Entity& progress = Require(*made, "UpgradeProgress", file);
  item.upgradeProgress = &progress;
  item.listUpgradeProgressTexture = PanelParts::ProgressIcons(progress, file);

  item.icon->SetSprite("Textures/UI/UnitStats/" + stat);
  item.title->SetText(TrOr("stat." + stat, stat));
  item.alertLabel->GetEntity().SetActive(false);
  return item;
}

void UnitPanelController::OnOpen() {
  AssignObject();
  if (!isSetListUnit) {
    SetListUnit();
    // Set only once the list is complete: if SetListUnit throws, the flag stays false and the next
    // opening builds the list again, after destroying the buttons the broken attempt left.
    isSetListUnit = true;
  }
  SetInfo();
}

void UnitPanelController::SetListUnit() {
  listUnitSelectButton.clear();
  Grid* grid = unitSelectPanel.Get();
  assert(grid && "looked up when the panel was made");
  Entity& gridEntity = grid->GetEntity();
  World& world = GetWorld();
  for (const auto& child : gridEntity.Children()) {
    if (!child->IsDestroyed()) world.Destroy(*child);
  }

  const std::string file = std::string("Templates/") + kUnitSelectButtonPath;
  const UnitDataController* units = Master::UnitData.Get();
  if (units) {
    for (const UnitDataController::UnitData& unit : units->listUnitData) {
      Entity* button = InstantiateAsChild(gridEntity, *pf_unitSelectButton);
      if (!button) throw DataError(file, 0, "", "the unit list button template builds nothing");
      PictureWidget& icon = RequireIn<PictureWidget>(*button, "Icon", file);
      Label& unlockLabel = RequireIn<Label>(*button, "UnlockAtLevelValue", file);
      Entity& lockIcon = Require(*button, "LockIcon", file);
      Entity* unlockGroup = unlockLabel.GetEntity().Parent();
      // Neither the lock badge nor the unlock level shows: the locked picture says it all.
      Show(unlockGroup, false);
      lockIcon.SetActive(false);
      if (!IsUnlocked(unit.UnlockAtLevel)) {
        icon.SetSprite(kLockedIcon);
        icon.SetColor(kLockedTint);
        unlockLabel.SetText(std::to_string(unit.UnlockAtLevel));
        // The name encodes id and state for later presses: "Unit_03_Lock" splits into "Unit", "03"
        // and "Lock". UnitSelect_OnClick accepts a press by the third part. A locked button is
        // also left out of listUnitSelectButton, so it is neither preselected nor recoloured.
        button->SetName("Unit_" + unit.UnitID + "_Lock");
      } else {
        icon.SetSprite("Textures/Characters/Units/Unit_" + unit.UnitID + "/Icon_Upgrade");
        button->SetName("Unit_" + unit.UnitID + "_Unlocked");
        listUnitSelectButton.emplace_back(button);
      }
    }
  }
  grid->Reposition();
  if (!listUnitSelectButton.empty()) {
    unitSelectedID = PanelParts::NamePart(listUnitSelectButton.front()->Name(), 1);
  } else {
    unitSelectedID.clear();  // nothing can be selected: the preview and the stats stay empty
  }
  SetColorUnitSelectButton();
}

void UnitPanelController::SetColorUnitSelectButton() {
  for (const auto& handle : listUnitSelectButton) {
    Entity* button = handle.Get();
    if (!button) continue;
    const bool selected = PanelParts::NamePart(button->Name(), 1) == unitSelectedID;
    // The background of the pressable part carries the tint.
    const auto* pressable = button->GetComponentInChildren<UnitSelectButtonController>(true);
    if (Widget* look = pressable ? pressable->GetEntity().GetComponent<Widget>() : nullptr)
      look->SetColor(selected ? Color{1, 1, 1, 1} : kUnselectedTint);
  }
}

void UnitPanelController::SetInfo() {
  // SetUnitPreview loads unitData, which the stats then read; in the other order the rows would
  // show the unit selected before.
  SetUnitPreview();
  SetStatsAndUpgradeInfo();
}

void UnitPanelController::SetUnitPreview() {
  World& world = GetWorld();
  if (Entity* old = unitShow.Get()) world.Destroy(*old);
  unitShow = nullptr;

  const UnitDataController* units = Master::UnitData.Get();
  unitData = units ? units->GetUnitDataWithUpgradeByID(unitSelectedID) : std::nullopt;
  // When the store has no unit for the id, the preview is hidden here, and SetStatsAndUpgradeInfo
  // hides the stats by the same test.
  if (Entity* preview = unitPreview.unitPreviewPanel.Get()) preview->SetActive(unitData.has_value());
  if (!unitData) return;

  const Template* figure = Master::GetUnitTemplateByID(unitSelectedID);
  if (!figure)
    throw DataError("Templates/Characters/Units/Unit_" + unitSelectedID, 0, "", "the unit's battle template is missing");
  Entity* show = unitPreview.unitShowPanel.Get();
  assert(show && "looked up when the panel was made");
  // Every part of the figure takes the preview's layer, so the screen's camera draws it.
  unitShow = InstantiateAsChild(*show, *figure);

  const UnitDataController::UnitData& unit = *unitData;
  SetText(unitPreview.unitNameLabel, TrOr("unit." + unit.UnitID + ".name", unit.UnitName));
  SetText(unitPreview.unitPriceLabel, std::to_string(unit.Price));
  SetText(unitPreview.unitTimeCountdownLabel, PanelParts::FloatText(unit.TimeCountdownSelect));
  // A count of -1 stands for no magazine and shows a text; other counts, such as 30, show as the
  // number.
  SetText(unitPreview.unitAmmoLabel,
          unit.NumberOfAmmoToReload == -1 ? Tr("units.noMagazine") : std::to_string(unit.NumberOfAmmoToReload));
  SetText(unitPreview.unitNumberOfShootToUpgradeLabel, std::to_string(unit.NumberOfShootToUpgrade));
}

void UnitPanelController::SetStatsAndUpgradeInfo() {
  if (Entity* stats = upgradeStats.upgradeStatsPanel.Get()) stats->SetActive(unitData.has_value());
  if (!unitData) return;
  const UnitDataController* units = Master::UnitData.Get();
  assert(units && "a unit is selected only while the unit store runs");

  auto& rows = upgradeStats.listUpgradeStatsDetail;
  // A kind without range upgrades leaves this row with its alert on and its progress hidden. The
  // row is put back to normal first, since the loop below touches neither, and the next selected
  // kind would inherit that state.
  const auto range = rows.find(UnitDataController::UnitUpgradeType::Range);
  if (range != rows.end()) {
    UpgradeStatsItemDetail& item = range->second;
    if (Label* alert = item.alertLabel.Get()) alert->GetEntity().SetActive(false);
    Show(item.upgradeProgress.Get(), true);
    if (Panel* button = item.upgradeButtonPanel.Get()) PanelParts::SetButtonEnabled(*button, true);
  }

  for (const std::string& stat : StatOrder()) {
    const auto row = rows.find(stat);
    if (row == rows.end()) continue;
    UpgradeStatsItemDetail& item = row->second;
    const int count = units->GetCurrentUpgradedStats(unitSelectedID, stat);
    const int price = units->GetStarRequireUpgrade(unitSelectedID, stat);
    SetText(item.statsValueLabel, PanelParts::FloatText(StatValue(*unitData, stat)));
    if (Entity* refused = Master::GetChildByName(item.item.Get(), "RefusedLabel")) refused->SetActive(false);
    // With 9 steps bought the row still shows the price of the tenth; at 10 the price gives way to
    // the "units.max" text.
    SetText(item.starRequire, count < kMaxUpgrade ? std::to_string(price) : Tr("units.max"));
    SetUpgradeButton(price, item, count);
    PanelParts::SetUpgradeProgress(item.listUpgradeProgressTexture, count);
  }

  // Has to follow the loop, which may have enabled the range button because the stars suffice.
  // Here it is switched off again, the alert replaces the progress icons, and the price reads 0.
  // The stat value written by the loop stays, because the unit still has a range.
  if (!CanUpgradeRange(unitSelectedID) && range != rows.end()) {
    UpgradeStatsItemDetail& item = range->second;
    if (Label* alert = item.alertLabel.Get()) {
      alert->SetText(Tr(kCannotUpgradeText));
      alert->GetEntity().SetActive(true);
    }
    Show(item.upgradeProgress.Get(), false);
    if (Panel* button = item.upgradeButtonPanel.Get()) PanelParts::SetButtonEnabled(*button, false);
    SetText(item.starRequire, "0");
  }
}

bool UnitPanelController::SetUpgradeButton(int requireStar, UpgradeStatsItemDetail& panel, int currentUpgradeProgress) {
  const bool enabled = CanBuyStep(requireStar, currentUpgradeProgress);
  if (Panel* button = panel.upgradeButtonPanel.Get()) PanelParts::SetButtonEnabled(*button, enabled);
  return enabled;
}

void UnitPanelController::UnitSelect_OnClick(Entity* button) {
  const Entity* root = button ? button->Parent() : nullptr;
  // A press on "Unit_03_Lock" leaves the selection as it is; on "Unit_03_Unlocked" the third part
  // matches and "03" is selected. The figure is rebuilt even when that kind was already selected.
  if (root && PanelParts::NamePart(root->Name(), 2) == "Unlocked") {
    unitSelectedID = PanelParts::NamePart(root->Name(), 1);
    SetInfo();
  }
  SetColorUnitSelectButton();
}

void UnitPanelController::UpgradeButton_OnClick(Entity* button) {
  // Called on each press, ahead of the checks and the purchase, so it does not depend on a step
  // being bought.
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::UpgradeStatsOfUnit);
  const Entity* item = button && button->Parent() && button->Parent()->Parent() ? button->Parent()->Parent()->Parent()
                                                                                 : nullptr;
  UnitDataController* units = Master::UnitData.Get();
  if (!item || !units || !unitData) return;
  // The button shows the purse of the last refresh; the purchase is tested again against the stars
  // held now, so a step the player can no longer pay is never bought.
  if (BuyStep(unitSelectedID, item->Name())) unitData = units->GetUnitDataWithUpgradeByID(unitSelectedID);
  // Only the rows are redone. They share the stars just spent, so other buttons may have to dim.
  // The figure is left standing, where SetInfo would destroy it and build it anew.
  SetStatsAndUpgradeInfo();
}

bool UnitPanelController::CanBuy(std::string_view unitID, std::string_view stat) {
  const UnitDataController* units = Master::UnitData.Get();
  const UnitDataController::UnitData* unit = units ? units->GetUnitDataByID(unitID) : nullptr;
  // The tests run left to right: a non-null `unit` also proves that `units` is there, and an
  // unknown kind is refused before a price is asked for. The range rule is repeated here because
  // this static check does not depend on what the row's button shows.
  return unit && IsUnlocked(unit->UnlockAtLevel) &&
         CanBuyStep(units->GetStarRequireUpgrade(unitID, stat), units->GetCurrentUpgradedStats(unitID, stat)) &&
         (stat != UnitDataController::UnitUpgradeType::Range || CanUpgradeRange(unitID));
}

bool UnitPanelController::BuyStep(std::string_view unitID, std::string_view stat) {
  UnitDataController* units = Master::UnitData.Get();
  // CanBuy runs directly before the payment, so the price and stars it compares are the current
  // ones. Nothing is redrawn here; UpgradeButton_OnClick refreshes the rows after the call.
  if (!units || !CanBuy(unitID, stat)) return false;
  UpgradeShop::BuyUnitUpgrade(*units, unitID, stat);
  return true;
}

void UnitPanelController::UpgradeRefused_OnClick(Entity* area) {
  Entity* item = area && area->Parent() && area->Parent()->Parent() ? area->Parent()->Parent()->Parent() : nullptr;
  UnitDataController* units = Master::UnitData.Get();
  if (!item || !units || !unitData) return;
  const std::string& stat = item->Name();
  if (stat == UnitDataController::UnitUpgradeType::Range && !CanUpgradeRange(unitSelectedID)) return;
  Entity* label = Master::GetChildByName(item, "RefusedLabel");
  if (!label) return;
  Master::PlaySoundButtonClick();
  // Being full decides the text, so a stat at 10 steps is reported as fully upgraded even when the
  // stars are short too.
  const bool full = units->GetCurrentUpgradedStats(unitSelectedID, stat) >= kMaxUpgrade;
  PanelParts::ShowForAWhile(*label, Tr(full ? kFullyUpgradedText : kTooFewStarsText), kRefusedTextTime);
}

}  // namespace lh
