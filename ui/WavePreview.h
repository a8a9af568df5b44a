#pragma once
// The wave preview of the battle HUD: when a wave begins (its first sequence is on its way), a
// strip shows for a few seconds which enemy kinds the wave brings, each as its library picture with
// its count, under "Wave n/m", so the player can prepare. It sits in the field's upper right, right
// of the furthest build position and clear of the card bar, and takes no touches: what is under it
// stays playable.
//
// Template (in resources/Scenes/Play.xml, under the HUD): this component on "WavePreview", with the
// children "Frame" (its picture, whose size sets the strip's rectangle), "Title" (a label) and
// "Kinds" (the grid the kind slots go into, from "UI/WavePreviewKind": a picture "Picture" and a
// label "Count"). Runs on game time, so it stands still while the game is paused.

#include <string>
#include <utility>
#include <vector>

#include "data/LevelDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;
class Grid;
class Label;
class Template;

class WavePreview : public Component {
 public:
  static constexpr const char* kKindTemplate = "UI/WavePreviewKind";
  /// The library picture of an enemy kind: this, the id, then kPictureSuffix.
  static constexpr const char* kPicturePrefix = "Textures/Characters/Enemies/Enemy_";
  static constexpr const char* kPictureSuffix = "/Card";

  /// Seconds of game time the preview stays.
  float showSeconds = 3.0f;

  /// Enemy kind and how many of it, in the order the wave first sends them.
  using KindCounts = std::vector<std::pair<std::string, int>>;

  static void Describe(ClassInfo<WavePreview>& c);
  void Awake() override;
  void Update() override;

  /// The kinds a wave brings and their counts, in the order they first come.
  static KindCounts KindsOf(const LevelDataController::Waves& wave);
  /// True while the preview shows.
  bool Showing() const;
  /// The wave shown last (0-based), -1 before the first.
  int ShownWave() const { return shownWave_; }
  /// What the preview shows now (empty while hidden).
  const KindCounts& Shown() const { return shown_; }
  /// The strip's rectangle in world units (its frame's picture).
  Rect WorldRect() const;

 private:
  void Show(int waveIndex, int totalWaves, const LevelDataController::Waves& wave);
  void Hide();

  Handle<Entity> frame_;
  Handle<Label> title_;
  Handle<Grid> kinds_;
  const Template* kindTemplate_ = nullptr;
  int shownWave_ = -1;
  float shownFor_ = 0;  ///< game seconds since it appeared
  KindCounts shown_;
};

}  // namespace lh
