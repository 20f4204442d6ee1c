/*
 * Passes the one global type registry through the RegisterTypes function of each module, so that
 * all of them fill the same table.
 */
#include "app/RegisterAllTypes.h"

#include "audio/RegisterTypes.h"
#include "foundation/RegisterTypes.h"
#include "loot/RegisterTypes.h"
#include "meta/RegisterTypes.h"
#include "platform/RegisterTypes.h"
#include "platform/data/TypeRegistry.h"
#include "player/RegisterTypes.h"
#include "spawning/RegisterTypes.h"
#include "tweening/RegisterTypes.h"
#include "ui/RegisterTypes.h"
#include "utilities/RegisterTypes.h"
#include "world/RegisterTypes.h"

namespace app {

void RegisterAllTypes() {
  platform::TypeRegistry& registry = platform::TypeRegistry::Global();
  // The order of these calls matters: a new module goes after those it builds on and before those
  // that build on it, as tweening does between foundation and audio.
  platform::RegisterTypes(registry);
  utilities::RegisterTypes(registry);
  foundation::RegisterTypes(registry);
  tweening::RegisterTypes(registry);
  audio::RegisterTypes(registry);
  meta::RegisterTypes(registry);
  ui::RegisterTypes(registry);
  spawning::RegisterTypes(registry);
  loot::RegisterTypes(registry);
  player::RegisterTypes(registry);
  world::RegisterTypes(registry);
}

}  // namespace app
