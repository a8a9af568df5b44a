/*
 * Joins the quest table with the player's stored progress. The table gives step-0 values, the
 * preferences give a counter and a step per quest id, and LoadQuestData combines them into
 * listQuestData. The setters write to the preferences only, so the list in memory shows a change
 * after the next load. Completion is then a comparison of the counter with the grown requirement.
 */
#include "data/QuestDataController.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/Saturate.h"
#include "data/StoredInt.h"
#include "data/TableFile.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace lh {
namespace {

// The id is the only thing that tells one quest's keys from another's, so renaming an id in the
// table leaves its stored progress and step behind.
std::string ProgressKey(std::string_view questID) { return "CurrentProgressValueQuest_" + std::string(questID); }
std::string StepKey(std::string_view questID) { return "CurrentStepQuest_" + std::string(questID); }

bool IsTwoDigitId(const std::string& id) {
  return id.size() == 2 && id[0] >= '0' && id[0] <= '9' && id[1] >= '0' && id[1] <= '9';
}

/// The step-0 value grown `step` times, its whole part.
int Grown(int value, int step, float percent) {
  // The fraction is cut off, not rounded: a grown value of 14.4 becomes 14. Growth past the int
  // range stays at its edge.
  return TruncateToInt(Master::IncreaseValues(static_cast<float>(value), step, percent));
}

}  // namespace

void QuestDataController::RequireValue::Describe(XmlSchema<RequireValue>& s) {
  s.Field("Value", &RequireValue::Value);
  s.Field("PercentIncreasePerStep", &RequireValue::PercentIncreasePerStep);
}

void QuestDataController::Reward::Describe(XmlSchema<Reward>& s) {
  s.Field("Star", &Reward::Star);
  s.Field("Gem", &Reward::Gem);
  s.Field("PercentIncreasePerStep", &Reward::PercentIncreasePerStep);
}

void QuestDataController::QuestData::Describe(XmlSchema<QuestData>& s) {
  s.Field("QuestID", &QuestData::QuestID);
  s.Field("QuestName", &QuestData::QuestName);
  s.Field("RequireValue", &QuestData::RequireValue);
  s.Field("Reward", &QuestData::Reward);
  // Both are replaced by the stored values on load.
  s.Field("CurrentProgressValue", &QuestData::CurrentProgressValue).Optional();
  s.Field("CurrentStep", &QuestData::CurrentStep).Optional();
}

void QuestDataController::QuestDataCollection::Describe(XmlSchema<QuestDataCollection>& s) {
  s.List("Quests", "Quest", &QuestDataCollection::ListQuestData);
}

void QuestDataController::QuestDataCollection::Check(const QuestDataCollection& table, const XmlLines& lines,
                                                     const std::string& file, std::vector<DataError>& problems) {
  std::set<std::string> ids;
  for (const QuestData& q : table.ListQuestData) {
    const std::string name = "quest '" + q.QuestID + "'";
    // Takes the address of the record that holds the field, which for a nested field is
    // RequireValue or Reward and not the quest, so that the line can be looked up.
    auto problem = [&](const void* record, const char* field, const std::string& text) {
      problems.emplace_back(file, lines.Of(record, field), field, name + ": " + text);
    };
    if (!IsTwoDigitId(q.QuestID)) problem(&q, "QuestID", "an id is two digits, as \"01\"");
    // The set refuses an id it already has, so the later quest is reported and the first one
    // stands. Two quests with one id would share their stored counter and step.
    if (!ids.insert(q.QuestID).second) problem(&q, "QuestID", "the id is given to an earlier quest already");
    // With a requirement of 0 a quest would be complete at progress 0.
    if (q.RequireValue.Value < 1) problem(&q.RequireValue, "Value", "a requirement is at least 1");
    if (q.RequireValue.PercentIncreasePerStep < 0)
      problem(&q.RequireValue, "PercentIncreasePerStep", "must not be negative");
    if (q.Reward.Star < 0) problem(&q.Reward, "Star", "must not be negative");
    if (q.Reward.Gem < 0) problem(&q.Reward, "Gem", "must not be negative");
    if (q.Reward.PercentIncreasePerStep < 0) problem(&q.Reward, "PercentIncreasePerStep", "must not be negative");
  }
}

void QuestDataController::Describe(ClassInfo<QuestDataController>&) {}

void QuestDataController::Awake() {
  // The first controller keeps the global slot; a later one leaves it alone but still loads its
  // own list.
  if (!Master::QuestData) Master::QuestData = this;
  LoadQuestData();
}

void QuestDataController::Start() {
  const LevelDataController* levels = Master::LevelData.Get();
  // Quest "06" is not counted up by events: its counter is overwritten here with the current star
  // total, or with 0 when there is no level controller. The list loaded in Awake keeps the earlier
  // value until it is loaded again.
  SetProgressValue("06", levels ? levels->GetTotalStarAtLevelsGot() : 0);
}

void QuestDataController::LoadQuestData() {
  // Starting from the file's step-0 values is what keeps growth from being applied to values
  // already grown. Replacing the list also invalidates pointers handed out by GetQuestDataByID.
  questDataCollection = LoadTable<QuestDataCollection>(GetWorld().GetResources());
  for (QuestData& q : listQuestData) {
    const int step = GetCurrentStep(q.QuestID);
    q.RequireValue.Value = Grown(q.RequireValue.Value, step, q.RequireValue.PercentIncreasePerStep);
    q.Reward.Star = Grown(q.Reward.Star, step, q.Reward.PercentIncreasePerStep);
    q.Reward.Gem = Grown(q.Reward.Gem, step, q.Reward.PercentIncreasePerStep);
    q.CurrentStep = step;
    q.CurrentProgressValue = GetCurrentProgressValue(q.QuestID);
  }
}

const QuestDataController::QuestData* QuestDataController::GetQuestDataByID(std::string_view id) const {
  for (const QuestData& q : listQuestData) {
    if (q.QuestID == id) return &q;
  }
  return nullptr;
}

int QuestDataController::GetCurrentProgressValue(std::string_view questID) const {
  return ReadStoredInt(GamePrefs(GetWorld()).Protected(), ProgressKey(questID), 0);
}

int QuestDataController::GetCurrentStep(std::string_view questID) const {
  return ReadStoredInt(GamePrefs(GetWorld()).Protected(), StepKey(questID), 0, kMaxStoredLevel);
}

void QuestDataController::IncreaseProgressValue(std::string_view questID, int value,
                                                bool isAllowLargerThanRequireValue) {
  const int progress = GetCurrentProgressValue(questID);
  if (!isAllowLargerThanRequireValue) {
    const QuestData* quest = GetQuestDataByID(questID);
    // The counter is fresh from the preferences, the requirement is the one of the last load. The
    // last addition may overshoot: with a requirement of 10, progress 9 and value 5 store 14, and
    // the next call adds nothing. An id that is not in the table has no limit.
    if (quest && progress >= quest->RequireValue.Value) return;
  }
  SetProgressValue(questID, SaturatingAdd(progress, std::max(value, 1)));
}

void QuestDataController::SetProgressValue(std::string_view questID, int value) {
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetInt(ProgressKey(questID), value);
  prefs.Save();
}

void QuestDataController::IncreaseStep(std::string_view questID) {
  // Progress is left as it is, and the larger requirement and reward appear in the list after the
  // next LoadQuestData.
  SetStep(questID, SaturatingAdd(GetCurrentStep(questID), 1));
}

void QuestDataController::SetStep(std::string_view questID, int value) {
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetInt(StepKey(questID), value);
  prefs.Save();
}

bool QuestDataController::isHaveQuestComplete() {
  // Needed because progress and steps set since the last load are only in the preferences.
  LoadQuestData();
  return std::any_of(listQuestData.begin(), listQuestData.end(), [](const QuestData& q) {
    return q.CurrentProgressValue >= q.RequireValue.Value;
  });
}

void QuestDataController::Save(const QuestDataCollection& collection) const {
  // The collection should hold step-0 values. After a load questDataCollection holds grown ones,
  // and writing those back would make the next load grow them again.
  SaveTable(collection, GetWorld().GetResources().FileOf(QuestDataCollection::kResourcePath, ".xml"));
}

}  // namespace lh
