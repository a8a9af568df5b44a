/*
 * Watches the level's wave index and, when it changes to a valid wave, fills a strip with one slot
 * for each enemy kind and its count. Awake resolves the parts and starts hidden; Update then
 * drives everything, either showing a new wave or ageing the current one until it hides. Show and
 * Hide switch only the children, so this component's own entity stays active and can notice the
 * next wave. The list of shown kinds is cleared on hiding, which keeps it in step with the screen.
 */
#include "ui/WavePreview.h"

#include <algorithm>

#include "battle/LevelController.h"
#include "battle/modes/BattleMode.h"
#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/core/Tr.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Widget.h"
#include "ui/panels/PanelParts.h"

namespace lh {

void WavePreview::Describe(ClassInfo<WavePreview>& c) { c.Field("showSeconds", &WavePreview::showSeconds); }

void WavePreview::Awake() {
  const std::string file = "Scenes/Play";
  Entity& self = GetEntity();
  frame_ = &PanelParts::Require(self, "Frame", file);
  title_ = &PanelParts::RequireIn<Label>(self, "Title", file);
  kinds_ = &PanelParts::RequireIn<Grid>(self, "Kinds", file);
  kindTemplate_ = Master::GetTemplateByPath(kKindTemplate);
  // Checked once here, because Show later dereferences the template without a test.
  if (!kindTemplate_)
    throw DataError(std::string("Templates/") + kKindTemplate, 0, "", "the wave preview's kind template is missing");
  Hide();
}

// Counts with a linear search rather than a map, so the first-seen order survives. Sequences [A,
// B] and [A, C, A] give A 3, B 1, C 1.
WavePreview::KindCounts WavePreview::KindsOf(const LevelDataController::Waves& wave) {
  KindCounts kinds;
  for (const auto& sequence : wave.ListSequences) {
    for (const auto& enemy : sequence.ListEnemyAtSequence) {
      auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == enemy.EnemyID; });
      if (it == kinds.end()) {
        kinds.emplace_back(enemy.EnemyID, 1);
      } else {
        ++it->second;
      }
    }
  }
  return kinds;
}

bool WavePreview::Showing() const {
  const Entity* frame = frame_.Get();
  // Reads the frame's own flag, which Show and Hide switch together with the other children.
  return frame && frame->ActiveSelf();
}

Rect WavePreview::WorldRect() const {
  const Entity* frame = frame_.Get();
  const Widget* picture = frame ? frame->GetComponent<Widget>() : nullptr;
  // A missing frame or picture yields a default rectangle instead of an error.
  return picture ? picture->WorldBounds() : Rect{};
}

void WavePreview::Update() {
  const LevelController* level = Master::Level.Get();
  // The bounds test comes before the list is indexed: with five waves only 0 to 4 are shown, and
  // any other index leaves the present strip to run out.
  if (level && level->currentWaveIndex != shownWave_ && level->currentWaveIndex >= 0 &&
      level->currentWaveIndex < static_cast<int>(level->currentLevelData.ListWaves.size())) {
    // Remembered before showing, so a wave without enemies is not tried again every frame.
    shownWave_ = level->currentWaveIndex;
    Show(shownWave_, level->totalWaves, level->currentLevelData.ListWaves[static_cast<size_t>(shownWave_)]);
    return;
  }
  if (!Showing()) return;
  // The frame that shows the wave returned above and adds no time. With showSeconds at 3 and steps
  // of 0.5, the sixth later frame reaches 3.0 and hides the strip.
  shownFor_ += GetWorld().GetTime().DeltaTime();
  if (shownFor_ >= showSeconds) Hide();
}

void WavePreview::Show(int waveIndex, int totalWaves, const LevelDataController::Waves& wave) {
  shown_ = KindsOf(wave);
  shownFor_ = 0;
  if (shown_.empty()) {
    Hide();  // a wave without enemies has nothing to prepare for
    return;
  }
  Grid* grid = kinds_.Get();
  World& world = GetWorld();
  // Hide leaves the old slots in the grid, so they are removed here before the new wave's slots
  // are added.
  for (const auto& child : grid->GetEntity().Children()) {
    if (!child->IsDestroyed()) world.Destroy(*child);
  }
  const std::string file = std::string("Templates/") + kKindTemplate;
  for (const auto& [enemyID, count] : shown_) {
    Entity* slot = InstantiateAsChild(grid->GetEntity(), *kindTemplate_);
    if (!slot) throw DataError(file, 0, "", "the wave preview's kind template builds nothing");
    slot->SetName("WaveKind_" + enemyID);
    PanelParts::RequireIn<PictureWidget>(*slot, "Picture", file).SetSprite(kPicturePrefix + enemyID + kPictureSuffix);
    PanelParts::RequireIn<Label>(*slot, "Count", file).SetText("x" + std::to_string(count));
  }
  // Laid out once, after all the new slots exist.
  grid->Reposition();
  if (Label* title = title_.Get()) {
    // The endless mode's waves have no last one to count toward.
    const std::string number = std::to_string(waveIndex + 1);
    title->SetText(BattleMode::Current() == BattleMode::Kind::Endless
                       ? Tr("wave.endlessTitle", {number})
                       : Tr("wave.title", {number, std::to_string(totalWaves)}));
  }
  for (const auto& child : GetEntity().Children()) child->SetActive(true);
}

void WavePreview::Hide() {
  shown_.clear();
  for (const auto& child : GetEntity().Children()) child->SetActive(false);
}

}  // namespace lh
