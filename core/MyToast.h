#pragma once
// Short status texts at the bottom of the screen. On a phone these are the platform's toasts; on
// this desktop build the game draws them itself as an overlay, one after another, about 2 s each,
// so the status texts of the ads and the login are visible here too.

#include <deque>
#include <string>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Label;

class MyToast : public Component {
 public:
  static constexpr RegistrySlot<MyToast, &GameRegistry::MyToastSlot> mee{};

  /// Shown when this run's changes cannot be saved (the data folder is read-only or full).
  static constexpr const char* kUnsavedProgress = "toast.unsaved";

  /// Seconds of real time one toast stays on screen.
  float toastSeconds = 2.0f;
  /// The message being shown; empty when none is.
  std::string toastString;
  /// The box at the bottom of the screen that shows a toast (hidden while none shows).
  Handle<Entity> toastBox;
  /// Its text.
  Handle<Label> toastLabel;

  static void Describe(ClassInfo<MyToast>& c);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Shows `message` through `mee`; does nothing when there is no toast component.
  static void MyShowToastMethod(const std::string& message);
  /// Queues `message`; toasts requested back to back show in order, each its own text.
  void ShowToast(const std::string& message);
  /// Loads the scene `name`.
  void OpenScene(const std::string& name);

  /// Every toast shown in this run, in order (what a player has read).
  const std::deque<std::string>& History() const { return history_; }
  /// Messages waiting behind the one on screen.
  size_t Pending() const { return queue_.size(); }

 private:
  void ShowNext();

  std::deque<std::string> queue_;
  std::deque<std::string> history_;
  bool toldUnsaved_ = false;
  double shownUntil_ = 0;  ///< real time since start-up at which the current toast ends, seconds
};

}  // namespace lh
