/*
 * Answers a freeze by showing a marker for a moment: OnCreate finds and hides it, and GetFreeze
 * shows it without calling the base class.
 */
#include "battle/enemies/Enemy03.h"

#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"

namespace lh {

void Enemy03::OnCreate() {
  Entity* marker = Master::GetChildByName(&GetEntity(), "CanNotEffectSkill2");
  if (!marker) throw DataError(GetEntity().Name(), 0, "CanNotEffectSkill2", "the freeze-immune enemy has no immunity marker");
  canNotEffectSkill2 = marker;
  marker->SetActive(false);
}

void Enemy03::GetFreeze(float) {
  Entity* marker = canNotEffectSkill2.Get();
  if (!marker) return;
  marker->SetActive(true);
  // The callback holds a handle, not the pointer, so a marker destroyed during the wait is
  // skipped.
  Handle<Entity> shown = marker;
  Master::WaitAndDo(
      markerTime,
      [shown] {
        if (Entity* m = shown.Get()) m->SetActive(false);
      },
      &GetEntity(), false);
}

}  // namespace lh
