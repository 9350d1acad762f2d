#pragma once
// Building scene objects from a template.
#include <optional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Builds the template's whole tree under `parent` (in the parent's scene; without a parent, as a root
// of the active scene) inside one creation scope: OnCreate runs after every object, field and
// reference of the instance is set. `position`/`rotation`, when given, are the root's world pose;
// otherwise the root keeps the template's pose, local to the parent. nullptr when no engine runs.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr, std::optional<Vec3> position = std::nullopt,
                        std::optional<Quat> rotation = std::nullopt);
GameObject* Instantiate(const TemplateRef& tpl, Transform* parent = nullptr,
                        std::optional<Vec3> position = std::nullopt, std::optional<Quat> rotation = std::nullopt);

// Builds the root's children as root objects of `scene` (scene files); references resolve from the
// template root as usual. Returns the objects made, in order.
std::vector<GameObject*> InstantiateChildrenInto(const Template& tpl, Scene& scene);

}  // namespace engine
