#pragma once
// Named pools of reusable scene objects. Spawn takes an idle object of the pool (or makes a new one with
// the pool's factory), places it and activates it; Despawn deactivates it and keeps it for the next
// Spawn. Objects destroyed by anyone else simply leave their pool. Install it as an engine system so
// game code reaches it through Engine::GetSystem<ObjectPool>() or ObjectPool::Current().
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectPool : public EngineSystem {
public:
    // Makes one new instance under `parent` (null: a root object).
    using Factory = std::function<GameObject*(Transform* parent)>;

    static ObjectPool& Install(Engine& engine);
    static ObjectPool* Current();

    // Declares (or redeclares) a pool; `prewarm` instances are made at once and kept idle.
    void RegisterPool(const std::string& name, Factory factory, int prewarm = 0);
    // A pool of a template by resource path (through Resources::Load); false with the loader's
    // errors when the template cannot be loaded.
    bool RegisterTemplatePool(const std::string& name, const std::string& templatePath, int prewarm = 0,
                              std::string* error = nullptr);
    bool HasPool(const std::string& name) const { return _pools.contains(name); }

    // An active instance at the world pose given, under `parent`; null (with a logged error) for an
    // unknown pool or a factory that made nothing. OnEnable of a reused object sees the new pose.
    GameObject* Spawn(const std::string& name, const Vec3& position, const Quat& rotation = math::Identity(),
                      Transform* parent = nullptr);
    // Deactivates a pooled object for reuse. False for objects no pool made (they are left alone).
    // Despawning an idle object again changes nothing.
    bool Despawn(GameObject& object);
    // Despawns every active instance of the pool.
    void DespawnAll(const std::string& name);

    int IdleCount(const std::string& name) const;
    int ActiveCount(const std::string& name) const;

    void OnObjectDestroyed(GameObject& object) override;

private:
    struct Member {
        Ref<GameObject> Object;
        bool Idle = false;
        Vec3 Scale{1.0f};  // the instance's scale when made, restored on every Spawn
    };
    struct Pool {
        Factory Make;
        std::vector<Member> Members;
    };

    Member* Find(GameObject& object, Pool** pool);
    GameObject* MakeInstance(Pool& pool, Transform* parent);
    static void Prune(Pool& pool);

    std::unordered_map<std::string, Pool> _pools;
};

}  // namespace engine
