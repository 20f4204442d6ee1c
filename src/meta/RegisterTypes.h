#pragma once

namespace platform {
class TypeRegistry;
}

namespace meta {

// Registers every component, config, asset and typed value of this folder, with their
// bindable methods. Called once at start-up (see RegisterAllTypes for the order).
void RegisterTypes(platform::TypeRegistry& registry);
// The statistics and timed quests part of RegisterTypes, with their start-up hooks.
void RegisterTrackingAndQuestTypes(platform::TypeRegistry& registry);
// The statistics and the active quests forgotten, for tests.
void ResetTrackingAndQuestStatics();

}  // namespace meta
