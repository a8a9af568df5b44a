/*
 * Adds the bullet base class and its kinds to the component registry, each under its class name.
 * The base is registered as well, so a template can use it without a special kind.
 */
#include "battle/bullets/RegisterBulletComponents.h"

#include "battle/bullets/Bullet01.h"
#include "battle/bullets/Bullet03Upgrade.h"
#include "battle/bullets/Bullet04.h"
#include "battle/bullets/Bullet06.h"
#include "battle/bullets/Bullet07.h"
#include "battle/bullets/BulletController.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterBulletComponents(ComponentRegistry& r) {
  r.Add<BulletController>("BulletController");
  r.Add<Bullet01>("Bullet01");
  r.Add<Bullet03Upgrade>("Bullet03Upgrade");
  r.Add<Bullet04>("Bullet04");
  r.Add<Bullet06>("Bullet06");
  r.Add<Bullet07>("Bullet07");
}

}  // namespace lh
