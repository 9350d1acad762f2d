#include "deform/DeformedCells.h"

void DeformedCells::Capture(engine::Transform& root) {
    _cells.clear();
    _cells.reserve(root.Children().size());
    for (engine::GameObject* child : root.Children()) {
        Entry e;
        e.Object = engine::Ref<engine::GameObject>(child);
        e.RestPosition = child->transform().Position();
        e.RestScale = child->transform().LocalScale();
        _cells.push_back(std::move(e));
    }
    _captured = true;
}

void DeformedCells::BeginFrame(const engine::Transform& root) {
    _root = &root;
    _rootLocalToWorld = root.LocalToWorld();
    _rootWorldToLocal = glm::inverse(_rootLocalToWorld);
}

engine::Vec3 DeformedCells::WorldPosition(const engine::Transform& cell) const {
    if (cell.Parent() == _root && _root) return engine::Vec3(_rootLocalToWorld * engine::Vec4(cell.LocalPosition(), 1.0f));
    return cell.Position();
}

void DeformedCells::SetWorldPosition(engine::Transform& cell, const engine::Vec3& worldPos) const {
    if (cell.Parent() == _root && _root) {
        cell.SetLocalPosition(engine::Vec3(_rootWorldToLocal * engine::Vec4(worldPos, 1.0f)));
        return;
    }
    cell.SetPosition(worldPos);
}
