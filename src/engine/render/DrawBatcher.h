#pragma once
// Groups a frame's draw items into instanced batches: every item with the same mesh, shader kind, texture
// and shadow casting becomes one instance of one draw call, carrying its own model matrix, colour,
// emission and texture offset/scale. Transparent items also split by sorting order and are ordered for
// blending (sorting order, then far to near). Pure CPU, so the grouping is tested without GL.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

// One submitted mesh draw; the material is read at submission, so it need not outlive the call.
struct DrawItem {
    MeshId Mesh = NO_MESH;
    Mat4 Model{1.0f};
    Color Tint{1.0f};      // multiplies the material's base colour (per-renderer colour override)
    int SortingOrder = 0;  // transparent draws: lower first
    bool CastShadows = true;
};

// Per-instance data exactly as the instance buffer holds it (28 floats).
struct InstanceData {
    Mat4 Model;
    Color BaseColor;
    Color Emission;
    Vec4 UvScaleOffset;  // xy scale, zw offset of the main texture
};

struct BatchKey {
    MeshId Mesh = NO_MESH;
    ShaderKind Kind = ShaderKind::Lit;
    TextureId Texture = NO_TEXTURE;
    int SortingOrder = 0;  // only distinguishes transparent batches
    bool CastShadows = true;
    bool operator==(const BatchKey&) const = default;
};

struct InstanceBatch {
    BatchKey Key;
    std::vector<InstanceData> Instances;
    float FarthestDistanceSq = 0;  // for ordering transparent batches
};

class DrawBatcher {
public:
    void Clear();
    void Add(const DrawItem& item, const Material& material);
    // Orders the batches for drawing (opaque first, then transparent back to front) and returns them.
    // Batches left empty this frame are dropped; their storage is kept for the next frame.
    const std::vector<InstanceBatch*>& Build(const Vec3& cameraPosition);
    size_t ItemCount() const { return _itemCount; }

private:
    struct KeyHash {
        size_t operator()(const BatchKey& k) const;
    };
    std::vector<InstanceBatch> _batches;  // storage reused frame to frame
    std::unordered_map<BatchKey, size_t, KeyHash> _index;
    std::vector<InstanceBatch*> _ordered;
    size_t _itemCount = 0;
};

}  // namespace engine
