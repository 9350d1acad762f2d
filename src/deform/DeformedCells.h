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
    size_t Count() const { return _cells.size(); }

    // The cell's transform, or nullptr once its object is destroyed.
    engine::Transform* Cell(size_t i) const {
        engine::GameObject* o = _cells[i].Object.Get();
        return o ? &o->transform() : nullptr;
    }
    const engine::Vec3& RestPosition(size_t i) const { return _cells[i].RestPosition; }
    const engine::Vec3& RestScale(size_t i) const { return _cells[i].RestScale; }

    // Caches the root's matrices for this frame's reads and writes.
    void BeginFrame(const engine::Transform& root);
    // A cell's world position; for a child of the root, from its local position without rebuilding the
    // cell's own matrix (which the last write left dirty).
    engine::Vec3 WorldPosition(const engine::Transform& cell) const;
    // Sets a cell's world position (cells moved to another parent since fall back to the slow path).
    void SetWorldPosition(engine::Transform& cell, const engine::Vec3& worldPos) const;

private:
    struct Entry {
        engine::Ref<engine::GameObject> Object;
        engine::Vec3 RestPosition{0.0f};  // world position at capture
        engine::Vec3 RestScale{1.0f};     // local scale at capture
    };
    std::vector<Entry> _cells;
    const engine::Transform* _root = nullptr;  // the root of the last BeginFrame; identity for parent checks
    engine::Mat4 _rootLocalToWorld{1.0f};
    engine::Mat4 _rootWorldToLocal{1.0f};
    bool _captured = false;
};
