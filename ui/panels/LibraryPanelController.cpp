/*
 * Fills the library grid with cards and opens the information dialog for a tapped one. The card's
 * entity name links the two halves: SetListEnemyCard writes the enemy id into it and Card_OnClick
 * reads it back, so a change to the naming has to be made on both sides. Awake must run first,
 * because MakeCard uses the grid and the template without checking them.
 */
#include "ui/panels/LibraryPanelController.h"

#include <string>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/PictureWidget.h"
#include "ui/UIController.h"
#include "ui/panels/PanelParts.h"

namespace lh {

void LibraryPanelController::Describe(ClassInfo<LibraryPanelController>& c) {
  c.Message("OnOpen", &LibraryPanelController::OnOpen);
}

void LibraryPanelController::Awake() {
  enemyCardGrid = &PanelParts::RequireIn<Grid>(GetEntity(), "ListZombies", kTemplateFile);
  pf_enemyCard = Master::GetTemplateByPath(kCardPath);
  if (!pf_enemyCard) throw DataError(std::string("Templates/") + kCardPath, 0, "", "the enemy card template is missing");
}

void LibraryPanelController::OnOpen() { SetListEnemyCard(); }

Entity& LibraryPanelController::MakeCard(const std::string& name, const std::string& picture, bool tappable) {
  const std::string file = std::string("Templates/") + kCardPath;
  Entity* card = InstantiateAsChild(enemyCardGrid->GetEntity(), *pf_enemyCard);
  if (!card) throw DataError(file, 0, "", "the enemy card template builds nothing");
  card->SetName(name);
  PanelParts::RequireOn<PictureWidget>(*card, file, "picture").SetSprite(picture);
  // The collider is what decides whether a card can be tapped; Card_OnClick does not ask again
  // whether the kind is unlocked.
  PanelParts::RequireOn<BoxCollider>(*card, file, "BoxCollider").SetEnabled(tappable);
  return *card;
}

void LibraryPanelController::SetListEnemyCard() {
  Grid* grid = enemyCardGrid.Get();
  if (!grid) return;
  World& world = GetWorld();
  for (const auto& child : grid->GetEntity().Children()) {
    if (!child->IsDestroyed()) world.Destroy(*child);
  }
  if (const EnemyDataController* enemies = Master::EnemyData.Get()) {
    for (const EnemyDataController::EnemyData& enemy : enemies->listEnemyData) {
      const std::string folder = "Textures/Characters/Enemies/Enemy_" + enemy.EnemyID;
      const bool met = enemies->IsEnemyUnlock(enemy.EnemyID);
      // For id "03" a met kind becomes "EnemyCard_03" with the picture ".../Enemy_03/Card" and
      // taps on; an unmet one gets ".../Enemy_03/Card_Lock" and taps off.
      MakeCard("EnemyCard_" + enemy.EnemyID, folder + (met ? "/Card" : "/Card_Lock"), met);
    }
  }
  // Made outside the table check, so the placeholder appears even when there is no enemy data.
  MakeCard(kPlaceholderName, kPlaceholderPicture, false);
  grid->Reposition();
}

void LibraryPanelController::Card_OnClick(Entity* card) {
  const Entity* root = card ? card->Parent() : nullptr;
  if (!root || root->Name().find('_') == std::string::npos) return;  // only cards made here open
  // Part 1 of "EnemyCard_03" is "03". The name is split at each "_", so an id that itself
  // contained one would come back cut short.
  const std::string enemyID = PanelParts::NamePart(root->Name(), 1);
  UIController* ui = Master::UI.Get();
  if (!ui) return;
  // Passes the id alone: a second entry would make the dialog treat itself as opened from a battle
  // and stop the game time.
  ui->ShowDialog(UIController::Dialog::ListDialogs::EnemyInfoDialog, kDialogDuration, {enemyID}, nullptr, nullptr,
                 DialogController::ShowDialogType::FromTop, true, false, true);
}

}  // namespace lh
