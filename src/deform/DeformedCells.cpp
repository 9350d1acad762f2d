/*
 * Records a root's child cells and converts their positions between world and local space with
 * matrices cached per frame. Capture fills the parallel arrays, then BeginFrame must run before a
 * frame's reads and writes, since they use its cached root and matrices.
 */
#include "deform/DeformedCells.h"

void DeformedCells::Capture(engine::Transform& root) {
    const size_t n = root.Children().size();
    _objects.clear();
    _transforms.clear();
    _rest.clear();
    _restScale.clear();
    _objects.reserve(n);
    _transforms.reserve(n);
    _rest.reserve(n);
    _restScale.reserve(n);
    for (engine::GameObject* child : root.Children()) {
        _objects.emplace_back(child);
        _transforms.push_back(&child->transform());
        _rest.push_back(child->transform().Position());
        _restScale.push_back(child->transform().LocalScale());
    }
    // Epoch 0 never matches _epoch, so the first StepTowards of a cell does the full computation.
    _rested.assign(n, Rested{});
    _checkedDestroyed = engine::GameObject::DestroyedCount();
    _captured = true;
}

void DeformedCells::ForgetDestroyed() const {
    for (size_t i = 0; i < _objects.size(); ++i)
        if (!_objects[i]) _transforms[i] = nullptr;
    _checkedDestroyed = engine::GameObject::DestroyedCount();
}

void DeformedCells::BeginFrame(const engine::Transform& root) {
    const engine::Mat4 localToWorld = root.LocalToWorld();
    if (_root != &root || localToWorld != _rootLocalToWorld) {
        // What resting cells were remembered at no longer holds.
        if (++_epoch == 0) _epoch = 1;
        _rootLocalToWorld = localToWorld;
        _rootWorldToLocal = glm::inverse(_rootLocalToWorld);
    }
    _root = &root;
}

engine::Vec3 DeformedCells::WorldPosition(const engine::Transform& cell) const {
    // The cached matrix fits only direct children of the root; a reparented cell asks its own
    // transform.
    if (cell.Parent() == _root && _root)
        return engine::Vec3(_rootLocalToWorld * engine::Vec4(cell.LocalPosition(), 1.0f));
    return cell.Position();
}

void DeformedCells::SetWorldPosition(engine::Transform& cell, const engine::Vec3& worldPos) const {
    if (cell.Parent() == _root && _root) {
        cell.SetLocalPosition(engine::Vec3(_rootWorldToLocal * engine::Vec4(worldPos, 1.0f)));
        return;
    }
    cell.SetPosition(worldPos);
}
