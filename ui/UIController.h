#pragma once
// The base of every screen controller (one per scene). When created it finds the scene's UI root,
// its camera and the five screen positions, makes sure the dialog root exists (it outlives scene
// loads), and publishes itself in Master::UI when that slot is empty. It owns the dialog stack shared
// by all scenes: ShowDialog opens a dialog template by name with a fade and a slide, CloseDialog
// sends it away and destroys it, and Transition plays the door curtain over a scene change. All
// these animations run on real time, so they play while the game is paused.
//
// Dialog depths: the newest dialog keeps the depth of its template (above 48); opening another one
// gives the shown dialogs 48, 47, ... oldest first; closing the top one raises the one below it to
// 100.
//
// Hooks, in slot order, for the screens built on it: OnCreate, OnBegin, OnTick, OnLateTick,
// AssignObject, Transition.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Camera;
class Entity;
class Template;

class UIController : public Component, public TouchView {
 public:
  /// The scene's entity "UI Root".
  Handle<Entity> uiRoot;
  /// The camera of its child "Camera".
  Handle<Camera> camera;
  Camera* TouchCamera() const override { return camera.Get(); }
  /// The curtain template "UI/Transition".
  const Template* pf_transition = nullptr;
  /// The UI root's child "Dialogs" (may be absent).
  Handle<Entity> dialogPanel;
  /// "Pos_Left", "Pos_Top", "Pos_Right", "Pos_Bottom", "Pos_Center", in this order.
  std::array<Handle<Entity>, 5> pos;

  /// The dialog stack, shared by every scene.
  struct Dialog {
    /// The camera of the dialog root (the screen shake can move it).
    static constexpr RegistrySlot<Camera, &GameRegistry::DialogCamera> camera{};
    /// The entity "Dialog Root", kept across scene loads.
    static constexpr RegistrySlot<Entity, &GameRegistry::DialogRoot> root{};
    /// Its child "Blackpanel", darkening what lies behind the dialogs.
    static constexpr RegistrySlot<Entity, &GameRegistry::DialogBlackPanel> blackPanel{};
    /// Its child "BlockTouch", swallowing touches meant for what lies behind the dialogs.
    static constexpr RegistrySlot<Entity, &GameRegistry::DialogBlockTouch> blockTouch{};
    /// The dialogs shown now, oldest first: the running game's list (empty, keeping nothing, when
    /// no game runs).
    static std::vector<Handle<Entity>>& listDialogShowing();

    /// The dialog names; a name is also the template path "UI/Dialogs/" + name.
    struct ListDialogs {
      static constexpr const char* FillEnergyDialog = "FillEnergyDialog";
      static constexpr const char* FreeRewardDialog = "FreeRewardDialog";
      static constexpr const char* GotRewardDialog = "GotRewardDialog";
      static constexpr const char* LevelCompleteDialog = "LevelCompleteDialog";
      static constexpr const char* NewUnitUnlockDialog = "NewUnitUnlockDialog";
      static constexpr const char* NewSkillUnlockDialog = "NewSkillUnlockDialog";
      static constexpr const char* PauseGame = "PauseGame";
      static constexpr const char* RatingDialog = "RatingDialog";
      static constexpr const char* EnemyInfoDialog = "EnemyInfoDialog";
      static constexpr const char* ExitGameDialog = "ExitGameDialog";
    };
  };

  static void Describe(ClassInfo<UIController>& c);
  void Awake() override;
  void Start() override { OnBegin(); }
  void Update() override { OnTick(); }
  void LateUpdate() override;
  void OnDestroy() override;

  virtual void OnCreate() {}
  virtual void OnBegin() {}
  virtual void OnTick() {}
  virtual void OnLateTick() {}
  virtual void AssignObject() {}
  /// The back button (Escape, the phone's back key) went down while this is the current screen
  /// controller. Empty here; the screens decide what back means.
  virtual void OnBack() {}
  /// What this screen shows besides its dialogs, for the tutorials to match their steps against
  /// (the menu: the panel open). Empty here.
  virtual std::string ViewShown() const { return {}; }
  /// The screen the player is on: the scene's name, then "/" and the name of the dialog on top,
  /// or else of ViewShown() when there is one ("Menu/HomePanel", "Play/PauseGame", "FirstMenu").
  std::string ScreenShown() const;
  /// Share of its times the door curtain takes with the player's option "ReducedMotion" on.
  static constexpr float kReducedMotionShare = 0.5f;
  /// Plays the door curtain (in kReducedMotionShare of the times with reduced motion): closing over `time` seconds, `onHalfComplete` (callers load the next
  /// scene there), `delay` seconds closed, opening over `time`, then `onComplete`.
  virtual void Transition(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                          float delay);

  /// Opens the dialog template "UI/Dialogs/" + `dialogName` under the dialog root: it fades in and
  /// slides from pos[`showDialogType`] to the centre over `duration` seconds, then runs its
  /// OnShowComplete and `onComplete`. `onCloseComplete` is handed to the dialog for when it has
  /// closed. `isBlockTouch` and `isHighlight` switch the touch blocker and the dark panel;
  /// `isTouchAnywhereToCloseDialog` has no effect. A name without a dialog template is reported and
  /// shows nothing.
  void ShowDialog(const std::string& dialogName, float duration, const std::vector<std::string>& agruments,
                  std::function<void()> onComplete, std::function<void()> onCloseComplete,
                  DialogController::ShowDialogType showDialogType, bool isBlockTouch,
                  bool isTouchAnywhereToCloseDialog, bool isHighlight);
  /// Fades `dialog` out and slides it to pos[`closeDialogType`] (the top for other values) over
  /// `speed` seconds; then fixes the stack, runs `onComplete` (the dialog still exists and is still
  /// listed), and removes and destroys it. The three flags have no effect.
  void CloseDialog(Entity* dialog, float speed, std::function<void()> onComplete,
                   DialogController::CloseDialogType closeDialogType, bool isBlockTouch,
                   bool isTouchAnywhereToCloseDialog, bool isHighlight);

  /// Depth the oldest shown dialog gets when another one opens; the next ones get one less each.
  static constexpr int kStackedDepth = 48;
  /// Depth of the dialog that becomes the top one when the dialog above it closes.
  static constexpr int kUncoveredDepth = 100;

 private:
  void FindDialogRoot();
 private:
  int backListener_ = -1;
};

}  // namespace lh
