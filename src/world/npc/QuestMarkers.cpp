#include "platform/data/TypeRegistry.h"
#include "world/npc/QuestGoal.h"
#include "world/npc/QuestIconView.h"
#include "world/npc/QuestView.h"

namespace world {

PT_REGISTER_TYPE(QuestIconView);
PT_REGISTER_TYPE(QuestGoal);
PT_REGISTER_TYPE(QuestView);

}  // namespace world
