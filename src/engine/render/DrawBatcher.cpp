/*
 * Sorts draw items into per-key batches, then puts those batches into drawing order. A frame runs
 * Clear, then Add for its items, then Build. Batches and their index entries outlive Clear, so a
 * slot stored in _index stays valid from frame to frame. Build returns pointers into _batches, so
 * an Add that creates a batch may move the storage and leave them dangling.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <functional>

namespace engine {

size_t DrawBatcher::KeyHash::operator()(const BatchKey& k) const {
    size_t h = std::hash<uint64_t>()((uint64_t(k.Mesh) << 32) | k.Texture);
    h ^= std::hash<int>()(k.SortingOrder * 8 + int(k.Kind) * 2 + (k.CastShadows ? 1 : 0)) + 0x9e3779b9 + (h << 6);
    return h;
}

void DrawBatcher::Clear() {
    // std::vector::clear keeps capacity, so a steady scene stops allocating after its first frame.
    for (InstanceBatch& b : _batches) b.Instances.clear();
    _itemCount = 0;
}

void DrawBatcher::Add(const DrawItem& item, const Material& material) {
    if (item.Mesh == NO_MESH) return;
    // Fields that don't matter to a kind are fixed so they can't split a batch: two Lit items with
    // sorting orders 3 and 7 both get 0 and share one draw.
    BatchKey key{item.Mesh, material.Kind(), material.MainTexture(),
                 material.Kind() == ShaderKind::Transparent ? item.SortingOrder : 0,
                 material.Kind() == ShaderKind::Transparent ? false : item.CastShadows};
    auto it = _index.find(key);
    size_t slot;
    if (it == _index.end()) {
        slot = _batches.size();
        _batches.push_back(InstanceBatch{key, {}, 0});
        _index.emplace(key, slot);
    } else {
        slot = it->second;
    }
    Vec2 scale = material.MainTextureScale(), offset = material.MainTextureOffset();
    _batches[slot].Instances.push_back(
        {item.Model, material.BaseColor() * item.Tint, material.EmissionColor(), Vec4(scale, offset)});
    ++_itemCount;
}

const std::vector<InstanceBatch*>& DrawBatcher::Build(const Vec3& cameraPosition) {
    _ordered.clear();
    auto distSq = [&](const InstanceData& d) {
        Vec3 p(d.Model[3]);
        Vec3 delta = p - cameraPosition;
        return glm::dot(delta, delta);
    };
    for (InstanceBatch& b : _batches) {
        if (b.Instances.empty()) continue;
        if (b.Key.Kind == ShaderKind::Transparent) {
            std::sort(b.Instances.begin(), b.Instances.end(),
                      [&](const InstanceData& a, const InstanceData& c) { return distSq(a) > distSq(c); });
            // The sort put the farthest instance first, so the front gives the batch's distance.
            b.FarthestDistanceSq = distSq(b.Instances.front());
        }
        _ordered.push_back(&b);
    }
    // Stability matters: opaque batches compare equal, and so do transparent ones with equal order
    // and distance.
    std::stable_sort(_ordered.begin(), _ordered.end(), [](const InstanceBatch* a, const InstanceBatch* b) {
        bool ta = a->Key.Kind == ShaderKind::Transparent, tb = b->Key.Kind == ShaderKind::Transparent;
        if (ta != tb) return !ta;
        if (!ta) return false;  // opaque batches keep submission order
        if (a->Key.SortingOrder != b->Key.SortingOrder) return a->Key.SortingOrder < b->Key.SortingOrder;
        return a->FarthestDistanceSq > b->FarthestDistanceSq;
    });
    return _ordered;
}

}  // namespace engine
