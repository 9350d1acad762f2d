#include "engine/physics/scene/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/CharacterJoint.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Rigidbody.h"

namespace engine {

namespace {

std::pair<uint64_t, uint64_t> MakePair(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

bool SameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.Shape == b.Shape && a.Center == b.Center && a.Size == b.Size && a.Radius == b.Radius &&
           a.Height == b.Height && a.Direction == b.Direction;
}

// The axis a direction mostly runs along: quarter turns of a child collider map onto its body's axes.
int DominantAxis(const Vec3& v) {
    Vec3 a = glm::abs(v);
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

// A field of cells does not fit in the cache, and checking a collider that did not change is a handful of
// loads from its component and its transform: asking for the lines of the colliders a few places ahead
// overlaps those misses instead of taking them one after another.
constexpr size_t PREFETCH_AHEAD = 8;

// The lines a resting collider's step reads: the vtable pointer (its shape is asked for by a virtual
// call), the line of isTrigger and what was applied, and the shape fields of its type, which follow the
// base (in its tail padding, for some).
void PrefetchResting(const Collider* c) {
    const char* p = reinterpret_cast<const char*>(c);
    __builtin_prefetch(p);
    __builtin_prefetch(&c->isTrigger);
    __builtin_prefetch(&c->isTrigger + 60);
    __builtin_prefetch(p + sizeof(Collider) - 8);
    __builtin_prefetch(p + sizeof(Collider) + 24);
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : _world(std::make_unique<PhysicsWorld>()) { _world->SetPoseSource(&OwnerPose); }

void PhysicsSystem::OwnerPose(void* owner, Vec3& position, Quat& rotation) {
    // What PushBody would have sent: the body is up to date with its transform as of now.
    Rigidbody& rb = *static_cast<Rigidbody*>(owner);
    MarkSynced(rb);
    position = rb._syncedPos;
    rotation = rb._syncedRot;
}

void PhysicsSystem::MarkSynced(Rigidbody& rb) {
    const Transform& t = rb.transform();
    rb._syncedPos = t.Position();
    rb._syncedRot = t.Rotation();
    rb._syncedVersion = t.Version();  // read last: Position() leaves the transform clean
}
PhysicsSystem::~PhysicsSystem() {
    // Whatever is still listed outlives the system (an engine tearing down): it must not call back.
    for (Collider* c : _live)
        if (c) c->_liveIn = nullptr;
    for (Rigidbody* rb : _liveBodies)
        if (rb) rb->_liveIn = nullptr;
}

PhysicsSystem& PhysicsSystem::Install(Engine& engine) {
    RegisterPhysicsTypes();
    if (PhysicsSystem* existing = engine.GetSystem<PhysicsSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<PhysicsSystem>());
}

PhysicsSystem& PhysicsSystem::Current() { return Install(Engine::Current()); }

PhysicsSystem* PhysicsSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<PhysicsSystem>();
}

size_t PhysicsSystem::BodyCount() const {
    return static_cast<size_t>(std::count_if(_liveBodies.begin(), _liveBodies.end(),
                                             [this](const Rigidbody* rb) { return rb && InWorld(*rb); }));
}

// ---- the lists of what is in the world ----

template <class T>
void PhysicsSystem::Join(std::vector<T*>& list, T& item) {
    if (item._liveIn) return;
    item._liveIn = this;
    item._liveIndex = static_cast<int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void PhysicsSystem::Leave(std::vector<T*>& list, T& item) {
    if (item._liveIn != this) return;
    list[static_cast<size_t>(item._liveIndex)] = nullptr;
    item._liveIn = nullptr;
    item._liveIndex = -1;
    _holes = true;
}

void PhysicsSystem::Enlist(Collider& c) {
    c._moved = true;
    if (c._liveIn) return;
    Join(_live, c);
    _colliderMoves.Watch(c.transform(), &c);
}
void PhysicsSystem::Unlist(Collider& c) {
    if (c._liveIn != this) return;
    _colliderMoves.Unwatch(c.transform(), &c);
    Leave(_live, c);
}
void PhysicsSystem::Enlist(Rigidbody& rb) {
    rb._moved = true;
    if (rb._liveIn) return;
    Join(_liveBodies, rb);
    _bodyMoves.Watch(rb.transform(), &rb);
}
void PhysicsSystem::Unlist(Rigidbody& rb) {
    if (rb._liveIn != this) return;
    // Off the list, nothing keeps the body's pose for it; not asked, as its object may be half gone.
    if (!rb._body.IsNull()) _world->FollowOwner(rb._body, nullptr);
    _bodyMoves.Unwatch(rb.transform(), &rb);
    // A collider that was moved out from under it still has its shape there: the next step looks for it.
    _checkHomes = true;
    Leave(_liveBodies, rb);
}

void PhysicsSystem::CloseHoles() {
    if (!_holes) return;
    _holes = false;
    std::erase_if(_colliders, [](const auto& entry) { return !entry.second; });
    std::erase(_live, nullptr);
    for (size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = static_cast<int32_t>(i);
    std::erase(_liveBodies, nullptr);
    for (size_t i = 0; i < _liveBodies.size(); ++i) _liveBodies[i]->_liveIndex = static_cast<int32_t>(i);
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    if (!_world->IsValid(id)) return nullptr;
    return ColliderOfKey(_world->GetColliderUserData(id));
}

Collider* PhysicsSystem::ColliderOfKey(uint64_t key) const {
    auto it = _colliders.find(key);
    return it == _colliders.end() ? nullptr : it->second.Get();
}

// ---- the step ----

void PhysicsSystem::PhysicsStep(float fixedDtSec) {
    PushSceneChanges();
    _events = _world->Step(fixedDtSec);
    PullPoses();
    Dispatch(_events);
}

void PhysicsSystem::PushSceneChanges() {
    CloseHoles();
    // Only the moved are read: a resting field costs its fields' comparisons and nothing more.
    for (void* moved : _bodyMoves.Take())
        if (moved) static_cast<Rigidbody*>(moved)->_moved = true;
    for (void* moved : _colliderMoves.Take())
        if (moved) static_cast<Collider*>(moved)->_moved = true;
    // Whose transform follows its body after the step, in list order: nothing that runs between here
    // and PullPoses moves a body or changes its type.
    _pullOrder.clear();
    _followChanges = _world->FollowChanges();
    const size_t bodies = _liveBodies.size();
    for (size_t i = 0; i < bodies; ++i) {
        // A resting body's step reads the line of its fields (the applied ones sit beside them).
        if (i + PREFETCH_AHEAD < bodies) PrefetchBytes(&_liveBodies[i + PREFETCH_AHEAD]->Mass, 64);
        if (i + PREFETCH_AHEAD / 2 < bodies) {
            const Rigidbody& ahead = *_liveBodies[i + PREFETCH_AHEAD / 2];
            if (ahead._moved || ahead._movedPosition || ahead._movedRotation) {
                PrefetchBytes(&ahead, sizeof(Rigidbody));
                PrefetchBytes(&ahead.transform(), sizeof(Transform));
                _world->PrefetchBody(ahead._body);
            }
        }
        Rigidbody& rb = *_liveBodies[i];
        PushBody(rb);
        if (!rb._appliedKinematic || rb._movedPosition || rb._movedRotation) _pullOrder.emplace_back(0, &rb);
    }
    // Tags and layers change through their setters only: unless one ran, none is compared.
    bool tagsMayDiffer = GameObject::TagLayerChanges() != _tagLayerChanges;
    const bool checkHomes = _checkHomes;
    _checkHomes = false;
    _tagLayerChanges = GameObject::TagLayerChanges();
    // By index and up to the count at the start: a collider rebuilt here leaves a hole and joins at the
    // end, already up to date.
    const size_t count = _live.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + PREFETCH_AHEAD < count && _live[i + PREFETCH_AHEAD]) PrefetchResting(_live[i + PREFETCH_AHEAD]);
        // Its resting lines were asked for earlier: a moved one also reads the rest of itself, its
        // transform and its body (which it checks is still there).
        if (i + PREFETCH_AHEAD / 2 < count && _live[i + PREFETCH_AHEAD / 2]) {
            const Collider& ahead = *_live[i + PREFETCH_AHEAD / 2];
            if (ahead._moved) {
                PrefetchBytes(&ahead, sizeof(Collider));
                PrefetchBytes(&ahead.transform(), sizeof(Transform));
                if (const Rigidbody* home = ahead._attached.Raw()) {
                    ahead._attached.Watch().Prefetch();
                    PrefetchBytes(home, sizeof(Rigidbody));
                }
            }
        }
        if (Collider* c = _live[i]) PushCollider(*c, tagsMayDiffer, checkHomes);
    }
    MakeJoints();
}

bool PhysicsSystem::InWorld(const Rigidbody& body) const { return !body._body.IsNull() && _world->IsValid(body._body); }

void PhysicsSystem::PushBody(Rigidbody& rb) {
    PhysicsWorld& w = *_world;
    if (rb.IsKinematic != rb._appliedKinematic || rb.Mass != rb._appliedMass ||
        rb.UseGravity != rb._appliedUseGravity || rb.Drag != rb._appliedDrag ||
        rb.AngularDrag != rb._appliedAngularDrag || rb.Constraints != rb._appliedConstraints) {
        if (rb.IsKinematic != rb._appliedKinematic) w.SetKinematic(rb._body, rb._appliedKinematic = rb.IsKinematic);
        if (rb.Mass != rb._appliedMass) w.SetMass(rb._body, rb._appliedMass = rb.Mass);
        if (rb.UseGravity != rb._appliedUseGravity) w.SetUseGravity(rb._body, rb._appliedUseGravity = rb.UseGravity);
        if (rb.Drag != rb._appliedDrag) w.SetDrag(rb._body, rb._appliedDrag = rb.Drag);
        if (rb.AngularDrag != rb._appliedAngularDrag)
            w.SetAngularDrag(rb._body, rb._appliedAngularDrag = rb.AngularDrag);
        if (rb.Constraints != rb._appliedConstraints)
            w.SetConstraints(rb._body, rb._appliedConstraints = rb.Constraints);
        _followChanges = w.FollowChanges();  // a type change may let bodies follow
    }
    const bool selfMoved = rb._movedPosition || rb._movedRotation;
    const bool moved = rb._moved || selfMoved;
    rb._moved = false;
    // A parked kinematic body (an animated ragdoll bone) touches nothing: the world asks for its pose
    // when it needs it, so a crowd of them costs no transform walk per step. A body moved by its own
    // calls this step is pushed as below, its move taking precedence. A body the world refused (a cell
    // with its solid box) is not asked again until something that decides it changed.
    if (rb._appliedKinematic && !selfMoved && rb._followRefusedAt != _followChanges) {
        if (w.FollowOwner(rb._body, &rb)) return;
        rb._followRefusedAt = _followChanges;
    }
    // Not moved since the last step, by game code or by its own calls: its pose is what the world has.
    if (!moved) return;
    const Transform& t = rb.transform();
    // Most bodies did not move since the last step: nothing to compare.
    if (static_cast<int64_t>(t.Version()) == rb._syncedVersion) return;
    Vec3 p = t.Position();
    Quat r = t.Rotation();
    // A transform that differs from what the last step left is game code moving the object; an explicit
    // MovePosition this step takes precedence over it.
    const bool movePosition = p != rb._syncedPos && !rb._movedPosition;
    const bool moveRotation = r != rb._syncedRot && !rb._movedRotation;
    if (rb.IsKinematic) {
        if (movePosition || moveRotation)
            w.MovePose(rb._body, movePosition ? &p : nullptr, moveRotation ? &r : nullptr);
    } else {
        if (movePosition) w.SetPosition(rb._body, p);
        if (moveRotation) w.SetRotation(rb._body, r);
    }
    rb._syncedPos = p;
    rb._syncedRot = r;
    rb._syncedVersion = t.Version();
    _followChanges = w.FollowChanges();  // a move may have brought a parked body back into the world
}

void PhysicsSystem::PushCollider(Collider& c, bool tagsMayDiffer, bool checkHome) {
    const bool moved = c._moved;
    c._moved = false;
    // Resting (neither it nor its home moved: a move of either lists it) with its own fields as applied,
    // and no tag or layer changed anywhere: nothing to push. Its home is looked at only after a body left
    // the world, the one way a home can be gone while its collider rests.
    if (!moved && !checkHome && !tagsMayDiffer && c.isTrigger == c._appliedTrigger &&
        SameGeometry(c.LocalGeometry(), c._appliedLocal))
        return;
    PhysicsWorld& w = *_world;
    const GameObject& o = c.gameObject();
    Rigidbody* home = nullptr;
    if (c._ownBody.IsNull()) {
        home = c._attached.Get();
        // The shape lives on the home's body: it is gone with it, even when the home made another since
        // (a collider moved out from under its body is not released with it).
        if (!home || home->_liveIn != this || home->_body != c._homeBody) {
            // The body went without telling us (should not happen): rebuild where the collider now belongs.
            Release(c);
            Build(c);
            return;
        }
    } else if (moved) {
        const Transform& t = c.transform();
        if (static_cast<int64_t>(t.Version()) != c._syncedVersion) {
            Vec3 p = t.Position();
            Quat r = t.Rotation();
            if (p != c._syncedPos) w.MovePosition(c._ownBody, c._syncedPos = p);
            if (r != c._syncedRot) w.MoveRotation(c._ownBody, c._syncedRot = r);
            c._syncedVersion = t.Version();
        }
    }
    // The world shape follows the collider's fields, its world scale and (for a collider on a child of
    // its body) its pose relative to the body; when none of them changed it is what was applied.
    ColliderGeometry local = c.LocalGeometry();
    // Unmoved, the transforms' versions are those recorded last step (a move of the home moves this
    // transform too): only the collider's own fields may have changed.
    if (moved || !SameGeometry(local, c._appliedLocal)) {
        const Transform& t = c.transform();
        const Transform* homeTransform = home && &home->gameObject() != &o ? &home->transform() : nullptr;
        // Versions only move from clean to dirty, and both transforms were left clean when recorded.
        int64_t version = t.Version();
        int64_t homeVersion = homeTransform ? static_cast<int64_t>(homeTransform->Version()) : -1;
        if (version != c._appliedVersion || homeVersion != c._appliedHomeVersion ||
            !SameGeometry(local, c._appliedLocal)) {
            t.LocalToWorld();  // clean, with its ancestors: the next change of either moves Version()
            ColliderGeometry g = WorldGeometry(c, home);
            if (!SameGeometry(g, c._applied)) w.SetColliderGeometry(c._id, c._applied = g);
            c._appliedLocal = local;
            c._appliedVersion = version;
            c._appliedHomeVersion = homeVersion;
        }
    }
    if (c.isTrigger != c._appliedTrigger) w.SetTrigger(c._id, c._appliedTrigger = c.isTrigger);
    if (!tagsMayDiffer) return;
    if (o.tag() != c._appliedTag) w.SetColliderTag(c._id, c._appliedTag = o.tag());
    if (o.layer() != c._appliedLayer) w.SetColliderLayer(c._id, c._appliedLayer = o.layer());
}

void PhysicsSystem::MakeJoints() {
    // A crowd of ragdolls has thousands of joints, all made: only when the world destroyed one are they
    // all looked at again.
    if (_world->JointsDestroyed() != _jointsDestroyedSeen) {
        _jointsDestroyedSeen = _world->JointsDestroyed();
        std::erase_if(_joints, [](const Ref<CharacterJoint>& r) { return !r; });
        _pendingJoints.clear();
        for (const Ref<CharacterJoint>& ref : _joints)
            if (!_world->IsValid(ref->_joint)) _pendingJoints.push_back(ref);
    }
    std::erase_if(_pendingJoints, [this](const Ref<CharacterJoint>& ref) {
        if (!ref) return true;
        CharacterJoint& j = *ref;
        if (_world->IsValid(j._joint)) return true;
        j._joint = {};
        Rigidbody* a = j.GetComponent<Rigidbody>();
        Rigidbody* b = j.ConnectedBody.Get();
        if (!a || !b || a == b || !InWorld(*a) || !InWorld(*b)) return false;
        JointDesc d;
        d.Type = JointType::ConeTwist;
        d.BodyA = a->_body;
        d.BodyB = b->_body;
        d.Anchor = j.transform().TransformPoint(j.Anchor);
        Vec3 axis = j.transform().TransformDirection(j.Axis);
        d.Axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
        d.SwingLimit1Deg = j.SwingLimit1;
        d.SwingLimit2Deg = j.SwingLimit2;
        d.TwistLimitDeg = j.TwistLimit;
        d.EnableCollision = j.EnableCollision;
        j._joint = _world->CreateJoint(d);
        return _world->IsValid(j._joint);
    });
}

void PhysicsSystem::PullPoses() {
    // Parents first: writing a parent's transform carries its children along, so each child is written
    // after its parent and lands on its own body's pose.
    std::vector<std::pair<int, Rigidbody*>>& order = _pullOrder;  // gathered by PushSceneChanges
    for (auto& [depth, rb] : order) depth = Depth(rb->transform());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : order) {
        Transform& t = rb->transform();
        BodyId id = rb->_body;
        bool kinematic = rb->_appliedKinematic;
        if (!kinematic || rb->_movedPosition) {
            Vec3 p = _world->GetPosition(id);
            if (p != t.Position()) t.SetPosition(p);
        }
        if (!kinematic || rb->_movedRotation) {
            Quat r = _world->GetRotation(id);
            if (r != t.Rotation()) t.SetRotation(r);
        }
        rb->_movedPosition = rb->_movedRotation = false;
    }
    // Read back after every write: a later write may have moved an earlier body's descendants.
    for (auto& [depth, rb] : order) {
        MarkSynced(*rb);
    }
}

// ---- trigger delivery ----

void PhysicsSystem::Dispatch(const std::vector<TriggerEvent>& events) {
    std::vector<Pair> exits;
    std::vector<Pair> enters;
    for (const TriggerEvent& e : events) {
        uint64_t a = e.Trigger.UserData;
        uint64_t b = e.Other.UserData;
        if (a == 0 || b == 0 || a == b) continue;
        Pair p = MakePair(a, b);
        bool known = _pairs.count(p) != 0;
        if (e.Type == TriggerEventType::Exit) {
            if (known) exits.push_back(p);
            continue;
        }
        if (!known) {
            enters.push_back(p);
            continue;
        }
        // Exit and Enter of the same two components in one step: a collider was rebuilt (re-homed,
        // or disabled and enabled again) while it stayed where it was. Nothing changed for the game.
        auto it = std::find(exits.begin(), exits.end(), p);
        if (it != exits.end()) exits.erase(it);
    }
    for (const Pair& p : exits)
        if (_pairs.erase(p)) DeliverBoth(p, false);
    for (const Pair& p : enters) {
        if (_pairs.count(p) || !ColliderOfKey(p.first) || !ColliderOfKey(p.second)) continue;
        _pairs.insert(p);
        DeliverBoth(p, true);
    }
}

void PhysicsSystem::DeliverBoth(const Pair& pair, bool enter) {
    Ref<Collider> a(ColliderOfKey(pair.first));
    Ref<Collider> b(ColliderOfKey(pair.second));
    if (!a || !b) return;
    Deliver(*a, *b, enter);
    if (a && b) Deliver(*b, *a, enter);
}

void PhysicsSystem::Deliver(Collider& self, Collider& other, bool enter) {
    GameObject& object = self.gameObject();
    if (!object.IsAlive() || object.IsDestroyRequested() || !object.activeInHierarchy()) return;
    Ref<Collider> otherRef(&other);
    std::vector<Ref<Component>> targets;
    for (Component* c : object.GetComponents<Component>()) targets.emplace_back(c);
    for (const Ref<Component>& ref : targets) {
        if (!otherRef) return;
        Component* c = ref.Get();
        if (!c || !object.activeInHierarchy()) continue;
        try {
            if (enter) c->OnTriggerEnter(*otherRef);
            else c->OnTriggerExit(*otherRef);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

// ---- destruction ----

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
    std::vector<Ref<Component>> comps;
    for (const auto& c : object.Components())
        if (c->IsAlive()) comps.emplace_back(c.get());
    for (const Ref<Component>& ref : comps)
        if (auto* c = dynamic_cast<Collider*>(ref.Get())) ForgetCollider(*c);
    for (const Ref<Component>& ref : comps)
        if (auto* j = dynamic_cast<CharacterJoint*>(ref.Get())) RemoveJoint(*j);
    for (const Ref<Component>& ref : comps)
        if (auto* rb = dynamic_cast<Rigidbody*>(ref.Get())) RemoveBody(*rb);
}

// ---- colliders ----

void PhysicsSystem::AddCollider(Collider& c) {
    if (!c._registered) {
        if (c._key == 0) c._key = _nextKey++;
        c._registered = true;
        _colliders[c._key] = Ref<Collider>(&c);
    }
    if (c._id.IsNull()) Build(c);
}

void PhysicsSystem::DisableCollider(Collider& c) {
    // The record stays: the world reports this collider's exits at the next step, and the component is
    // still alive to be named in them.
    if (c._registered) Release(c);
}

void PhysicsSystem::ForgetCollider(Collider& c) {
    if (!c._registered) return;
    Release(c);
    std::vector<Pair> involved;
    for (const Pair& p : _pairs)
        if (p.first == c._key || p.second == c._key) involved.push_back(p);
    for (const Pair& p : involved) _pairs.erase(p);
    c._registered = false;
    _colliders.erase(c._key);
    // The other sides hear the exit now, while this collider can still be named; after the flush it is gone.
    for (const Pair& p : involved) {
        Ref<Collider> other(ColliderOfKey(p.first == c._key ? p.second : p.first));
        if (other && c.IsAlive()) Deliver(*other, c, false);
    }
}

void PhysicsSystem::ApplyTrigger(Collider& c) {
    if (c._id.IsNull()) return;
    _world->SetTrigger(c._id, c._appliedTrigger = c.isTrigger);
}

Rigidbody* PhysicsSystem::FindHome(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (InWorld(*rb)) return rb;
    return nullptr;
}

ColliderGeometry PhysicsSystem::WorldGeometry(const Collider& c, const Rigidbody* home) const {
    ColliderGeometry g = c.LocalGeometry();
    const Transform& t = c.transform();
    Vec3 scale = t.LossyScale();
    Vec3 s = glm::abs(scale);
    Vec3 localCenter = g.Center;
    switch (g.Shape) {
        case ColliderShape::Box: g.Size = glm::abs(g.Size) * s; break;
        case ColliderShape::Sphere: g.Radius = std::abs(g.Radius) * std::max({s.x, s.y, s.z}); break;
        case ColliderShape::Capsule: {
            int a = static_cast<int>(g.Direction);
            g.Height = std::abs(g.Height) * s[a];
            g.Radius = std::abs(g.Radius) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            break;
        }
    }
    if (!home || &home->gameObject() == &c.gameObject()) {
        g.Center = localCenter * scale;
        return g;
    }
    const Transform& bt = home->transform();
    Quat inv = glm::inverse(bt.Rotation());
    g.Center = inv * (t.TransformPoint(localCenter) - bt.Position());
    Quat rel = inv * t.Rotation();
    if (g.Shape == ColliderShape::Box) {
        Vec3 size = g.Size;
        for (int i = 0; i < 3; ++i) {
            Vec3 axis(0.0f);
            axis[i] = 1.0f;
            size[DominantAxis(rel * axis)] = g.Size[i];
        }
        g.Size = size;
    } else if (g.Shape == ColliderShape::Capsule) {
        Vec3 axis(0.0f);
        axis[static_cast<int>(g.Direction)] = 1.0f;
        g.Direction = static_cast<Axis>(DominantAxis(rel * axis));
    }
    return g;
}

void PhysicsSystem::Build(Collider& c) {
    Release(c);
    Rigidbody* home = FindHome(c);
    const GameObject& o = c.gameObject();
    const Transform& t = c.transform();
    BodyId body;
    if (home) {
        body = home->_body;
    } else {
        BodyDesc d;
        d.Type = BodyType::Static;
        d.Position = c._syncedPos = t.Position();
        d.Rotation = c._syncedRot = t.Rotation();
        c._syncedVersion = t.Version();
        body = c._ownBody = _world->CreateBody(d);
    }
    ColliderDesc desc;
    desc.Geometry = WorldGeometry(c, home);
    desc.IsTrigger = c.isTrigger;
    desc.Tag = o.tag();
    desc.Layer = o.layer();
    desc.UserData = c._key;
    c._id = _world->CreateCollider(body, desc);
    if (!c._id.IsNull()) Enlist(c);
    c._attached = Ref<Rigidbody>(home);
    c._homeBody = home ? home->_body : BodyId{};
    c._applied = desc.Geometry;
    c._appliedVersion = -1;  // recomputed at the next step, where its inputs are recorded
    c._appliedTrigger = desc.IsTrigger;
    c._appliedTag = desc.Tag;
    c._appliedLayer = desc.Layer;
}

void PhysicsSystem::Release(Collider& c) {
    Unlist(c);
    if (!c._id.IsNull()) _world->DestroyCollider(c._id);
    if (!c._ownBody.IsNull()) _world->DestroyBody(c._ownBody);
    c._id = {};
    c._ownBody = {};
    c._homeBody = {};
    c._attached.Reset();
}

void PhysicsSystem::Rehome(std::vector<Collider*> colliders) {
    for (Collider* c : colliders)
        if (c->IsAlive() && c->_registered && c->IsActiveAndEnabled()) Build(*c);
}

// ---- bodies ----

void PhysicsSystem::AddBody(Rigidbody& rb) {
    if (rb.InWorld()) return;
    const Transform& t = rb.transform();
    BodyDesc d;
    rb._appliedKinematic = rb.IsKinematic;
    d.Type = rb.IsKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    d.Mass = rb._appliedMass = rb.Mass;
    d.UseGravity = rb._appliedUseGravity = rb.UseGravity;
    d.Drag = rb._appliedDrag = rb.Drag;
    d.AngularDrag = rb._appliedAngularDrag = rb.AngularDrag;
    d.Constraints = rb._appliedConstraints = rb.Constraints;
    d.Position = rb._syncedPos = t.Position();
    d.Rotation = rb._syncedRot = t.Rotation();
    rb._syncedVersion = t.Version();
    rb._body = _world->CreateBody(d);
    rb._followRefusedAt = UINT64_MAX;
    rb._movedPosition = rb._movedRotation = false;
    if (!rb._body.IsNull()) Enlist(rb);
    // Colliders beneath that were static, or on a farther body, now belong to this one.
    std::vector<Collider*> adopt;
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
        if (c->_registered && !c->_id.IsNull() && c->_attached.Raw() != &rb && FindHome(*c) == &rb) adopt.push_back(c);
    for (Collider* c : adopt) Release(*c);
    Rehome(std::move(adopt));
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
    Unlist(rb);
    if (rb._body.IsNull()) return;
    std::vector<Collider*> attached;
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
        if (c->_registered && c->_attached.Raw() == &rb) attached.push_back(c);
    for (Collider* c : attached) Release(*c);
    BodyId id = rb._body;
    rb._body = {};
    _world->DestroyBody(id);
    // Its colliders fall back to the next body up, or become static where they are.
    Rehome(std::move(attached));
}

// ---- joints ----

void PhysicsSystem::AddJoint(CharacterJoint& j) {
    if (j._registered) return;
    j._registered = true;
    _joints.emplace_back(&j);
    _pendingJoints.emplace_back(&j);
}

void PhysicsSystem::RemoveJoint(CharacterJoint& j) {
    if (!j._joint.IsNull()) _world->DestroyJoint(j._joint);
    j._joint = {};
    j._registered = false;
    std::erase_if(_joints, [&](const Ref<CharacterJoint>& r) { return !r || r.Raw() == &j; });
    std::erase_if(_pendingJoints, [&](const Ref<CharacterJoint>& r) { return !r || r.Raw() == &j; });
}

}  // namespace engine
