/*
 * Fills and shows a details panel inside the result dialog, and puts the dialog's own parts back
 * when it is left. Awake looks up the labels, the grid and the content and hides the content. Open
 * hides the covered parts while noting which were active, fills the rows and labels from the
 * current battle figures, and then shows the content. Back reverses this from the same notes, so
 * the two must alternate, which isOpen_ enforces.
 */
#include "ui/LevelDebriefView.h"

#include <cmath>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/Tr.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"
#include "ui/LevelCompleteDialog.h"

namespace lh {

namespace {

constexpr const char* kFile = "Templates/UI/Dialogs/LevelCompleteDialog";

// Falls back to a text carrying the raw id when the controller is absent, the id is unknown or the
// data has no name. Otherwise the translation key is built from the id, so "7" asks for
// "unit.7.name", with the data's own name as the fallback.
std::string UnitName(const std::string& id) {
  const UnitDataController* units = Master::UnitData.Get();
  const auto* unit = units ? units->GetUnitDataByID(id) : nullptr;
  if (!unit || unit->UnitName.empty()) return Tr("debrief.unknownUnit", {id});
  return TrOr("unit." + id + ".name", unit->UnitName);
}

std::string SkillName(const std::string& id) {
  const SkillDataController* skills = Master::SkillData.Get();
  const auto* skill = skills ? skills->GetSkillDataByID(id) : nullptr;
  if (!skill || skill->SkillName.empty()) return Tr("debrief.unknownSkill", {id});
  return TrOr("skill." + id + ".name", skill->SkillName);
}

std::string EnemyName(const std::string& id) {
  const EnemyDataController* enemies = Master::EnemyData.Get();
  const auto* enemy = enemies ? enemies->GetEnemyDataByID(id) : nullptr;
  if (!enemy || enemy->EnemyName.empty()) return Tr("debrief.unknownEnemy", {id});
  return TrOr("enemy." + id + ".name", enemy->EnemyName);
}

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void LevelDebriefView::Describe(ClassInfo<LevelDebriefView>& c) {
  c.Message("DetailsButton_OnClick", &LevelDebriefView::Open);
  c.Message("BackButton_OnClick", &LevelDebriefView::Back);
}

void LevelDebriefView::Awake() {
  Entity& self = GetEntity();
  content = Master::GetChildByName(&self, "Content");
  // Content is the one required child, since Open, Back and the last line here use it unchecked.
  // The grid and the labels may be absent; their rows or texts are then skipped.
  if (!content) throw DataError(kFile, 0, "Details", "the details view has no \"Content\"");
  rows = Master::GetChildComponent<Grid>(&self, "Rows");
  // The template counts from 1, so closest[0] is "Closest_1".
  for (size_t i = 0; i < closest.size(); ++i)
    closest[i] = Master::GetChildComponent<Label>(&self, "Closest_" + std::to_string(i + 1));
  coins = Master::GetChildComponent<Label>(&self, "Coins");
  time = Master::GetChildComponent<Label>(&self, "Time");
  content->SetActive(false);
}

// Looks only at the direct parent, so the view must sit immediately under the entity that carries
// the dialog.
LevelCompleteDialog* LevelDebriefView::Dialog() const {
  Entity* parent = GetEntity().Parent();
  return parent ? parent->GetComponent<LevelCompleteDialog>() : nullptr;
}

bool LevelDebriefView::MayClick() const {
  const LevelCompleteDialog* dialog = Dialog();
  return dialog && dialog->isCanClick;
}

void LevelDebriefView::Open() {
  // A second Open would find the covered parts already hidden and note them as inactive, and Back
  // would then leave them hidden. MayClick also guarantees the parent that is used below.
  if (isOpen_ || !MayClick()) return;
  Master::PlaySoundButtonClick();
  isOpen_ = true;
  Entity* dialog = GetEntity().Parent();
  for (size_t i = 0; i < kCoveredParts.size(); ++i) {
    Entity* part = Master::GetChildByName(dialog, kCoveredParts[i]);
    // A missing part is noted as inactive and skipped. The state is read before SetActive(false),
    // which would otherwise overwrite what Back needs.
    coveredWasActive_[i] = part && part->ActiveSelf();
    if (part) part->SetActive(false);
  }
  Fill(BattleDebrief::Current());
  content->SetActive(true);
}

void LevelDebriefView::Back() {
  if (!isOpen_ || !MayClick()) return;
  Master::PlaySoundButtonClick();
  isOpen_ = false;
  content->SetActive(false);
  Entity* dialog = GetEntity().Parent();
  // Restores the noted state instead of switching everything on, so a reward that was hidden
  // before Open stays hidden.
  for (size_t i = 0; i < kCoveredParts.size(); ++i)
    if (Entity* part = Master::GetChildByName(dialog, kCoveredParts[i])) part->SetActive(coveredWasActive_[i]);
}

// Minutes are not split into hours: 125.9 gives 125 whole seconds and "2:05", while 3600 gives
// "60:00". Zero and negative times give "0:00".
std::string LevelDebriefView::TimeText(double seconds) {
  const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  const long rest = whole % 60;
  return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// Halves round away from zero, so 12.5 becomes "13".
std::string LevelDebriefView::DamageText(float damage) {
  return std::to_string(static_cast<long>(std::lround(damage)));
}

// Adds one line to the grid, and an empty string leaves its cell blank. Without a grid nothing is
// added and the template is not even looked up; with a grid, a missing template throws.
void LevelDebriefView::AddRow(const std::string& name, const std::string& placed, const std::string& kills,
                              const std::string& damage) {
  Grid* grid = rows.Get();
  if (!grid) return;
  const Template* rowTemplate = Master::GetTemplateByPath(kRowTemplate);
  if (!rowTemplate) throw DataError(std::string("Templates/") + kRowTemplate, 0, "", "the details row template is missing");
  // Under the dialog's layer, so that the dialog's camera draws it.
  Entity* row = InstantiateAsChild(grid->GetEntity(), *rowTemplate);
  if (!row) return;
  SetText(Master::GetChildComponent<Label>(row, "Name"), name);
  SetText(Master::GetChildComponent<Label>(row, "Placed"), placed);
  SetText(Master::GetChildComponent<Label>(row, "Kills"), kills);
  SetText(Master::GetChildComponent<Label>(row, "Damage"), damage);
}

void LevelDebriefView::Fill(const BattleDebrief::Figures& figures) {
  // Rows from an earlier opening are removed first, or reopening the view would list everything
  // twice.
  if (Grid* grid = rows.Get()) {
    for (const auto& row : grid->GetEntity().Children()) GetWorld().Destroy(*row);
  }
  for (const auto& [id, unit] : figures.units)
    AddRow(UnitName(id), std::to_string(unit.placed), std::to_string(unit.kills), DamageText(unit.damage));
  // Skills have no placements, so that column stays blank.
  for (const auto& [id, skill] : figures.skills)
    AddRow(SkillName(id), "", std::to_string(skill.kills), DamageText(skill.damage));
  if (figures.otherKills > 0) AddRow(Tr("debrief.other"), "", std::to_string(figures.otherKills), "");
  // Stands in for an empty list: with no units, no skills and no other kills, a single row says
  // so.
  if (figures.units.empty() && figures.skills.empty() && figures.otherKills == 0) AddRow(Tr("debrief.noUnits"), "", "", "");
  // Laid out once, after the last row has been added.
  if (Grid* grid = rows.Get()) grid->Reposition();

  for (size_t i = 0; i < closest.size(); ++i) {
    Label* label = closest[i].Get();
    if (!label) continue;
    // The labels are reused between openings, so the colour of an earlier escaped enemy must be
    // reset first.
    label->SetColor(Color{1, 1, 1, 1});
    // Fewer approaches than labels: with none, the first label says so and the others are blank;
    // with one, labels two and three are blank.
    if (i >= figures.closest.size()) {
      label->SetText(i == 0 ? Tr("debrief.noEnemy") : "");
      continue;
    }
    const BattleDebrief::Approach& approach = figures.closest[i];
    const std::string lane = std::to_string(approach.lane);
    if (approach.escaped) {
      label->SetText(Tr("debrief.escaped", {EnemyName(approach.enemyId), lane}));
      label->SetColor(kEscapedColor);
    } else {
      label->SetText(Tr("debrief.distance", {EnemyName(approach.enemyId), lane,
                                             std::to_string(static_cast<long>(std::lround(approach.distance)))}));
    }
  }
  SetText(coins, Tr("debrief.coinCount", {std::to_string(figures.coinsCollected), std::to_string(figures.coinsMissed)}));
  SetText(time, TimeText(figures.battleTime));
}

}  // namespace lh
