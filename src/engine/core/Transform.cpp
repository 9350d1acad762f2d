/*
 * Keeps a node's local pose and derives its world pose on demand. Local setters store a value and
 * call MarkDirty, which flags the subtree and notes the move in the watching logs; LocalToWorld
 * later rebuilds the matrix, ancestors first, and clears the flag. World setters convert into the
 * parent's space and go through the local ones. Each link is held twice, in the child's _parent
 * and the parent's _children, and both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/MoveLog.h"

namespace engine {

Transform::Transform(GameObject& owner) : _owner(owner) {}

Transform::~Transform() {
    if (!_watch) return;
    // Still watched (the watcher outlives the object): the logs must not hand this transform out again.
    // One pair at a time, so that the pairs left keep their places in the logs as others move.
    while (!_watch->Entries.empty()) {
        const MoveWatch::Entry e = _watch->Entries.back();
        _watch->Entries.pop_back();
        // ListedAt means something only while ListedIn matches the log's current round.
        if (e.ListedIn == e.Log->_round) e.Log->Drop(e.ListedAt);
        e.Log->Forget(e.Index);
    }
    _watch.reset();
}

// Notes this transform at most once per log and round, however often it moves. The caller must
// have checked _watch.
void Transform::NoteWatchers() {
    for (MoveWatch::Entry& e : _watch->Entries) {
        if (e.ListedIn == e.Log->_round) continue;
        e.ListedIn = e.Log->_round;
        e.ListedAt = e.Log->Note(*this, e.User);
    }
}

void Transform::MarkDirty() {
    // Several writes between two matrix reads therefore raise the version once, and the subtree is
    // walked once.
    if (_dirty) return;  // descendants of a dirty node are dirty already
    _dirty = true;
    ++_version;
    if (_watch) NoteWatchers();
    // A skeleton's nodes lie apart on the heap: ask for every child's line before visiting the first.
    for (GameObject* c : _children) __builtin_prefetch(&c->_transform._dirty);
    for (GameObject* c : _children) c->_transform.MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r) {
    // mat4_cast and the chained products expect a unit quaternion.
    _localRotation = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (!_dirty) return _world;
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    // The recursion cleans every ancestor before this node, so a clean node never sits below a
    // dirty one; MarkDirty's early return relies on that.
    _world = _parent ? _parent->_transform.LocalToWorld() * local : local;
    _dirty = false;
    return _world;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
    Quat r = _localRotation;
    // Composed from the local rotations, parent on the left, without touching the cached matrix.
    for (GameObject* p = _parent; p; p = p->_transform._parent) r = p->_transform._localRotation * r;
    return r;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (GameObject* p = _parent; p; p = p->_transform._parent) s *= p->_transform._localScale;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (!_parent) {
        SetLocalPosition(p);
        return;
    }
    // With an unrotated, unscaled parent at (10,0,0), a world target of (12,0,0) is stored as
    // local (2,0,0).
    SetLocalPosition(Vec3(glm::inverse(_parent->_transform.LocalToWorld()) * Vec4(p, 1)));
}

void Transform::SetRotation(const Quat& r) {
    if (!_parent) {
        SetLocalRotation(r);
        return;
    }
    SetLocalRotation(glm::inverse(_parent->_transform.Rotation()) * r);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - Position();
    // A point this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

Transform* Transform::Parent() const { return _parent ? &_parent->_transform : nullptr; }

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_transform._children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &_owner), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == Parent()) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // The world pose must be read before detaching, while the old parent chain still defines it.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    DetachFromParent();
    if (parent) {
        _parent = &parent->gameObject();
        parent->_children.push_back(&_owner);
    }
    // Needed even when the local pose is kept: no setter runs then, yet the new parent changes the
    // world matrix.
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 parentScale = _parent ? _parent->_transform.LossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 3 becomes local 2. A zero parent component
        // cannot be divided out, so the world value is stored unchanged.
        SetLocalScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    _owner.UpdateActiveInHierarchy(_parent ? _parent->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &_children[index]->_transform;
}

// Takes the first child matching each name and never backtracks to a namesake. Empty parts are
// skipped, so "Hips//Spine" equals "Hips/Spine" and an empty path returns this transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (GameObject* c : current->_children)
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_transform._children;
    return static_cast<int>(std::find(s.begin(), s.end(), &_owner) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_transform._children;
    s.erase(std::remove(s.begin(), s.end(), &_owner), s.end());
    // The index counts places after this node is taken out: in A, B, C, moving A to 1 gives B, A,
    // C, and 5 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, &_owner);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this node, so a transform counts as a child of itself.
    for (const GameObject* p = &_owner; p; p = p->transform()._parent)
        if (&p->transform() == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = &t->_parent->_transform;
    return *t;
}

}  // namespace engine
