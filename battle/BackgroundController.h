#pragma once
// Shows the battle background of the current level's stage: stage 1 below level 16, stage 2 from
// 16 below 30, stage 3 from 30 on, the picture "Textures/Background/bg_stage_" + stage. Published in
// the registry's Background slot when created.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Camera;
class Entity;
class TextureWidget;

class BackgroundController : public Component {
 public:
  static constexpr const char* kBackgroundPath = "Textures/Background/bg_stage_";

  /// The scene entity "Background Root".
  Handle<Entity> backgroudRoot;
  /// The camera of its child "Camera" (the camera shake can move it).
  Handle<Camera> camera;
  /// The picture of its child "BG".
  Handle<TextureWidget> backgroundTexture;

  static void Describe(ClassInfo<BackgroundController>& c);
  void Awake() override;
  void Start() override;

  /// The stage (1, 2 or 3) whose background `level` shows.
  static int StageOfLevel(int level);
};

}  // namespace lh
