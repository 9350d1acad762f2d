/*
 * Generates the primitive meshes from a few shared builders. Curved and flat surfaces are
 * described as functions of (u, v) that AddGrid samples and stitches, while AddDisk closes the
 * cylinder and Cube places its corners directly. Vertices must be added before the triangles that
 * use them, since AddTriangle reads their positions and normals to choose the winding. Welded
 * works afterwards on a finished mesh and merges vertices that share a position.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace engine {
namespace {

using math::PI;

// Returns the new vertex's index. The normal may have any length except zero, which cannot be
// normalised.
uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.Positions.push_back(p);
    m.Normals.push_back(glm::normalize(n));
    m.Uvs.push_back(uv);
    return static_cast<uint32_t>(m.Positions.size() - 1);
}

// Adds a triangle that faces the way its vertex normals point: front faces wind clockwise seen from
// outside, which in a left-handed frame means the plain cross product of the edges points outward.
// Deciding the order here keeps every generator free of winding bookkeeping.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    Vec3 cross = glm::cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]);
    if (glm::dot(cross, cross) < 1e-14f) return;  // pole triangles of a lat-long grid collapse
    // Only the sign of the dot product matters, so the summed normals need no averaging.
    Vec3 n = m.Normals[a] + m.Normals[b] + m.Normals[c];
    if (glm::dot(cross, n) < 0) std::swap(b, c);
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// A (cols+1) x (rows+1) vertex grid from a surface function of (u, v) in 0..1, stitched into quads.
void AddGrid(MeshData& m, int cols, int rows, const std::function<void(float, float, Vec3&, Vec3&)>& surface) {
    // Indices start from the vertices already present, so several grids can share one mesh, as
    // Capsule's three parts do.
    uint32_t base = static_cast<uint32_t>(m.Positions.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            // Both counts must be at least 1. On closed shapes the first and last columns coincide
            // in space but keep separate vertices, so u can run to 1 without wrapping back.
            float u = float(c) / float(cols), v = float(r) / float(rows);
            Vec3 p, n;
            surface(u, v, p, n);
            AddVertex(m, p, n, {u, v});
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // With 2 columns a row holds 3 vertices, so from base 0 the quad at r = 1, c = 0 uses
            // 3, 4, 6 and 7.
            uint32_t i0 = base + uint32_t(r * (cols + 1) + c), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(cols + 1), i3 = i2 + 1;
            AddTriangle(m, i0, i1, i3);
            AddTriangle(m, i0, i3, i2);
        }
    }
}

// Builds a fan around a centre vertex. The rim uses the same angles as the cylinder's wall, so the
// two edges meet, and its last vertex repeats the first position to close the circle.
void AddDisk(MeshData& m, int segments, float y, float radius, float normalY) {
    uint32_t centre = AddVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.Positions.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * PI * float(s) / float(segments);
        float x = std::sin(a), z = std::cos(a);
        AddVertex(m, {x * radius, y, z * radius}, {0, normalY, 0}, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
    }
    for (int s = 0; s < segments; ++s) AddTriangle(m, centre, first + uint32_t(s), first + uint32_t(s) + 1);
}

}  // namespace

MeshData Primitives::Cube() {
    MeshData m;
    // Six faces with their own vertices so each keeps a flat normal and a full 0..1 uv square.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // The tangent must not be parallel to the normal, or the cross product would vanish; the y
        // faces therefore use x and the others y.
        Vec3 t = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 b = glm::cross(n, t);
        uint32_t i[4];
        for (int k = 0; k < 4; ++k) {
            // The corners run around the square as (-,-), (+,-), (+,+), (-,+), so 0-1-2 and 0-2-3
            // split it along one diagonal.
            float su = (k == 1 || k == 2) ? 0.5f : -0.5f, sv = (k >= 2) ? 0.5f : -0.5f;
            i[k] = AddVertex(m, n * 0.5f + b * su + t * sv, n, {su + 0.5f, sv + 0.5f});
        }
        AddTriangle(m, i[0], i[1], i[2]);
        AddTriangle(m, i[0], i[2], i[3]);
    }
    return m;
}

MeshData Primitives::Sphere(int segments, int rings) {
    MeshData m;
    AddGrid(m, segments, rings, [](float u, float v, Vec3& p, Vec3& n) {
        // phi climbs from the bottom pole at v = 0 to the top at v = 1. The unit normal scaled by
        // 0.5 gives a sphere of diameter 1.
        float theta = u * 2 * PI, phi = v * PI;
        n = {std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
        p = n * 0.5f;
    });
    return m;
}

MeshData Primitives::Capsule(int segments, int capRings) {
    MeshData m;
    const float radius = 0.5f, half = 0.5f;  // cylinder part spans y -0.5..0.5, caps reach +-1
    auto ring = [&](float theta, float phi, float yOffset, Vec3& p, Vec3& n) {
        n = {std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
        p = n * radius + Vec3(0, yOffset, 0);
    };
    // The three parts run from bottom to top, and each restarts v at 0. Neighbouring parts repeat
    // their shared ring with the same horizontal normals, so shading continues across the joins.
    AddGrid(m, segments, capRings,
            [&](float u, float v, Vec3& p, Vec3& n) { ring(u * 2 * PI, v * PI * 0.5f, -half, p, n); });
    // phi stays at the equator here and only the offset moves, from -0.5 to 0.5.
    AddGrid(m, segments, 1,
            [&](float u, float v, Vec3& p, Vec3& n) { ring(u * 2 * PI, PI * 0.5f, -half + v * 2 * half, p, n); });
    AddGrid(m, segments, capRings,
            [&](float u, float v, Vec3& p, Vec3& n) { ring(u * 2 * PI, PI * 0.5f + v * PI * 0.5f, half, p, n); });
    return m;
}

MeshData Primitives::Cylinder(int segments) {
    MeshData m;
    AddGrid(m, segments, 1, [](float u, float v, Vec3& p, Vec3& n) {
        float theta = u * 2 * PI;
        n = {std::sin(theta), 0, std::cos(theta)};
        p = n * 0.5f + Vec3(0, -1 + 2 * v, 0);
    });
    // The caps have their own rim vertices with vertical normals, which keeps the edge to the wall
    // sharp.
    AddDisk(m, segments, 1, 0.5f, 1);
    AddDisk(m, segments, -1, 0.5f, -1);
    return m;
}

MeshData Primitives::Plane(int subdivisions) {
    MeshData m;
    // AddGrid divides by this count, so zero and negative values become one quad.
    int n = subdivisions < 1 ? 1 : subdivisions;
    AddGrid(m, n, n, [](float u, float v, Vec3& p, Vec3& nrm) {
        p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
        nrm = {0, 1, 0};
    });
    return m;
}

MeshData Primitives::Quad() {
    MeshData m;
    AddGrid(m, 1, 1, [](float u, float v, Vec3& p, Vec3& n) {
        p = {u - 0.5f, v - 0.5f, 0};
        n = {0, 0, -1};
    });
    return m;
}

// The first vertex at a position supplies the normal and uv for later ones there. A cube goes from
// 24 vertices to 8 and keeps its 36 indices, but loses its flat face normals.
MeshData Primitives::Welded(const MeshData& mesh) {
    MeshData out;
    std::map<std::tuple<float, float, float>, uint32_t> index;  // exact positions: generators repeat them bit for bit
    std::vector<uint32_t> remap(mesh.Positions.size());
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vec3& p = mesh.Positions[i];
        auto [it, added] = index.try_emplace({p.x, p.y, p.z}, uint32_t(out.Positions.size()));
        if (added) {
            out.Positions.push_back(p);
            out.Normals.push_back(i < mesh.Normals.size() ? mesh.Normals[i] : Vec3(0, 1, 0));
            if (!mesh.Uvs.empty()) out.Uvs.push_back(mesh.Uvs[i]);
        }
        remap[i] = it->second;
    }
    out.Indices.reserve(mesh.Indices.size());
    // The result has no more vertices than the source, so an out-of-range index copied as it is
    // stays out of range and IsValid still rejects it.
    for (uint32_t i : mesh.Indices) out.Indices.push_back(i < remap.size() ? remap[i] : i);
    return out;
}

}  // namespace engine
