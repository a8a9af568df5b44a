#pragma once
// The achievements of the menu (panel 4, beside the library): one row per feat of the achievement
// table, in table order, each with its name, what it asks, a medal once earned (a lock before) and
// its progress bar. The rows are built again on every opening, so a feat earned in the last battle
// shows at once.
//
// Template (resources/Templates/UI/Panels/Achievements.xml): this component on the panel's root and
// the grid "ListAchievements". The rows come from "UI/AchievementItem" and are named
// "Achievement_" + id.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Grid;
class Template;

class AchievementPanelController : public Component {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Panels/Achievements";
  static constexpr const char* kRowPath = "UI/AchievementItem";
  static constexpr const char* kEarnedIcon = "Textures/UI/Icons/medal";
  static constexpr const char* kLockedIcon = "Textures/UI/Icons/lock";

  Handle<Grid> achievementGrid;
  const Template* pf_achievementItem = nullptr;

  static void Describe(ClassInfo<AchievementPanelController>& c);
  void Awake() override;

  /// The menu opened the panel: the rows are made again.
  void OnOpen();
  /// Destroys the grid's rows and makes one per feat.
  void SetListAchievement();
};

}  // namespace lh
