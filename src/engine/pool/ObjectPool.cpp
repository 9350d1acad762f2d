/*
 * Keeps named lists of instances, each with an idle flag, and hands idle ones out again before
 * making more. Spawn drops destroyed members, takes the first idle one or calls the factory, and
 * sets pose and scale before activating; Despawn finds the member by address, flags it and
 * deactivates it. A pool has to be registered before Spawn can use its name. Destroyed objects
 * leave through OnObjectDestroyed or the next prune, and the counts skip them until then.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// A second call returns the system already installed, so pools registered earlier are kept.
ObjectPool& ObjectPool::Install(Engine& engine) {
    if (ObjectPool* existing = engine.GetSystem<ObjectPool>()) return *existing;
    return engine.AddSystem(std::make_unique<ObjectPool>());
}

ObjectPool* ObjectPool::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<ObjectPool>() : nullptr; }

void ObjectPool::RegisterPool(const std::string& name, Factory factory, int prewarm) {
    // Registering a name again replaces the factory but keeps the members, and prewarming adds to
    // them: two calls with prewarm 3 can leave 6.
    Pool& pool = _pools[name];
    pool.Make = std::move(factory);
    for (int i = 0; i < prewarm; ++i) {
        if (GameObject* o = MakeInstance(pool, nullptr)) {
            o->SetActive(false);
            // MakeInstance has just appended this object, so the last member is its own.
            pool.Members.back().Idle = true;
        }
    }
}

bool ObjectPool::RegisterTemplatePool(const std::string& name, const std::string& templatePath, int prewarm,
                                      std::string* error) {
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Load(templatePath, &errors);
    if (!tpl) {
        std::string message = "pool '" + name + "': template '" + templatePath + "' could not be loaded";
        for (const auto& e : errors) message += "\n  " + e;
        Log::Error(message);
        if (error) *error = message;
        return false;
    }
    // The factory captures the loaded template, so spawning does not load the path again.
    RegisterPool(
        name, [tpl](Transform* parent) { return Instantiate(tpl, parent); }, prewarm);
    return true;
}

// A new member starts as in use, and its scale is noted before game code can change it through the
// pool. A missing factory or a null object adds no member.
GameObject* ObjectPool::MakeInstance(Pool& pool, Transform* parent) {
    if (!pool.Make) return nullptr;
    GameObject* object = pool.Make(parent);
    if (!object) return nullptr;
    pool.Members.push_back(Member{Ref<GameObject>(object), false, object->transform().LocalScale()});
    return object;
}

// Erasing shifts the members, so this has to run before a pointer into the list is taken.
void ObjectPool::Prune(Pool& pool) {
    std::erase_if(pool.Members, [](const Member& m) { return !m.Object || m.Object->IsDestroyRequested(); });
}

GameObject* ObjectPool::Spawn(const std::string& name, const Vec3& position, const Quat& rotation, Transform* parent) {
    auto it = _pools.find(name);
    if (it == _pools.end()) {
        Log::Error("ObjectPool: no pool named '" + name + "'");
        return nullptr;
    }
    Pool& pool = it->second;
    Prune(pool);
    Member* member = nullptr;
    for (Member& m : pool.Members)
        if (m.Idle) {
            member = &m;
            break;
        }
    GameObject* object = nullptr;
    if (member) {
        object = member->Object.Get();
        // The parent is set before the pose, because the local values behind a world pose depend
        // on the parent.
        if (object->transform().Parent() != parent) object->transform().SetParent(parent, true);
    } else {
        // Inside one creation scope so that the new instance's OnCreate/OnEnable see the spawn pose.
        Engine::Current().BeginCreation();
        object = MakeInstance(pool, parent);
        if (object) {
            // Taken after the append, which may have moved the whole list in memory.
            member = &pool.Members.back();
            object->transform().SetPositionAndRotation(position, rotation);
        }
        // Closed before the null check, so a factory that made nothing does not leave the creation
        // scope open.
        Engine::Current().EndCreation();
        if (!object) {
            Log::Error("ObjectPool: the factory of pool '" + name + "' made no object");
            return nullptr;
        }
    }
    object->transform().SetPositionAndRotation(position, rotation);
    // An instance made at scale 1 and grown to 2 in play comes back at 1.
    object->transform().SetLocalScale(member->Scale);
    member->Idle = false;
    object->SetActive(true);
    return object;
}

// Searches the pools linearly and compares addresses. The returned pointer holds only until that
// pool's member list changes.
ObjectPool::Member* ObjectPool::Find(GameObject& object, Pool** owner) {
    for (auto& [name, pool] : _pools)
        for (Member& m : pool.Members)
            if (m.Object.Get() == &object) {
                if (owner) *owner = &pool;
                return &m;
            }
    return nullptr;
}

bool ObjectPool::Despawn(GameObject& object) {
    Member* member = Find(object, nullptr);
    if (!member) {
        Log::Warning("ObjectPool: '" + object.name() + "' was not made by a pool; not despawned");
        return false;
    }
    if (member->Idle) return true;
    // Flagged before deactivation, so a Despawn of the same object from its disable callback
    // returns early.
    member->Idle = true;
    object.SetActive(false);
    return true;
}

void ObjectPool::DespawnAll(const std::string& name) {
    auto it = _pools.find(name);
    if (it == _pools.end()) return;
    Prune(it->second);
    for (Member& m : it->second.Members)
        if (!m.Idle) {
            m.Idle = true;
            m.Object->SetActive(false);
        }
}

int ObjectPool::IdleCount(const std::string& name) const {
    auto it = _pools.find(name);
    if (it == _pools.end()) return 0;
    // A const method cannot prune, so it applies the same test as Prune while counting.
    return static_cast<int>(std::count_if(it->second.Members.begin(), it->second.Members.end(), [](const Member& m) {
        return m.Object && !m.Object->IsDestroyRequested() && m.Idle;
    }));
}

int ObjectPool::ActiveCount(const std::string& name) const {
    auto it = _pools.find(name);
    if (it == _pools.end()) return 0;
    return static_cast<int>(std::count_if(it->second.Members.begin(), it->second.Members.end(), [](const Member& m) {
        return m.Object && !m.Object->IsDestroyRequested() && !m.Idle;
    }));
}

void ObjectPool::OnObjectDestroyed(GameObject& object) {
    Pool* pool = nullptr;
    if (Find(object, &pool)) std::erase_if(pool->Members, [&](const Member& m) { return m.Object.Raw() == &object; });
}

}  // namespace engine
