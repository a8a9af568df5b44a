#pragma once
// The cool-down of a card: its radial overlay drains over the card's countdown, then hides, and the
// card can be used again. Shared by the unit and the skill cards.

#include "core/EffectController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/PictureWidget.h"

namespace lh {

/// Starts the cool-down of `card` (a card with an `isCountingdown` flag) on `overlay`, `seconds` long.
template <class Card>
void StartCardCountdown(Card& card, PictureWidget* overlay, float seconds) {
  card.isCountingdown = true;
  if (!overlay) {
    card.isCountingdown = false;
    return;
  }
  overlay->GetEntity().SetActive(true);
  Handle<Card> self = &card;
  Handle<PictureWidget> shown = overlay;
  auto done = [self, shown] {
    if (Card* c = self.Get()) c->isCountingdown = false;
    if (PictureWidget* o = shown.Get()) {
      o->SetFillAmount(1);
      o->GetEntity().SetActive(false);
    }
  };
  if (EffectController* effect = Master::Effect.Get()) {
    effect->Fill(overlay, seconds, 1, 0, done);
  } else {
    done();
  }
}

}  // namespace lh
