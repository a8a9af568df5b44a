#pragma once
// The quests: endless goals (kill enemies, reach a level, use a skill, ...) from Data/Quests/QuestData,
// each with a progress counter that never resets, a requirement and a reward in stars and gems that
// grow with every claimed step. Progress and steps are kept in the protected preferences.

#include <string>
#include <string_view>
#include <vector>

#include "data/XmlTable.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class QuestDataController : public Component {
 public:
  /// The requirement at step 0 and its growth.
  struct RequireValue {
    int Value = 0;
    float PercentIncreasePerStep = 0;  ///< percent
    static void Describe(XmlSchema<RequireValue>& s);
    bool operator==(const RequireValue&) const = default;
  };

  /// The reward at step 0 and its growth, for both currencies.
  struct Reward {
    int Star = 0;
    int Gem = 0;
    float PercentIncreasePerStep = 0;  ///< percent
    static void Describe(XmlSchema<Reward>& s);
    bool operator==(const Reward&) const = default;
  };

  struct QuestData {
    std::string QuestID;  ///< two digits; suffix of its stored keys and of its icon
    std::string QuestName;
    QuestDataController::RequireValue RequireValue;
    QuestDataController::Reward Reward;
    int CurrentProgressValue = 0;  ///< from the preferences on load
    int CurrentStep = 0;           ///< from the preferences on load
    static void Describe(XmlSchema<QuestData>& s);
    bool operator==(const QuestData&) const = default;
  };

  struct QuestDataCollection {
    static constexpr std::string_view kResourcePath = "Data/Quests/QuestData";
    static constexpr std::string_view kRoot = "QuestDataCollection";
    std::vector<QuestData> ListQuestData;  ///< in display order
    static void Describe(XmlSchema<QuestDataCollection>& s);
    /// Ids of two digits given once, a requirement of at least 1, no negative reward or growth.
    static void Check(const QuestDataCollection& table, const XmlLines& lines, const std::string& file,
                      std::vector<DataError>& problems);
    bool operator==(const QuestDataCollection&) const = default;
  };

  QuestDataCollection questDataCollection;
  /// The collection's own list, in display order.
  std::vector<QuestData>& listQuestData = questDataCollection.ListQuestData;

  static void Describe(ClassInfo<QuestDataController>& c);
  void Awake() override;
  void Start() override;

  /// Reads the table again and applies the stored progress and steps; growth never compounds twice.
  void LoadQuestData();
  /// The first quest with this id, or null.
  const QuestData* GetQuestDataByID(std::string_view id) const;
  int GetCurrentProgressValue(std::string_view questID) const;
  int GetCurrentStep(std::string_view questID) const;
  /// Adds max(value, 1) to the progress and saves. Unless `isAllowLargerThanRequireValue`, nothing
  /// is added once the progress reaches the current requirement.
  void IncreaseProgressValue(std::string_view questID, int value, bool isAllowLargerThanRequireValue);
  void SetProgressValue(std::string_view questID, int value);
  void IncreaseStep(std::string_view questID);
  void SetStep(std::string_view questID, int value);
  /// Reloads, then true when some quest's progress reaches its requirement.
  bool isHaveQuestComplete();

  /// Authoring: writes `collection` over the quest table of the resource store.
  void Save(const QuestDataCollection& collection) const;
};

}  // namespace lh
