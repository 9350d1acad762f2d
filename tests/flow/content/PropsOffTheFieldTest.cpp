// The environments' props stand beside the play field, never on it: for every shipped level, each prop
// of its environment is instantiated with the level, and no prop's footprint may reach any piece the
// level draws (cells, walls, bridges, buildings, banners). A level laid out wider or longer than the
// strips tools/blender/place_props.py fills would otherwise grow rocks through its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/scene/MeshAsset.h"
#include "engine/render/scene/MeshRenderer.h"
#include "frame/GameSystems.h"
#include "frame/LevelSetupServices.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::MeshData;
using engine::Vec3;

constexpr float DT = 0.02f;
// In metres, measured along x or z between the boxes.
constexpr float CLEARANCE_M = 0.1f;  // props keep at least this far from anything of the level

// The box starts inside out, so the first point taken in sets both ends. One that never received a
// point overlaps nothing.
struct Box {
    Vec3 Min{1e9f}, Max{-1e9f};
    std::string Name;
    // Height is ignored, so a prop above or below a cell still counts as reaching it. The margin
    // widens this box only: with 0.1, an edge at x = 2.0 reaches a box that begins at 2.05 but not
    // one at 2.2, provided they also meet along z.
    bool OverlapsInPlan(const Box& o, float margin) const {
        return Min.x - margin < o.Max.x && o.Min.x < Max.x + margin && Min.z - margin < o.Max.z &&
               o.Min.z < Max.z + margin;
    }
};

// The built-in shapes are generated by name, anything else is loaded as an asset. Coarse shapes
// will do, as only their bounds are used. A mesh that fails to load comes back empty and yields no
// box.
MeshData MeshOf(const engine::MeshRenderer& r) {
    if (r.Mesh == "Cube") return engine::Primitives::Cube();
    if (r.Mesh == "Sphere") return engine::Primitives::Sphere(8, 6);
    if (r.Mesh == "Capsule") return engine::Primitives::Capsule(8, 3);
    if (r.Mesh == "Cylinder") return engine::Primitives::Cylinder(8);
    if (r.Mesh == "Plane") return engine::Primitives::Plane(1);
    if (r.Mesh == "Quad") return engine::Primitives::Quad();
    auto mesh = engine::MeshAssets::Load(r.Mesh);
    return mesh ? *mesh : MeshData{};
}

// World boxes of every renderer under root.
std::vector<Box> Footprints(GameObject& root) {
    std::vector<Box> out;
    // Inactive objects are included, so the zones of a level that are still switched off count as
    // part of its field.
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        MeshData mesh = MeshOf(*r);
        if (mesh.Positions.empty()) continue;
        const Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
        Box b;
        b.Name = r->gameObject().name();
        // The three bits of i pick the low or high end of each axis; i = 5 gives high x, low y,
        // high z. All eight corners are needed because a rotation can make any of them the
        // outermost. The world box of a turned mesh is larger than the mesh: a 2 by 2 footprint at
        // 45 degrees takes about 2.83 by 2.83.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            Vec3 w = r->transform().TransformPoint(corner);
            b.Min = glm::min(b.Min, w);
            b.Max = glm::max(b.Max, w);
        }
        out.push_back(b);
    }
    return out;
}

// Searches the raw JSON at any depth, so it does not depend on which component holds the field. If
// several are found the last one visited wins; if none, the result is empty and the test stops on
// it.
std::string EnvironmentOf(const std::filesystem::path& level) {
    std::ifstream in(level);
    const nlohmann::json j = nlohmann::json::parse(in);
    std::string found;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.is_object()) {
            if (n.contains("EnvironmentTemplate") && n["EnvironmentTemplate"].is_string())
                found = n["EnvironmentTemplate"].get<std::string>();
            for (const auto& [k, v] : n.items()) walk(v);
        } else if (n.is_array()) {
            for (const auto& v : n) walk(v);
        }
    };
    walk(j);
    return found;
}

TEST(EnvironmentProps, StandClearOfEveryShippedLevel) {
    engine::Log::SetConsoleEnabled(false);
    Quorlin::Casual::SDK::RegisterGameTypes();
    // The resource root is shared by the whole process, so the old one is kept and put back at the
    // end for the tests that follow.
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    // These hooks are static too; clearing them keeps callbacks or templates left by another test
    // out of the level set-up.
    Quorlin::Casual::SDK::LevelSetupServices::ChangeGraphicsPreset = nullptr;
    Quorlin::Casual::SDK::LevelSetupServices::SecondarySkinTemplate = nullptr;
    engine::Engine eng;
    Quorlin::AppSDK::InstallGameSystems(eng);

    int levels = 0, props = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DM_TEST_CONTENT_DIR) / "levels")) {
        if (e.path().extension() != ".json") continue;
        const std::string level = e.path().stem().string();
        SCOPED_TRACE(level);
        const std::string env = EnvironmentOf(e.path());
        ASSERT_FALSE(env.empty()) << "the level names no environment";
        auto levelTpl = engine::Resources::Load("levels/" + level);
        auto envTpl = engine::Resources::Load(env);
        ASSERT_TRUE(levelTpl && envTpl);
        GameObject* levelRoot = engine::Instantiate(levelTpl);
        GameObject* envRoot = engine::Instantiate(envTpl);
        // Positions are measured only after two frames, once the level has had time to set itself
        // up.
        eng.RunFrames(2, DT);
        GameObject* propsRoot = nullptr;
        for (GameObject* c : envRoot->transform().Children())
            if (c->name() == "Props") propsRoot = c;
        ASSERT_TRUE(propsRoot) << env << " has no Props";
        const std::vector<Box> field = Footprints(*levelRoot);
        // An empty or barely built field would let every prop pass, so a minimum number of boxes
        // is required first.
        ASSERT_GT(field.size(), 100u);
        for (GameObject* prop : propsRoot->transform().Children()) {
            for (const Box& p : Footprints(*prop)) {
                // Counts renderer boxes, not props: a prop made of three meshes adds three.
                ++props;
                for (const Box& f : field)
                    EXPECT_FALSE(p.OverlapsInPlan(f, CLEARANCE_M))
                        << env << ": " << prop->name() << " reaches " << f.Name << " of the level";
            }
        }
        // Both roots go before the next level is built, with a frame for the engine to finish
        // removing them, so levels do not pile up in one scene.
        GameObject::Destroy(levelRoot);
        GameObject::Destroy(envRoot);
        eng.RunFrames(1, DT);
        ++levels;
    }
    // Without these two checks an empty levels folder, or props without a mesh, would pass with
    // nothing compared.
    EXPECT_GT(levels, 0);
    EXPECT_GT(props, 0);
    engine::Resources::SetRoot(oldRoot);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace contenttest
