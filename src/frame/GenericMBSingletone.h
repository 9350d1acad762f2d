#pragma once
// Base of scene-bound manager components: one registered instance per type, replaced when the scene
// that holds it reloads. The registration is a weak handle, so a component whose object was destroyed
// (a reloaded scene) counts as absent at once, without anyone clearing the slot.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "frame/SimpleTypeName.h"

namespace Quorlin::AppSDK::Core {

template <class T>
class GenericMBSingletone : public engine::Component {
public:
    // The registered live instance, or null. Never creates or searches.
    static T* Instance() { return instance.Get(); }
    static bool InstanceExist() { return static_cast<bool>(instance); }

    // Registration runs here; derived managers put their creation-time work in OnAwake instead.
    void OnCreate() final {
        if (!instance) {
            engine::Log::Info("GenericMBSingletone: new instance created. type=" + SimpleTypeName<T>());
            instance = engine::Ref<T>(dynamic_cast<T*>(this));
        } else {
            engine::Log::Error(
                "Dublicated singleton was automatically destroyed. You should have only one singleton of each "
                "type on the scene. Destroyed singleton: " +
                SimpleTypeName<T>() + " on object " + gameObject().name());
            engine::GameObject::Destroy(&gameObject());
        }
        // The duplicate runs its OnAwake too, once, before the end of the frame removes it.
        OnAwake();
    }

    virtual void OnAwake() {}

protected:
    static inline engine::Ref<T> instance;
};

}  // namespace Quorlin::AppSDK::Core
