// The skin catalogue: the shipped asset, switching the playable character, previews and the reward
// mechanics' queries, on the real catalogue and fighter templates.
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/Instantiate.h"
#include "gameplay/fighter/FighterFixture.h"
#include "ui/CustomizeWindowController.h"
#include "ui/SkinButton.h"

namespace fightertest {

namespace {
// Returns the number of children not marked for destruction, while names, when given, receives all
// of them in child order, marked ones included. The two results can differ within a frame: one
// live character and two waiting to be destroyed give 1 and three names.
int LiveChildren(engine::GameObject& parent, std::vector<std::string>* names = nullptr) {
    int n = 0;
    for (engine::GameObject* c : parent.transform().Children()) {
        if (names) names->push_back(c->name());
        n += c->IsDestroyRequested() ? 0 : 1;
    }
    return n;
}
}  // namespace

TEST_F(FighterFixture, TheShippedCatalogueCoversEveryKindOverSeveralPages) {
    std::string error;
    auto preset = SkinsConfigurationPreset::Load("skins/skins_catalogue", &error);
    ASSERT_TRUE(preset) << error;
    ASSERT_GE(preset->Skins.size(), 8u);
    std::set<int> ids, pages;
    std::set<SkinUniqueness> kinds;
    for (const Skin& s : preset->Skins) {
        SCOPED_TRACE(s.Index);
        // The second member of insert's result is false when the id was already in the set, so a
        // repeated Index fails here.
        EXPECT_TRUE(ids.insert(s.Index).second) << "duplicate id";
        // Tens of the id pick the page, counted from zero: 10 to 19 give 0, 20 to 29 give 1, and
        // 43 gives 43 / 10 - 1 = 3.
        pages.insert(s.Index / 10 - 1);
        kinds.insert(s.Uniqueness);
        ASSERT_TRUE(s.SkinTemplate);
        ASSERT_TRUE(s.SkinPreviewTemplate);
        // Both templates are instantiated, because a reference that loads can still fail to build
        // or lack a part. The fighter must carry a controller and the full bone path down to the
        // head.
        engine::GameObject* fighter = engine::Instantiate(s.SkinTemplate);
        ASSERT_NE(fighter, nullptr);
        EXPECT_NE(fighter->GetComponent<PlayerController>(), nullptr);
        EXPECT_NE(fighter->transform().Find("Rotation/Body/Hips/Spine/Head"), nullptr);
        engine::GameObject* preview = engine::Instantiate(s.SkinPreviewTemplate);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetComponentInChildren<PlayerController>(), nullptr);  // display only
    }
    EXPECT_TRUE(ids.count(GameManager::DEFAULT_SKIN));
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_GE(pages.size(), 3u);
}

TEST_F(FighterFixture, ABrokenCatalogueIsRefusedNamingTheFileAndTheEntry) {
    namespace fs = std::filesystem;
    // The process id in the directory name keeps test processes that run at the same time out of
    // each other's files.
    fs::path dir = fs::temp_directory_path() / ("dm_skins_" + std::to_string(::getpid()));
    fs::create_directories(dir / "skins");
    // Each entry has its own mistake: the first names a template that is absent from this
    // directory, the second a kind the loader doesn't accept. One Load must report both, so it may
    // not stop at the first. The paths in the message count entries from zero, so /Skins/0 is the
    // skin with Index 10.
    std::ofstream(dir / "skins" / "bad.json")
        << R"({ "Skins": [ { "Index": 10, "SkinTemplate": "skins/none" }, { "Index": 11, "Uniqueness": "Rare" } ] })";
    engine::Resources::SetRoot(dir.string());
    std::string error;
    EXPECT_FALSE(SkinsConfigurationPreset::Load("skins/bad", &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/Skins/0/SkinTemplate"), std::string::npos) << error;
    EXPECT_NE(error.find("/Skins/1/Uniqueness"), std::string::npos) << error;
    EXPECT_FALSE(SkinsConfigurationPreset::Load("skins/missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // Later checks need the shipped content again, so the root goes back before the temporary
    // directory is deleted.
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    fs::remove_all(dir);
}

TEST_F(FighterFixture, ChangeSkinReplacesTheCharacterAndReportsItsController) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* first = Player();
    ASSERT_NE(first, nullptr);
    // Two changes without a frame between them. Destruction takes effect when a frame runs, so the
    // starting character and skin 11 are both still children when skin 20 arrives, and Player()
    // must already return the newest one.
    skins->ChangeSkin(11, false);
    skins->ChangeSkin(20, false);
    PlayerController* current = Player();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, first);
    EXPECT_EQ(gm->CurrentSkin, 20);
    EXPECT_EQ(GamePrefs::Store().GetInt(GameManager::CURRENT_SKIN_KEY, 0), 20);
    std::vector<std::string> names;
    EXPECT_EQ(LiveChildren(*playerRoot, &names), 1);
    ASSERT_EQ(names.size(), 3u);
    // Replaced characters keep their place in the child list and are told apart by the suffix:
    // index 0 is the starting one, 1 is skin 11 and 2 is the live skin 20.
    EXPECT_TRUE(names[0].ends_with(SkinsController::DELETE_SUFFIX));
    EXPECT_TRUE(names[1].ends_with(SkinsController::DELETE_SUFFIX));
    // One frame carries out the pending destructions and leaves the current character as the sole
    // child.
    eng.RunFrames(1, DT);
    EXPECT_EQ(playerRoot->transform().ChildCount(), 1);
    EXPECT_EQ(&current->transform(), playerRoot->transform().GetChild(0));

    skins->ChangeSkin(99, false);  // not catalogued: nothing changes
    eng.RunFrames(1, DT);
    EXPECT_EQ(Player(), current);
    EXPECT_EQ(gm->CurrentSkin, 20);
    EXPECT_EQ(playerRoot->transform().ChildCount(), 1);
}

TEST_F(FighterFixture, PreviewFollowsOnlyWhenAskedAndNamesTheSelectedSkin) {
    // The window has to exist before Start, since the skins controller is expected to hold it
    // right afterwards. The preview root and camera are assigned by hand later, and the garage is
    // reached as the parent of the preview root.
    auto* window = engine::GameObject::Create("Customize")->AddComponent<CustomizeWindowController>();
    engine::GameObject* garage = engine::GameObject::Create("Garage");
    engine::GameObject* previewRoot = engine::GameObject::Create("PreviewRoot", &garage->transform());
    engine::GameObject* camera = engine::GameObject::Create("PreviewCamera");
    ASSERT_NO_FATAL_FAILURE(Start());
    skins->PreviewRootObj = previewRoot;
    skins->PreviewCameraObj = camera;
    EXPECT_EQ(skins->CustomizeUiController.Get(), window);
    EXPECT_EQ(skins->GetGarageRoot(), garage);

    skins->PreparePreview(10);
    eng.RunFrames(1, DT);
    ASSERT_EQ(previewRoot->transform().ChildCount(), 1);
    EXPECT_EQ(previewRoot->transform().GetChild(0)->gameObject().name(), "Preview_10");
    // With false as second argument the character changes and the preview stays on 10. With true,
    // below, the old preview is replaced by Preview_13 and the window's selection follows.
    skins->ChangeSkin(12, false);
    eng.RunFrames(1, DT);
    EXPECT_EQ(previewRoot->transform().GetChild(0)->gameObject().name(), "Preview_10");
    skins->ChangeSkin(13, true);
    eng.RunFrames(1, DT);
    ASSERT_EQ(previewRoot->transform().ChildCount(), 1);
    EXPECT_EQ(previewRoot->transform().GetChild(0)->gameObject().name(), "Preview_13");
    EXPECT_EQ(window->CurrentSelectedSkin, 13);
    EXPECT_GE(window->UpdateCount(), 2);

    skins->ShowHidePreviewCamera(false);
    EXPECT_FALSE(camera->activeSelf());
    skins->RemovePreviewObj();
    // The removed preview is counted after a frame, once its destruction has been carried out.
    eng.RunFrames(1, DT);
    EXPECT_EQ(previewRoot->transform().ChildCount(), 0);
}

TEST_F(FighterFixture, QueriesByKindAndRandomPicksSkipOwnedSkins) {
    // The prize machine draws from the window's cells: a common one and two prize-machine ones.
    engine::GameObject* window = engine::GameObject::Create("Customize");
    for (int id : {11, 20, 21})
        engine::GameObject::Create("Skin", &window->transform())->AddComponent<SkinButton>()->SkinIndex = id;
    window->AddComponent<CustomizeWindowController>();
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<int> accumulation;
    // The expected list is compared in order, so GetSkins has to keep these skins in ascending id
    // order as well as filter by kind.
    for (const Skin& s : skins->GetSkins(SkinUniqueness::Accumulation)) accumulation.push_back(s.Index);
    EXPECT_EQ(accumulation, (std::vector<int>{40, 41, 42, 43}));
    EXPECT_EQ(skins->GetSkins(SkinUniqueness::Common).front().Index, 10);

    // With 40, 42 and 43 owned, 41 is the one accumulation skin left, so twenty draws must all
    // return it. Once 41 is owned too, the query answers -1.
    for (int id : {40, 42, 43}) gm->UnlockedSkins.push_back(id);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(skins->GetRandomSkinForAccumulation(), 41);
    gm->UnlockedSkins.push_back(41);
    EXPECT_EQ(skins->GetRandomSkinForAccumulation(), -1);

    std::set<int> offered;
    // Forty draws make a miss negligible: with an even pick between two skins, the chance that one
    // of them doesn't turn up is 2 / 2^40. The exact comparison also proves that the common skin
    // 11 is not offered, although it has a cell.
    for (int i = 0; i < 40; ++i)
        if (auto id = skins->RequestRandomSkinIndexForChest()) offered.insert(*id);
    EXPECT_EQ(offered, (std::set<int>{20, 21}));
    gm->UnlockedSkins.push_back(20);
    gm->UnlockedSkins.push_back(21);
    // An empty optional means nothing is left to win, where the accumulation query uses -1 for the
    // same case.
    EXPECT_FALSE(skins->RequestRandomSkinIndexForChest());

    EXPECT_EQ(skins->GetIconForSkin(20), "skins/icons/skin_20.png");
    EXPECT_EQ(skins->GetPlayerSkinTemplate(false), catalogue->GetSkinById(10)->SkinTemplate);
    EXPECT_FALSE(skins->GetPlayerSkinTemplate(true));  // the default secondary skin 100 is not catalogued
}

TEST_F(FighterFixture, SkinInfoDescribesUnlocksByKindAndSkipsSurpriseChests) {
    using namespace Quorlin::AppSDK::Services;
    ASSERT_NO_FATAL_FAILURE(Start());
    // One row for each kind plus an id outside the catalogue. Rarity and currency follow from the
    // kind: common 10 gives common and currency, 20 gives epic and achievement, 40 gives rare and
    // ads. In the rows with found false these two fields are fillers, because the loop moves on
    // before comparing them.
    struct Case {
        int id;
        bool found;
        SkinRarityType rarity;
        CurrencyType currency;
    } cases[] = {{10, true, SkinRarityType::common, CurrencyType::currency},
                 {20, true, SkinRarityType::epic, CurrencyType::achievement},
                 {40, true, SkinRarityType::rare, CurrencyType::ads},
                 {30, false, SkinRarityType::common, CurrencyType::currency},
                 {77, false, SkinRarityType::common, CurrencyType::currency}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto [found, info] = skins->GetSkinInfo(c.id);
        ASSERT_EQ(found, c.found);
        if (!found) continue;
        EXPECT_EQ(info.SkinId, c.id);
        EXPECT_EQ(info.SkinType, SkinType::character);
        EXPECT_EQ(info.SkinGettingType, SkinGettingType::random);
        EXPECT_EQ(info.SkinRarityType, c.rarity);
        EXPECT_EQ(info.CurrencyType, c.currency);
    }
}

}  // namespace fightertest
