#pragma once

namespace platform {

class Engine;
class GameObject;
class Scene;
class Transform;

// Deep-copies `original` with its children, components and field values. References inside the
// copy that pointed into the original tree point into the copy; others are kept. The copy is
// placed under `parent` (keeping its local values) or as a root of `scene`, and no callbacks
// run: the caller wakes it. A template object is copied as a template when `asTemplate`.
GameObject* CopyObjectTree(Engine& engine, const GameObject& original, Transform* parent, Scene* scene,
                           bool asTemplate = false, bool finishConstruction = true);

}  // namespace platform
