// The authored meshes under content/meshes as the renderer gets them. Whether every mesh a template
// names exists is the content check's (HeadlessRunTest runs it on the shipped content); this checks
// the files themselves: they parse, they are consistent, they have a plausible size, and their faces
// wind the way the renderer culls, which an export through a mirrored axis map gets wrong silently
// (the model turns inside out: its far side drawn, its near side culled).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/scene/MeshAsset.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr float MIN_EXTENT_M = 0.005f;  // the thinnest authored part (a visor band) is ~0.03
constexpr float MAX_EXTENT_M = 12.0f;   // the largest prop (a dune) is ~8 across
constexpr size_t MAX_TRIANGLES = 1000;  // they ship to the browser: a few hundred each

// Six times the volume the triangles enclose, positive when the plain cross product of each triangle's
// edges (the renderer's front side) points out of the shape.
double SignedVolume6(const MeshData& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.Indices.size(); t += 3) {
        const Vec3 &a = m.Positions[m.Indices[t]], &b = m.Positions[m.Indices[t + 1]],
                   &c = m.Positions[m.Indices[t + 2]];
        v += double(glm::dot(a, glm::cross(b, c)));
    }
    return v;
}

// Volume of the axis-aligned box around the mesh, times six.
double BoxVolume6(const MeshData& m) {
    Vec3 size = m.BoundsMax() - m.BoundsMin();
    return 6.0 * double(size.x) * double(size.y) * double(size.z);
}

TEST(ShippedMeshes, EveryFileParsesWithSaneBoundsAndFacesWoundOutward) {
    const fs::path dir = fs::path(DM_TEST_CONTENT_DIR) / "meshes";
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(entry.path().extension(), ".json") << "nothing reads other files here";
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto mesh = MeshAssets::ParseText(text.str(), name, &error);
        ASSERT_TRUE(mesh) << error;
        ++files;
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_GT(mesh->TriangleCount(), 0u);
        EXPECT_LE(mesh->TriangleCount(), MAX_TRIANGLES);
        const Vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::isfinite(lo[k]) && std::isfinite(hi[k]));
            EXPECT_GE(hi[k] - lo[k], MIN_EXTENT_M) << "axis " << k;
            EXPECT_LE(hi[k] - lo[k], MAX_EXTENT_M) << "axis " << k;
        }
        // Outward winding encloses a positive volume; an inside-out mesh a negative one. A real shape
        // fills a fair part of its box, so a tiny volume means faces that cancel (half of them flipped).
        const double volume = SignedVolume6(*mesh), box = BoxVolume6(*mesh);
        EXPECT_GT(volume, 0.05 * box) << "volume*6 " << volume << " of a box*6 " << box;
    }
    EXPECT_GT(files, 0);
}

// The check above on a mesh known to be turned inside out, so it is seen to catch one.
TEST(ShippedMeshes, AnInsideOutTetrahedronEnclosesANegativeVolume) {
    const char* outward =
        R"({ "positions": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]], "indices": [0,2,1, 0,1,3, 0,3,2, 1,2,3] })";
    const char* inward =
        R"({ "positions": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]], "indices": [0,1,2, 0,3,1, 0,2,3, 1,3,2] })";
    auto a = MeshAssets::ParseText(outward, "outward", nullptr);
    auto b = MeshAssets::ParseText(inward, "inward", nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(SignedVolume6(*a), 1.0, 1e-6);
    EXPECT_NEAR(SignedVolume6(*b), -1.0, 1e-6);
    // And the outward one is what the renderer's primitives call outward: computed normals leave the shape.
    for (size_t i = 0; i < a->VertexCount(); ++i)
        EXPECT_GE(glm::dot(a->Normals[i], a->Positions[i] - Vec3(0.25f)), 0.0f) << i;
}

}  // namespace
}  // namespace engine
