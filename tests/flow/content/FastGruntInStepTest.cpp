// The fast grunt is a copy of the grunt with a body of its own (content/bots/bot_grunt_fast.json): a
// nested template cannot swap meshes deep in the rig. Only looks and speed may differ; a collider,
// bone, joint or reaction changed on one and not the other would make the two play apart unnoticed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace contenttest {
namespace {

using nlohmann::json;

json Read(const std::string& name) {
    std::ifstream in(std::string(DM_TEST_CONTENT_DIR) + "/bots/" + name);
    return json::parse(in);
}

// What the copy may change: meshes, comments, the root's name, the mover's speeds and the grunt's antenna.
void StripLooks(json& node) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end();) {
        if (it.key().rfind("//", 0) == 0) it = node.erase(it);
        else ++it;
    }
    if (node.contains("components")) {
        for (json& c : node["components"]) {
            if (c["type"] == "MeshRenderer") c.erase("Mesh");
            if (c["type"] == "CharacterMover") c.erase("MovementSettings");
        }
    }
    if (node.contains("children")) {
        json kept = json::array();
        for (json& child : node["children"]) {
            if (child.value("name", "") == "AccentAntenna") continue;
            StripLooks(child);
            kept.push_back(child);
        }
        node["children"] = kept;
    }
}

TEST(FastGrunt, IsTheGruntWithItsOwnLooksAndSpeed) {
    json grunt = Read("bot_grunt.json"), fast = Read("bot_grunt_fast.json");
    ASSERT_EQ(fast["name"], "BotGruntFast");
    // Its own speed, and the heads that tell the two apart.
    double gruntSpeed = 0, fastSpeed = 0;
    for (const json& c : grunt["components"])
        if (c["type"] == "CharacterMover") gruntSpeed = c["MovementSettings"]["CharacterMoveSpeed"];
    for (const json& c : fast["components"])
        if (c["type"] == "CharacterMover") fastSpeed = c["MovementSettings"]["CharacterMoveSpeed"];
    EXPECT_GT(fastSpeed, gruntSpeed);
    EXPECT_NE(grunt.dump().find("meshes/grunt_head"), std::string::npos);
    EXPECT_NE(fast.dump().find("meshes/runner_head"), std::string::npos);

    grunt.erase("name");
    fast.erase("name");
    StripLooks(grunt);
    StripLooks(fast);
    EXPECT_EQ(grunt, fast) << "bot_grunt_fast.json has drifted from bot_grunt.json beyond its looks and speed";
}

}  // namespace
}  // namespace contenttest
