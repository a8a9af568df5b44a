#pragma once
// A card picked up by a desktop key rather than by a finger: it is taken as a press on it would
// take it, and what it made follows the bare pointer (no button held) until the next release ends
// the drag the usual way. Shared by the unit and the skill cards.

#include "core/Master.h"
#include "core/TouchController.h"

namespace lh {

class KeyCarry {
 public:
  /// `press` acts as a finger going down on the card; `selected` says whether the card was taken.
  /// True when it was.
  template <class Press, class Selected>
  bool PickUp(Press press, Selected selected) {
    if (selected()) return false;
    press();
    carried_ = selected();
    return carried_;
  }
  /// Each frame: while the card is taken and no finger is down, `follow` moves what it made to the
  /// pointer (a held finger moves it through the card's own touch listener).
  template <class Follow, class Selected>
  void Update(Follow follow, Selected selected) {
    if (!carried_) return;
    if (!selected()) {
      carried_ = false;
      return;
    }
    const TouchController* touch = Master::Touch.Get();
    if (touch && !touch->isTouching) follow();
  }

 private:
  bool carried_ = false;
};

}  // namespace lh
