#include "platform/data/TypeRegistry.h"
#include "world/npc/QuestGoal.h"
#include "world/npc/QuestIconView.h"
#include "world/npc/QuestView.h"

namespace world {}  // namespace world
