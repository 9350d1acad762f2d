#pragma once
// Scene files: content/scenes/<name>.json is a template whose root's children become the scene's root
// objects. The root itself is only a container: it carries no components and names no template.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class Template;

// The source Engine::LoadSceneAsync / LoadSceneNow use: prepare reads, parses and validates the file
// (a failure keeps the current scene), build instantiates it into the new scene.
SceneSource MakeSceneSource();

// Empty when the template may be a scene, otherwise why not ("file: /components: ...").
std::string SceneRootError(const Template& tpl);

}  // namespace engine
