/*
 * Publishes the scene's holder through a static reference set in Awake, so Instance gives null
 * before that and a holder that wakes later replaces the earlier one.
 */
#include "world/npc/Quests.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/npc/ReceiveQuests.h"

namespace world {

platform::Ref<Quests> Quests::_instance;

void Quests::Awake() { _instance = platform::Ref<Quests>(this); }

void Quests::Start() { platform::Log::Debug("Quests : " + gameObject()->name); }

void Quests::Fields(platform::FieldVisitor& v) { v.Field("receiveQuests", receiveQuests); }

}  // namespace world
