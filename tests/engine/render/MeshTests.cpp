#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

namespace engine {
namespace {

struct PrimitiveCase {
    const char* Name;
    MeshData Mesh;
    Vec3 BoundsMin, BoundsMax;
};

std::vector<PrimitiveCase> Cases() {
    return {
        {"Cube", Primitives::Cube(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", Primitives::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Capsule", Primitives::Capsule(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Cylinder", Primitives::Cylinder(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Plane", Primitives::Plane(), {-5, 0, -5}, {5, 0, 5}},
        {"Quad", Primitives::Quad(), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
}

TEST(Primitives, AreValidWithUnitNormalsAndExpectedBounds) {
    for (const PrimitiveCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Mesh.IsValid());
        EXPECT_GT(c.Mesh.TriangleCount(), 0u);
        for (const Vec3& n : c.Mesh.Normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        Vec3 lo = c.Mesh.BoundsMin(), hi = c.Mesh.BoundsMax();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.BoundsMin[k], 0.02f) << "axis " << k;
            EXPECT_NEAR(hi[k], c.BoundsMax[k], 0.02f) << "axis " << k;
        }
    }
}

// Front faces wind clockwise seen from outside: in the left-handed frame the plain cross product of the
// edges then points along the surface normal. A flipped triangle would be culled and leave a hole.
TEST(Primitives, EveryTriangleFacesAlongItsNormals) {
    for (const PrimitiveCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const MeshData& m = c.Mesh;
        for (size_t t = 0; t < m.Indices.size(); t += 3) {
            uint32_t a = m.Indices[t], b = m.Indices[t + 1], d = m.Indices[t + 2];
            Vec3 cross = glm::cross(m.Positions[b] - m.Positions[a], m.Positions[d] - m.Positions[a]);
            Vec3 n = m.Normals[a] + m.Normals[b] + m.Normals[d];
            ASSERT_GT(glm::dot(cross, n), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(Primitives, ClosedShapesPointNormalsOutward) {
    for (const MeshData& m : {Primitives::Cube(), Primitives::Sphere(), Primitives::Capsule(), Primitives::Cylinder()})
        for (size_t i = 0; i < m.VertexCount(); ++i) EXPECT_GE(glm::dot(m.Positions[i], m.Normals[i]), 0.0f);
}

TEST(Primitives, CountsFollowTheSubdivision) {
    EXPECT_EQ(Primitives::Cube().VertexCount(), 24u);
    EXPECT_EQ(Primitives::Cube().TriangleCount(), 12u);
    EXPECT_EQ(Primitives::Plane(10).TriangleCount(), 200u);
    EXPECT_EQ(Primitives::Quad().TriangleCount(), 2u);
    // 8 x 4 grid quads, minus the collapsed triangle of each quad touching a pole.
    EXPECT_EQ(Primitives::Sphere(8, 4).TriangleCount(), 8u * 4u * 2u - 16u);
}

// The depth pass draws welded copies: the same triangles corner for corner (so the same depths and the
// same winding for face culling), over fewer vertices.
TEST(Primitives, WeldedCopiesKeepEveryTriangleOverFewerVertices) {
    const std::pair<MeshData, size_t> cases[] = {{Primitives::Cube(), 8},
                                                 {Primitives::Plane(1), 4},
                                                 {Primitives::Sphere(10, 6), 0},
                                                 {Primitives::Capsule(10, 3), 0}};
    for (const auto& [mesh, corners] : cases) {
        const MeshData welded = Primitives::Welded(mesh);
        ASSERT_TRUE(welded.IsValid());
        if (corners) EXPECT_EQ(welded.VertexCount(), corners);
        else EXPECT_LT(welded.VertexCount(), mesh.VertexCount());  // the poles' rings of copies merge
        ASSERT_EQ(welded.Indices.size(), mesh.Indices.size());
        for (size_t i = 0; i < mesh.Indices.size(); ++i)
            ASSERT_EQ(welded.Positions[welded.Indices[i]], mesh.Positions[mesh.Indices[i]]) << "index " << i;
    }
}

TEST(MeshData, ComputeNormalsAndValidity) {
    MeshData m;
    m.Positions = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m.Indices = {0, 1, 2};  // clockwise seen from -z: faces the default camera
    m.ComputeNormals();
    ASSERT_TRUE(m.IsValid());
    EXPECT_NEAR(m.Normals[0].z, -1.0f, 1e-6f);
    m.Indices = {0, 1, 3};
    EXPECT_FALSE(m.IsValid());
    m.Indices = {0, 1};
    EXPECT_FALSE(m.IsValid());
}

}  // namespace
}  // namespace engine
