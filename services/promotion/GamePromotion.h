#pragma once
// The promotion step of the start scene: hides the splash logo, shows the promotion panel of the
// game named in the remote settings (once per start), starts the ad networks after a successful
// login and leaves for the title screen.

#include <string>
#include <vector>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Label;

class GamePromotion : public Component {
 public:
  static constexpr RegistrySlot<GamePromotion, &GameRegistry::GamePromotionSlot> mee{};

  /// The promotion panel.
  Handle<Entity> GamePromotion_obj;
  /// Entities of the panel; entry 0 carries the picture.
  std::vector<Handle<Entity>> GameInfo;
  /// The promoted game's name.
  Handle<Label> GameName_Txt;
  /// Store link of the promoted game.
  std::string MenuadUrl;
  /// After a successful login the title data may ask for a picture, whose arrival runs the
  /// promotion step; when no download runs this long after the login, the step runs by itself,
  /// real seconds.
  float waitAfterLoginSeconds = 2.0f;
  /// When neither the login nor a download has ended this long after the start, the step runs
  /// without ad networks, real seconds.
  float startTimeoutSeconds = 10.0f;

  static void Describe(ClassInfo<GamePromotion>& c);

  void Awake() override;
  void Start() override;
  /// Runs the promotion step by itself when no flow has after the waits above.
  void Update() override;

  /// The promotion step; runs once per start, later calls do nothing.
  void ShowMenuAd();
  /// The panel's "open" button: on to the title screen, then the store link.
  void OpenUrl();
  /// The panel's "close" button: on to the title screen.
  void CloseMenuad();
  /// Hides the splash logo and loads the title screen (build index 1).
  void CallNextScene();

  /// The promotion step ran in this start.
  bool HasRun() const { return hasRun_; }

 private:
  bool hasRun_ = false;
  bool networksStarted_ = false;
  double startedAt_ = 0;      ///< real seconds
  double loginSeenAt_ = -1;   ///< real seconds at which the login was first seen done; -1 before
};

}  // namespace lh
