#pragma once
// The quest panel of the menu (panel 3): one row per quest of the quest data, in data order, each
// showing its icon, name, progress and reward. The menu sends "OnOpen" when it opens the panel; the
// list is rebuilt then and after every claim, from freshly loaded quest values.
//
// Template (resources/Templates/UI/Panels/Quests.xml): a Panel and this component; "ListQuests"
// (the Grid the rows go into). Rows are the template "UI/QuestItem" (QuestItemController).

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Grid;
class Template;

class QuestPanelController : public Component {
 public:
  static constexpr const char* kQuestItemTemplate = "UI/QuestItem";
  /// Index of this panel in the menu's panel list.
  static constexpr int kMenuPanelIndex = 3;

  /// The grid of the child "ListQuests".
  Handle<Grid> questGrid;
  /// The row template "UI/QuestItem".
  const Template* pf_questItem = nullptr;

  static void Describe(ClassInfo<QuestPanelController>& c);
  void Awake() override;

  /// The menu opened the panel: rebuilds the list.
  void OnOpen() { SetListQuest(); }
  /// Reloads the quests and builds one row per quest, in data order.
  void SetListQuest();
  /// Removes every row at once: the grid lays out none of them afterwards.
  void ClearQuestObject();

  /// The quest panel of the menu (panel 3), or the nearest one above `from` when the panel is not
  /// one of the menu's; null when there is none.
  static QuestPanelController* Find(const Entity& from);
};

}  // namespace lh
