#pragma once
// The enemy library of the menu (panel 5): one card per enemy kind of the enemy table, in table
// order, and a closing placeholder card. A kind the player has met in battle shows its card picture
// and opens the enemy information dialog when tapped; a kind not yet met shows its locked picture
// and takes no taps. The cards are built again on every opening, so a kind met in the last battle
// shows unlocked at once.
//
// Template (resources/Templates/UI/Panels/Library.xml): this component on the panel's root and the
// grid "ListZombies". The cards come from "UI/ZombieCard" and are named "EnemyCard_" + id.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Grid;
class Template;

class LibraryPanelController : public Component {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Panels/Library";
  static constexpr const char* kCardPath = "UI/ZombieCard";
  /// The placeholder card that closes the list; it never opens.
  static constexpr const char* kPlaceholderName = "EnemyCard_10";
  static constexpr const char* kPlaceholderPicture = "Textures/Characters/Enemies/Card_Lock_10";
  /// Seconds the information dialog takes to slide in.
  static constexpr float kDialogDuration = 0.4f;

  Handle<Grid> enemyCardGrid;
  const Template* pf_enemyCard = nullptr;

  static void Describe(ClassInfo<LibraryPanelController>& c);
  void Awake() override;

  /// The menu opened the panel: the cards are made again.
  void OnOpen();
  /// Destroys the grid's cards and makes one per enemy kind, then the placeholder.
  void SetListEnemyCard();
  /// A card was tapped (`card` is the card's tap part, whose parent is named "EnemyCard_" + id):
  /// opens the information dialog for that kind.
  void Card_OnClick(Entity* card);

 private:
  /// A new card named `name` showing `picture`, tappable when `tappable`.
  Entity& MakeCard(const std::string& name, const std::string& picture, bool tappable);
};

}  // namespace lh
