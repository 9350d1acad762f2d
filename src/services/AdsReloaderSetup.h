#pragma once
// The ad managers' reloader set-up, shared by every provider: the scene's own reloader when it has one
// (renamed to the name the managers look for), else one on a new object, kept across scene loads either
// way so that a retry scheduled before a scene switch still runs after it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Quorlin::AppSDK::Services::Ads {

template <class Reloader>
Reloader* FindOrCreatePersistentReloader(const std::string& objectName) {
    engine::Engine& engine = engine::Engine::Current();
    Reloader* reloader = engine.FindObjectOfType<Reloader>();
    if (reloader) {
        reloader->gameObject().SetName(objectName);
    } else {
        engine::GameObject* object = engine::GameObject::Create(objectName);
        reloader = object->AddComponent<Reloader>();
        object->SetActive(true);
    }
    engine.MarkPersistent(reloader->gameObject());
    return reloader;
}

}  // namespace Quorlin::AppSDK::Services::Ads
