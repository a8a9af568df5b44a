#pragma once
// Watches the protected preferences for values the game did not write. A tampered entry reads as
// absent; when the detector reports one, the entry is logged by its key (never its value) and
// removed from the file, and the game quits, so the next start begins clean instead of locked out.
// It has to start before anything writes the protected preferences: a write replaces a tampered
// entry, which is then no longer reported. The controllers kept for the whole run put it first.

#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class AntiCheatController : public Component {
 public:
  static void Describe(ClassInfo<AntiCheatController>& c);
  /// Starts the tamper detector.
  void Start() override;
  void OnDestroy() override;

  /// The detector found the protected entry `key` tampered with.
  void OnCheatDetected(const std::string& key);

 private:
  bool installed_ = false;  ///< this controller's handler is the store's
};

}  // namespace lh
