#pragma once
// FlowFixture with real level templates: a scratch content folder the test writes templates into,
// the flow's types registered, and the level set-up's outside services reset.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "flow/FlowFixture.h"
#include "flow/FlowTypeRegistration.h"
#include "frame/LevelSetupServices.h"

namespace flowtest {

class LevelFixture : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterGameTypes();
        fakeLevels = false;
        _oldRoot = engine::Resources::Root();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(::testing::TempDir()) / ("dm_levels_" + std::string(info->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root.string());
        LevelSetupServices::ChangeGraphicsPreset = nullptr;
        LevelSetupServices::SecondarySkinTemplate = nullptr;
    }
    void TearDown() override {
        LevelSetupServices::ChangeGraphicsPreset = nullptr;
        LevelSetupServices::SecondarySkinTemplate = nullptr;
        engine::Resources::SetRoot(_oldRoot);
        std::filesystem::remove_all(root);
        FlowFixture::TearDown();
    }

    // Writes <root>/<resourcePath>.json.
    void Write(const std::string& resourcePath, const std::string& json) {
        auto file = root / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // A level whose root carries a LevelController with these fields (JSON members, without braces).
    void WriteLevel(const std::string& name, const std::string& controllerFields = "",
                    const std::string& children = "[]") {
        Write("levels/" + name, "{ \"components\": [ { \"type\": \"LevelController\"" +
                                    (controllerFields.empty() ? "" : ", " + controllerFields) +
                                    " } ], \"children\": " + children + " }");
    }
    engine::TemplateRef Load(const std::string& path) { return engine::Resources::Load(path); }

    std::filesystem::path root;

private:
    std::string _oldRoot;
};

}  // namespace flowtest
