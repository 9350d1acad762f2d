#pragma once
// The cells of an object field as a deformer captured them: the direct children of its object, in child
// order, with their world rest positions and start local scales. Cells added to the root later are not
// deformed. A cell destroyed since is skipped (Cell() returns nullptr).
//
// Writing positions: cells are children of the root, so a world position becomes a local one through the
// root's matrices, taken once per frame in BeginFrame instead of once per cell.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class DeformedCells {
public:
    // Replaces the field with the root's direct children as they are now.
    void Capture(engine::Transform& root);
    bool Captured() const { return _captured; }
    size_t Count() const { return _transforms.size(); }

    // The cell's transform, or nullptr once its object is destroyed.
    engine::Transform* Cell(size_t i) const {
        if (_checkedDestroyed != engine::GameObject::DestroyedCount()) ForgetDestroyed();
        return _transforms[i];
    }
    const engine::Vec3& RestPosition(size_t i) const { return _rest[i]; }
    const engine::Vec3& RestScale(size_t i) const { return _restScale[i]; }

    // Caches the root's matrices for this frame's reads and writes.
    void BeginFrame(const engine::Transform& root);
    // A cell's world position; for a child of the root, from its local position without rebuilding the
    // cell's own matrix (which the last write left dirty).
    engine::Vec3 WorldPosition(const engine::Transform& cell) const;
    // Sets a cell's world position (cells moved to another parent since fall back to the slow path).
    void SetWorldPosition(engine::Transform& cell, const engine::Vec3& worldPos) const;
    // One smoothing step of a cell towards `goal` (world): current + (goal - current) * t, written only
    // when it changes the cell's local position. Most cells of a field rest; leaving them untouched
    // keeps their transforms clean, so physics and rendering see nothing to do for them.
    void StepTowards(engine::Transform& cell, const engine::Vec3& goal, float t) const {
        if (cell.Parent() == _root && _root) {
            const engine::Vec3 local = cell.LocalPosition();
            const engine::Vec3 current(_rootLocalToWorld * engine::Vec4(local, 1.0f));
            const engine::Vec3 next = current + (goal - current) * t;
            const engine::Vec3 nextLocal(_rootWorldToLocal * engine::Vec4(next, 1.0f));
            if (nextLocal != local) cell.SetLocalPosition(nextLocal);
            return;
        }
        const engine::Vec3 current = cell.Position();
        cell.SetPosition(current + (goal - current) * t);
    }

private:
    void ForgetDestroyed() const;

    // Plain arrays, one entry per cell: the per-frame loops read them in order.
    std::vector<engine::Ref<engine::GameObject>> _objects;
    mutable std::vector<engine::Transform*> _transforms;  // nullptr once the cell's object is gone
    std::vector<engine::Vec3> _rest;                      // world position at capture
    std::vector<engine::Vec3> _restScale;                 // local scale at capture
    mutable uint64_t _checkedDestroyed = 0;               // GameObject::DestroyedCount() when _transforms was checked
    const engine::Transform* _root = nullptr;             // the root of the last BeginFrame; identity for parent checks
    engine::Mat4 _rootLocalToWorld{1.0f};
    engine::Mat4 _rootWorldToLocal{1.0f};
    bool _captured = false;
};
