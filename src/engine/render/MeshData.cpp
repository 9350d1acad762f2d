/*
 * Checks indexed triangle meshes, derives their vertex normals and measures their bounds.
 * ComputeNormals sizes Normals to match Positions, which IsValid requires.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace engine {

bool MeshData::IsValid() const {
    if (Indices.size() % 3 != 0) return false;
    if (Normals.size() != Positions.size()) return false;
    if (!Uvs.empty() && Uvs.size() != Positions.size()) return false;
    return std::all_of(Indices.begin(), Indices.end(), [&](uint32_t i) { return i < Positions.size(); });
}

void MeshData::ComputeNormals() {
    Normals.assign(Positions.size(), Vec3(0.0f));
    // Adding to t rather than subtracting from size() avoids unsigned wraparound on an empty list,
    // and leaves out an incomplete last triangle.
    for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
        uint32_t a = Indices[t], b = Indices[t + 1], c = Indices[t + 2];
        if (a >= Positions.size() || b >= Positions.size() || c >= Positions.size()) continue;
        // Unnormalised cross product weights each face by its area.
        Vec3 n = glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        Normals[a] += n;
        Normals[b] += n;
        Normals[c] += n;
    }
    for (Vec3& n : Normals) {
        float len = glm::length(n);
        // A vertex without triangles, or whose face normals cancel out, has almost no length;
        // dividing by it could give NaN.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
}

Vec3 MeshData::BoundsMin() const {
    if (Positions.empty()) return Vec3(0.0f);
    // Starting from a real vertex keeps the origin out of the box: x values 2 to 5 give 2, not 0.
    Vec3 m = Positions[0];
    for (const Vec3& p : Positions) m = glm::min(m, p);
    return m;
}

Vec3 MeshData::BoundsMax() const {
    if (Positions.empty()) return Vec3(0.0f);
    Vec3 m = Positions[0];
    for (const Vec3& p : Positions) m = glm::max(m, p);
    return m;
}

}  // namespace engine
