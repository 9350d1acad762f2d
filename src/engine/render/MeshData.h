#pragma once
// CPU-side triangle mesh: what a mesh is before the renderer uploads it. Procedural primitives and authored
// meshes both arrive here, so their shape can be checked without a GL context.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshData {
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;      // one per position; unit length
    std::vector<Vec2> Uvs;          // one per position; may be empty (then zeros are uploaded)
    std::vector<uint32_t> Indices;  // triangles, clockwise when seen from outside (left-handed frame)

    size_t VertexCount() const { return Positions.size(); }
    size_t TriangleCount() const { return Indices.size() / 3; }
    // True when every index is in range, the index count is a multiple of 3 and attribute arrays match.
    bool IsValid() const;
    // Replaces Normals with area-weighted vertex normals from the triangles (for authored meshes without any).
    void ComputeNormals();
    // Axis-aligned bounds; zero box when empty.
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
};

}  // namespace engine
