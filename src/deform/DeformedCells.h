#pragma once
// The cells of an object field as a deformer captured them: the direct children of its object, in child
// order, with their world rest positions and start local scales. Cells added to the root later are not
// deformed. A cell destroyed since is skipped (Cell() returns nullptr).
//
// Writing positions: cells are children of the root, so a world position becomes a local one through the
// root's matrices, taken once per frame in BeginFrame instead of once per cell.
#include <cmath>
#include <cstddef>
#include <cstdint>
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
    // One smoothing step of cell i towards `goal` (world): current + (goal - current) * t, written only
    // when it changes the cell's local position. Most cells of a field rest; leaving them untouched
    // keeps their transforms clean, so physics and rendering see nothing to do for them.
    //
    // A cell that a step left where it was is remembered with what that step read: met again with the
    // same local position, goal, step factor and root matrices, the step would give the same result, so
    // it is skipped. One that sat exactly on its goal stays there whatever the step factor.
    void StepTowards(size_t i, engine::Transform& cell, const engine::Vec3& goal, float t) {
        if (cell.Parent() == _root && _root) {
            const engine::Vec3 local = cell.LocalPosition();
            Rested& r = _rested[i];
            if (r.Epoch == _epoch && r.Local == local && r.Goal == goal && (r.OnGoal ? std::isfinite(t) : r.T == t))
                return;
            const engine::Vec3 current(_rootLocalToWorld * engine::Vec4(local, 1.0f));
            const engine::Vec3 next = current + (goal - current) * t;
            const engine::Vec3 nextLocal(_rootWorldToLocal * engine::Vec4(next, 1.0f));
            if (nextLocal != local) {
                cell.SetLocalPosition(nextLocal);
                r.Epoch = 0;
                return;
            }
            r = Rested{local, goal, t, _epoch, current == goal};
            return;
        }
        _rested[i].Epoch = 0;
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
    // What StepTowards last found a resting cell at; valid while Epoch matches _epoch, which moves on
    // whenever the root's matrices (or the root) change.
    struct Rested {
        engine::Vec3 Local{0.0f};
        engine::Vec3 Goal{0.0f};
        float T = 0.0f;
        uint32_t Epoch = 0;  // 0: not resting
        bool OnGoal = false;
    };
    std::vector<Rested> _rested;
    uint32_t _epoch = 1;
};
