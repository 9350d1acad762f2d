#pragma once
// Position, rotation and scale of a scene object within its parent, with world conversions.
// World matrices are cached and invalidated down the subtree on any change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class MoveLog;
struct MoveWatch;

class Transform {
public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    // World scale ignoring rotation skew, as a product of the chain's local scales.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& r);

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(_localRotation * math::Euler(eulerDegrees)); }
    void LookAt(const Vec3& worldPoint, const Vec3& up = {0, 1, 0});

    // Changes whenever this transform's world pose or scale may have changed (its own or an ancestor's
    // write). A reader that took LocalToWorld() (or Position()) and kept the version sees a different
    // one after any later change, so it can skip the unchanged without comparing poses.
    uint32_t Version() const { return _version; }

    Transform* Parent() const;
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by a slash-separated path of names ("Hips/Spine/Head").
    Transform* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class GameObject;
    friend class Engine;
    friend class MoveLog;
    void MarkDirty();
    void NoteWatchers();
    void DetachFromParent();

    GameObject& _owner;
    GameObject* _parent = nullptr;
    // What MarkDirty reads and writes, on one cache line: a change walks the whole subtree.
    std::vector<GameObject*> _children;
    mutable bool _dirty = true;
    uint32_t _version = 0;              // bumped on every clean-to-dirty change (MarkDirty)
    std::unique_ptr<MoveWatch> _watch;  // the logs told of this transform's moves (see MoveLog); mostly none
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    mutable Mat4 _world{1.0f};
};

}  // namespace engine
