/*
 * Points the shared resource root at the test content directory, loads the catalogue and checks
 * that both icon paths of each skin name regular files under that directory. Icon paths are
 * therefore relative to the content root. The previous root is put back after the loop.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameTypes.h"
#include "engine/assets/Resources.h"
#include "skins/SkinsConfigurationPreset.h"

using Quorlin::Casual::SDK::SkinsConfigurationPreset;

// Every skin of the shipped catalogue has its two icons on disk (drawn by tools/make_skin_icons.py).
TEST(SkinIconsTest, EveryShippedSkinHasItsIcons) {
    Quorlin::Casual::SDK::RegisterGameTypes();
    std::string old = engine::Resources::Root();
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    std::string err;
    auto preset = SkinsConfigurationPreset::Load("skins/skins_catalogue", &err);
    ASSERT_TRUE(preset) << err;
    ASSERT_FALSE(preset->Skins.empty());
    for (const auto& skin : preset->Skins)
        for (const std::string& icon : {skin.IconUnlocked, skin.IconLocked}) {
            ASSERT_FALSE(icon.empty());
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(DM_TEST_CONTENT_DIR) / icon)) << icon;
        }
    engine::Resources::SetRoot(old);
}
