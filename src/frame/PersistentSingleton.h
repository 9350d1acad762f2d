#pragma once
// Base of manager components that survive scene loads. Instance finds or creates one on first use;
// a second component of the type is removed silently (it is the normal case when the preloader scene
// is opened again).
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "frame/SdkLogger.h"
#include "frame/SimpleTypeName.h"

namespace Quorlin::AppSDK::Core {

template <class T>
class PersistentSingleton : public engine::Component {
public:
    // The registered instance; found among the active components of the loaded scenes or created.
    static T* Instance() {
        if (instance) return instance.Get();
        auto& engine = engine::Engine::Current();
        if (T* found = engine.FindObjectOfType<T>()) {
            found->Register();
            return instance.Get();
        }
        engine::GameObject* object = engine::GameObject::Create(SimpleTypeName<T>());
        T* added = object->AddComponent<T>();
        // Inside a creation scope OnCreate is deferred; register now so the caller gets this one.
        if (!instance) added->Register();
        SdkLogger::Info("PersistentSingleton: new instance created. type=" + SimpleTypeName<T>());
        return instance.Get();
    }
    static bool InstanceExist() { return static_cast<bool>(instance); }

    void OnCreate() final {
        if (instance && instance.Get() != static_cast<void*>(dynamic_cast<T*>(this))) {
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        if (!instance) Register();
        OnAwake();
    }

    virtual void OnAwake() {}

protected:
    static inline engine::Ref<T> instance;

private:
    void Register() {
        instance = engine::Ref<T>(dynamic_cast<T*>(this));
        engine::Engine::Current().MarkPersistent(gameObject());
    }
};

}  // namespace Quorlin::AppSDK::Core
