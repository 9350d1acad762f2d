// A level's set-up when its controller starts: environment templates, graphics preset, secondary
// skins, and the wiring of zones, bot groups, bridges and first-level hints.
#include <climits>

#include "deform/ColorByHeight.h"
#include "engine/core/Log.h"
#include "engine/render/scene/MeshRenderer.h"
#include "flow/EnvironmentData.h"
#include "flow/LevelFixture.h"
#include "frame/GameSystems.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/zones/Building.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelBridge.h"
#include "gameplay/zones/LevelJumper.h"
#include "gameplay/zones/LevelZone.h"

namespace flowtest {

using namespace Quorlin::Dunmarrow;

namespace {

// Builds the JSON object with which a level template points at another of its own objects:
// Ref("Zone0/In") gives {"$ref": "Zone0/In"}. The path counts from the level's root, not from the
// object that holds the reference, so nested components still spell it out in full.
std::string Ref(const std::string& path) { return "{\"$ref\": \"" + path + "\"}"; }

// The LevelZone component refers to its parts by path, so the child names further down must match
// the Ref calls exactly. Proxy starts inactive, which lets a test see the set-up switch it on. The
// In trigger sets IsInput and the Out trigger leaves it out. Border and body get different
// materials, so a shared one can only come from the environment.
std::string Zone(int i) {
    const std::string z = "Zone" + std::to_string(i);
    return "{ \"name\": \"" + z +
           "\", \"components\": [ { \"type\": \"LevelZone\", \"ZoneProxy\": " + Ref(z + "/Proxy") +
           ", \"InTrigger\": " + Ref(z + "/In") + ", \"OutTrigger\": " + Ref(z + "/Out") +
           ", \"Jumper\": " + Ref(z + "/Jumper") + ", \"Bots\": " + Ref(z + "/Bots") +
           ", \"Building\": " + Ref(z + "/Building") + ", \"OutBlocker\": " + Ref(z + "/OutBlocker") +
           " } ], \"children\": [" + "{ \"name\": \"Proxy\", \"active\": false }," +
           "{ \"name\": \"In\", \"tag\": \"InOut\", \"components\": [ { \"type\": \"InOutTrigger\", \"IsInput\": true "
           "} ] }," +
           "{ \"name\": \"Out\", \"tag\": \"InOut\", \"components\": [ { \"type\": \"InOutTrigger\" } ] }," +
           "{ \"name\": \"Jumper\", \"tag\": \"Jumper\", \"components\": [ { \"type\": \"LevelJumper\" } ] }," +
           "{ \"name\": \"Bots\", \"components\": [ { \"type\": \"GroupMover\" } ] }," +
           "{ \"name\": \"OutBlocker\" }," +
           "{ \"name\": \"Building\", \"components\": [ { \"type\": \"Building\", \"Border\": " +
           Ref(z + "/Building/Border") + ", \"BuildingBody\": " + Ref(z + "/Building/Body") + " } ], \"children\": [ " +
           "{ \"name\": \"Border\", \"components\": [ { \"type\": \"MeshRenderer\", \"Material\": \"materials/plinth\" "
           "} ] }, " +
           "{ \"name\": \"Body\", \"components\": [ { \"type\": \"MeshRenderer\", \"Material\": \"materials/body\" } ] "
           "} ] } ] }";
}

// V0 starts active and V1 and V2 inactive, so an untouched bridge shows visual 0 and any other
// choice is visible as a change. With a gate, OnZoneCleaned holds one call, SetActive(true) on the
// object at that path. With an empty gate the field is left out altogether, as for the start
// bridge.
std::string Bridge(const std::string& name, const std::string& gate) {
    return "{ \"name\": \"" + name + "\", \"components\": [ { \"type\": \"LevelBridge\", \"BridgeVisual\": [" +
           Ref(name + "/V0") + ", " + Ref(name + "/V1") + ", " + Ref(name + "/V2") + "]" +
           (gate.empty() ? std::string()
                         : ", \"OnZoneCleaned\": [ { \"target\": \"" + gate +
                               "\", \"component\": \"GameObject\", \"method\": \"SetActive\", \"args\": [true] } ]") +
           " } ], \"children\": [ { \"name\": \"V0\" }, { \"name\": \"V1\", \"active\": false }, "
           "{ \"name\": \"V2\", \"active\": false } ] }";
}

// Three zones, two bridges (each opening a gate), a start bridge, both hints and two skin places.
std::string ArenaLevel(const std::string& environment) {
    // The lists are deliberately uneven: three zones and three power shares, but two bridges, so
    // zones 0 and 1 each have a bridge to open and zone 2 has none. Gates and arrow start inactive
    // because the tests watch for them to appear, while the Tutor hint starts visible because it
    // is expected to go away.
    return "{ \"components\": [ { \"type\": \"LevelController\", \"NeededProgression\": 30, \"GraphicsPreset\": "
           "\"Preset_2\", "
           "\"EnvironmentTemplate\": \"" +
           environment + "\", \"Zones\": [" + Ref("Zone0") + ", " + Ref("Zone1") + ", " + Ref("Zone2") +
           "], \"Bridges\": [" + Ref("Bridge0") + ", " + Ref("Bridge1") +
           "], \"EnemiesPowerPercentForGroup\": [0.2, 0.3, 0.5], \"NextZoneArrow\": " + Ref("Arrow") +
           ", \"Tutor\": " + Ref("Tutor") + ", \"StartBridge\": " + Ref("StartBridge") +
           ", \"SecondarySkinsTransforms\": [" + Ref("Skin0") + ", " + Ref("Skin1") + "] } ], \"children\": [" +
           Zone(0) + ", " + Zone(1) + ", " + Zone(2) + ", " + Bridge("Bridge0", "Gate0") + ", " +
           Bridge("Bridge1", "Gate1") + ", " + Bridge("StartBridge", "") +
           ", { \"name\": \"Gate0\", \"active\": false }, { \"name\": \"Gate1\", \"active\": false }"
           ", { \"name\": \"Arrow\", \"active\": false }, { \"name\": \"Tutor\" }"
           ", { \"name\": \"Skin0\" }, { \"name\": \"Skin1\" } ] }";
}

}  // namespace

// Fixture for tests that play the arena level: it writes the level with its materials, environment
// and skin templates, records preset changes, and finds objects of the running level by path.
// Nothing is started here, so a test can still change the config or the stored level before
// calling Start.
class LevelSetup : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Quorlin::AppSDK::InstallGameSystems(eng);
        config->EnvironmentTemplatesEnabled = true;
        Write("materials/plinth", R"({ "kind": "Lit", "colors": { "_BaseColor": "#6E7280" } })");
        Write("materials/body", R"({ "kind": "Lit", "colors": { "_BaseColor": "#E2D6C2" } })");
        // Every value here differs from what the arena builds by itself: borders are on, V0 is the
        // visible bridge part and the body has its own colour. A test can therefore tell from the
        // result whether the environment was applied.
        Write("env/two", R"({ "components": [ { "type": "EnvironmentData", "UseBorder": false, "BridgeVisualID": 2,
                                                "BuildingMaterial": { "kind": "Lit", "colors": { "_BaseColor": "#203040" } } } ],
                              "children": [ { "name": "Ground" } ] })");
        Write("skins/copy", R"({ "name": "SkinCopy" })");
        Write("levels/arena", ArenaLevel("env/two"));
        // The same arena stands at both positions, so a test can build it a second time through
        // InstantiateLevel(1) and see the set-up run afresh.
        levels->Levels = {"arena", "arena"};
        // This has to follow the base SetUp, which clears the hook. The lambda holds this, and the
        // base TearDown clears the hook again, so it doesn't outlive the fixture.
        LevelSetupServices::ChangeGraphicsPreset = [this](GraphicsPresetsEnum p) { presets.push_back(p); };
    }
    // Walks from the current level's root, one name per step, looking only at direct children. For
    // "Zone0/In" the first pass takes "Zone0" and sets start to 6, the second takes "In" and sets
    // start to 9, which is past the size of 8 and ends the loop. An empty path gives the root
    // itself. The level is looked up on each call, so after a new level is built the same path
    // finds the new object.
    engine::GameObject& Find(const std::string& path) {
        engine::Transform* t = &gm->CurrentLevelGO->transform();
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string name = path.substr(start, end - start);
            engine::Transform* next = nullptr;
            // The loop doesn't stop at a match, so among siblings of the same name the last one
            // wins.
            for (engine::GameObject* child : t->Children())
                if (child->name() == name) next = &child->transform();
            // A mistyped path ends the test with the whole path in the message, and callers can
            // use the returned reference without a null check.
            if (!next) throw std::runtime_error("no object " + path);
            t = next;
            start = end + 1;
        }
        return t->gameObject();
    }
    template <class T>
    T& Get(const std::string& path) {
        // The object must carry a T, because the result is dereferenced straight away.
        return *Find(path).GetComponent<T>();
    }
    // Presets in the order they were requested. Comparing the whole vector also checks how many
    // times the hook was called.
    std::vector<GraphicsPresetsEnum> presets;
};

TEST_F(LevelSetup, ZonesBotGroupsAndBridgesAreWiredInOrder) {
    GameManager& g = Start();
    eng.RunFrames(1, 0.02f);  // the controller starts one frame after the level was built
    EXPECT_EQ(presets, std::vector<GraphicsPresetsEnum>{GraphicsPresetsEnum::Preset_2});
    ASSERT_TRUE(g.EnvironmentData);
    EXPECT_EQ(g.EnvironmentData->BridgeVisualID, 2);

    // Visual 2 was inactive in the template and visual 0 active, so both must have changed.
    // StartBridge is included because it is a field of its own, outside the Bridges list.
    for (const char* bridge : {"Bridge0", "Bridge1", "StartBridge"}) {
        EXPECT_FALSE(Find(std::string(bridge) + "/V0").activeSelf()) << bridge;
        EXPECT_FALSE(Find(std::string(bridge) + "/V1").activeSelf()) << bridge;
        EXPECT_TRUE(Find(std::string(bridge) + "/V2").activeSelf()) << bridge;
    }
    // All proxies start inactive, so an active one in zone 0 and an inactive one in zone 1 show
    // that the set-up opens with the first zone.
    EXPECT_TRUE(Find("Zone0/Proxy").activeSelf());
    EXPECT_FALSE(Find("Zone1/Proxy").activeSelf());
    const float power[] = {0.2f, 0.3f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const std::string z = "Zone" + std::to_string(i);
        EXPECT_FALSE(Find(z + "/Building/Border").activeSelf()) << z;  // the environment hides borders
        // ...and dresses border and body in its one shared building material.
        for (const char* part : {"/Building/Border", "/Building/Body"})
            EXPECT_EQ(Get<engine::MeshRenderer>(z + part).SharedMaterial(), g.EnvironmentData->BuildingMaterial->Shared)
                << z << part;
        auto& bots = Get<GroupMover>(z + "/Bots");
        EXPECT_FLOAT_EQ(bots.PercentPowerForGroup, power[i]);
        EXPECT_TRUE(bots.IsInitialized() && bots.WaitsForTrigger()) << z;
        EXPECT_EQ(static_cast<bool>(bots.CleanZoneCallback()), i < 2) << z;  // zone 2 has no bridge
        EXPECT_EQ(Get<InOutTrigger>(z + "/In").ZoneID, i);
        EXPECT_EQ(Get<InOutTrigger>(z + "/Out").ZoneID, i);
        const bool last = i == 2;
        // The last zone has no next one, and its two triggers mark that differently. For i = 1
        // both get 2; for i = 2 the In trigger gets 0 and the Out trigger INT_MAX.
        EXPECT_EQ(Get<InOutTrigger>(z + "/In").NextZoneID, last ? 0 : i + 1) << z;
        EXPECT_EQ(Get<InOutTrigger>(z + "/Out").NextZoneID, last ? INT_MAX : i + 1) << z;
        EXPECT_EQ(Get<LevelJumper>(z + "/Jumper").ToZoneId, last ? 0 : i + 1) << z;
        // The last zone's jumper, Out trigger and blocker are all switched off, as there is no
        // further zone to lead to.
        EXPECT_EQ(Find(z + "/Jumper").activeSelf(), !last) << z;
        EXPECT_EQ(Find(z + "/Out").activeSelf(), !last) << z;
        EXPECT_EQ(Find(z + "/OutBlocker").activeSelf(), !last) << z;
    }

    // Zone 1 cleaned opens bridge 1 only, and no hint changes outside zone 0.
    Get<GroupMover>("Zone1/Bots").CleanZoneCallback()();
    // Calling the callback directly takes the place of clearing the zone's bots. Zone 1 goes
    // first, while the arrow is still hidden, so that a hint reacting to the wrong zone would
    // show.
    EXPECT_TRUE(Find("Gate1").activeSelf());
    EXPECT_FALSE(Find("Gate0").activeSelf());
    EXPECT_FALSE(Find("Arrow").activeSelf());
    // Zone 0 cleaned on level 1: bridge 0 opens, the arrow shows and the hint shrinks away in 0.2 s.
    Get<GroupMover>("Zone0/Bots").CleanZoneCallback()();
    EXPECT_TRUE(Find("Gate0").activeSelf());
    EXPECT_TRUE(Find("Arrow").activeSelf());
    // 15 frames of 0.02 s make 0.3 s, enough for the 0.2 s shrink to finish.
    eng.RunFrames(15, 0.02f);
    EXPECT_NEAR(Find("Tutor").transform().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(LevelSetup, HintsStayOnLaterLevelsAndSecondarySkinsNeedASkin) {
    config->UseSecondarySlotForAccumulatedSkins = true;
    // The level must be stored before Start, so that the game comes up on level 2 and the
    // first-level hints don't apply.
    Store().SetInt("clevel", 2);
    engine::LogCapture log;
    GameManager& g = Start();
    eng.RunFrames(1, 0.02f);
    // The fixture's SetUp left SecondarySkinTemplate null, so with the secondary slot switched on
    // the set-up logs the failure and leaves the skin places empty.
    EXPECT_TRUE(log.Contains("Secondary skin instantiation failed: no skin found"));
    EXPECT_EQ(Find("Skin0").transform().Children().size(), 0u);
    Get<GroupMover>("Zone0/Bots").CleanZoneCallback()();
    EXPECT_TRUE(Find("Gate0").activeSelf());
    EXPECT_FALSE(Find("Arrow").activeSelf());
    eng.RunFrames(15, 0.02f);
    // After the same 0.3 s that removes the hint on level 1, it still has its full scale.
    EXPECT_FLOAT_EQ(Find("Tutor").transform().LocalScale().x, 1.0f);

    // With a secondary skin, one copy goes under each place.
    LevelSetupServices::SecondarySkinTemplate = [this] { return Load("skins/copy"); };
    // The index counts from zero, so this builds the second arena entry. The set-up runs again on
    // its next frame, now with a skin to copy.
    g.InstantiateLevel(1);
    eng.RunFrames(1, 0.02f);
    for (const char* place : {"Skin0", "Skin1"}) {
        // ASSERT rather than EXPECT, because the next line indexes the first child.
        ASSERT_EQ(Find(place).transform().Children().size(), 1u) << place;
        EXPECT_EQ(Find(place).transform().Children()[0]->name(), "SkinCopy");
    }
}

TEST_F(LevelSetup, WithoutEnvironmentTemplatesEverythingKeepsItsBuiltInLook) {
    // Overrides the value from SetUp, and does so before Start so that the first level's set-up
    // already sees it.
    config->EnvironmentTemplatesEnabled = false;
    GameManager& g = Start();
    eng.RunFrames(1, 0.02f);
    EXPECT_FALSE(g._currentEnv);
    // The template env/two exists, so the null result comes from the switch and not from a missing
    // file.
    EXPECT_EQ(g.InitializeEnvironment("env/two"), nullptr);
    EXPECT_TRUE(Find("Bridge0/V0").activeSelf());
    EXPECT_FALSE(Find("Bridge0/V2").activeSelf());
    EXPECT_TRUE(Find("Zone0/Building/Border").activeSelf());
    // The body's own red is 0xE2 / 255, about 0.89, while the environment's material would give
    // 0x20 / 255, about 0.13, far outside the tolerance.
    EXPECT_NEAR(Get<engine::MeshRenderer>("Zone0/Building/Body").GetColor("_BaseColor").x, 0xE2 / 255.0f, 0.01f)
        << "the body keeps its own material";
}

// Levels sharing an environment keep its one instance; another template replaces it; a missing one
// keeps what is in force.
TEST_F(LevelFixture, EnvironmentIsBuiltOncePerTemplateAndReplacedForAnother) {
    config->EnvironmentTemplatesEnabled = true;
    Write("env/one", R"({ "components": [ { "type": "EnvironmentData", "BridgeVisualID": 1 } ] })");
    Write("env/two", R"({ "components": [ { "type": "EnvironmentData", "BridgeVisualID": 2 } ] })");
    WriteLevel("a", R"("EnvironmentTemplate": "env/one")");
    WriteLevel("b", R"("EnvironmentTemplate": "env/one")");
    WriteLevel("c", R"("EnvironmentTemplate": "env/two")");
    WriteLevel("d", R"("EnvironmentTemplate": "env/missing")");
    levels->Levels = {"a", "b", "c", "d"};
    GameManager& g = Start();
    // Builds the level at a zero-based index and runs the one frame in which its controller
    // starts, since that is when the environment is chosen.
    auto play = [&](int index) {
        g.InstantiateLevel(index);
        eng.RunFrames(1, 0.02f);
    };
    eng.RunFrames(1, 0.02f);  // level a's set-up
    // A Ref becomes false once its object is destroyed, which the check after level c relies on; a
    // raw pointer couldn't tell.
    engine::Ref<engine::GameObject> one = g._currentEnv;
    ASSERT_TRUE(one);
    EXPECT_EQ(g._currentEnvTemplateName, "env/one");
    play(1);
    // Compares the object itself, since a rebuilt environment would carry the same values and pass
    // a check on BridgeVisualID alone.
    EXPECT_EQ(g._currentEnv.Get(), one.Get());  // not re-created
    EXPECT_EQ(g.EnvironmentData->BridgeVisualID, 1);
    play(2);
    EXPECT_FALSE(one);  // replaced
    ASSERT_TRUE(g._currentEnv);
    EXPECT_EQ(g.EnvironmentData->BridgeVisualID, 2);
    engine::Ref<engine::GameObject> two = g._currentEnv;
    // Level d names a template that was never written. Both the object and the remembered name
    // must stay those of env/two.
    play(3);
    EXPECT_EQ(g._currentEnv.Get(), two.Get());  // a missing template keeps the environment in force
    EXPECT_EQ(g.EnvironmentData->BridgeVisualID, 2);
    EXPECT_EQ(g._currentEnvTemplateName, "env/two");
    // An environment lost (its object destroyed elsewhere) is built again for the same template.
    engine::GameObject::Destroy(two.Get());
    eng.RunFrames(1, 0.02f);
    // The remembered name is still env/two at this point, so matching names alone must not count
    // as already built; the lost instance has to be noticed too.
    ASSERT_NE(g.InitializeEnvironment("env/two"), nullptr);
    EXPECT_TRUE(g._currentEnv);
}

// An environment that names a building material and a field palette dresses every zone's building
// (body and border) and gradient; one that names neither leaves both as the level built them.
TEST_F(LevelFixture, EnvironmentDressesBuildingsAndTheFieldGradient) {
    config->EnvironmentTemplatesEnabled = true;
    Write("materials/stone", R"({ "kind": "Lit", "colors": { "_BaseColor": "#336699" } })");
    Write("materials/plain", R"({ "kind": "Lit", "colors": { "_BaseColor": "#FFFFFF" } })");
    Write("env/dressed", R"({ "components": [ { "type": "EnvironmentData", "UseBorder": true,
        "BuildingMaterial": "materials/stone", "UseCellColors": true, "CellColor": "#102030", "CellMaxColor": "#FF0000" } ] })");
    Write("env/bare", R"({ "components": [ { "type": "EnvironmentData", "UseBorder": true } ] })");
    // Both levels use this same zone text, so any difference between them comes from their
    // environments. The zone names itself as its proxy, and body and border share one plain
    // material.
    const std::string zone =
        R"([ { "name": "Zone0", "components": [ { "type": "LevelZone", "ZoneProxy": { "$ref": "Zone0" },
        "CellsRoot": { "$ref": "Zone0/Cells" }, "Building": { "$ref": "Zone0/Building" } } ],
      "children": [
        { "name": "Cells", "components": [ { "type": "ColorByHeight", "DefaultColor": "#8C8F99", "MaxColor": "#FF5A36" } ] },
        { "name": "Building", "components": [ { "type": "Building", "Border": { "$ref": "Zone0/Building/Border" },
                                                "BuildingBody": { "$ref": "Zone0/Building/Body" } } ],
          "children": [
            { "name": "Body", "components": [ { "type": "MeshRenderer", "Material": "materials/plain" } ] },
            { "name": "Border", "components": [ { "type": "MeshRenderer", "Material": "materials/plain" } ] } ] } ] } ])";
    WriteLevel(
        "dressed",
        R"("EnvironmentTemplate": "env/dressed", "Zones": [ { "$ref": "Zone0" } ], "EnemiesPowerPercentForGroup": [100])",
        zone);
    WriteLevel(
        "bare",
        R"("EnvironmentTemplate": "env/bare", "Zones": [ { "$ref": "Zone0" } ], "EnemiesPowerPercentForGroup": [100])",
        zone);
    // The bare level comes second on purpose: it also shows that the stone material and the
    // palette of the dressed level don't carry over.
    levels->Levels = {"dressed", "bare"};

    // The level number counts from 1, while InstantiateLevel counts from 0, so case 2 builds index
    // 1. Case 1 uses the level that Start has already built.
    struct Case {
        int level;
        engine::Color building, cell, cellMax;
    };
    // The stone material's #336699, which works out as 0.2, 0.4, 0.6.
    const engine::Color stone(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f);
    GameManager& g = Start();
    eng.RunFrames(1, 0.02f);  // the first level's set-up
    for (const Case& c : {Case{1, stone, {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f}, {1, 0, 0, 1}},
                          Case{2,
                               engine::Color(1.0f),
                               {0x8C / 255.0f, 0x8F / 255.0f, 0x99 / 255.0f, 1.0f},
                               {1.0f, 0x5A / 255.0f, 0x36 / 255.0f, 1.0f}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (c.level > 1) {
            g.InstantiateLevel(c.level - 1);
            eng.RunFrames(1, 0.02f);
        }
        engine::GameObject& zoneObject = *g.CurrentLevelGO->transform().Children()[0];
        auto* field = zoneObject.GetComponentInChildren<ColorByHeight>(true);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->DefaultColor, c.cell);
        EXPECT_EQ(field->MaxColor, c.cellMax);
        // Covers body and border alike, since both renderers sit below the zone object.
        for (engine::MeshRenderer* r : zoneObject.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ASSERT_TRUE(r->SharedMaterial()) << r->gameObject().name();
            EXPECT_EQ(r->SharedMaterial()->GetColor("_BaseColor", engine::Color(0.0f)), c.building)
                << r->gameObject().name();
        }
    }
}

// Plain exists but has no components, so the path resolves and only the component check can fail.
// The load must return nothing and still report both bad fields, not stop at the first.
TEST_F(LevelFixture, AReferenceLackingAViewNamesTheView) {
    // Zones and bridges are fields of abstract views; the error must name the view a developer can
    // look up, not the compiler's spelling of the type.
    WriteLevel("wrong", "\"Zones\": [" + Ref("Plain") + "], \"StartBridge\": " + Ref("Plain"),
               "[ { \"name\": \"Plain\" } ]");
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::Resources::Load("levels/wrong", &errors));
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    // The location reads as a path into the JSON: first component, field Zones, first element.
    EXPECT_NE(all.find("/components/0/Zones/0: 'Plain' has no LevelZoneView component"), std::string::npos) << all;
    EXPECT_NE(all.find("/components/0/StartBridge: 'Plain' has no LevelBridgeView component"), std::string::npos)
        << all;
}

}  // namespace flowtest

namespace flowtest {

// A level whose disabler hides a hint past level 2: shown on levels 1 and 2, hidden from 3 on, also
// when the list comes round to the same template again.
TEST_F(LevelFixture, AfterLevelDisablerHidesItsTargetOnceThePlayerIsPastItsLevel) {
    // The fields text closes the controller's brace early and opens a second component, whose
    // closing brace is the one WriteLevel adds. The disabler is given no level here, so the limit
    // of 2 is its own default.
    WriteLevel("hinted", R"("NeededProgression": 1 }, { "type": "AfterLevelDisabler", "Target": {"$ref": "Hint"})",
               R"([ { "name": "Hint" }, { "name": "Other" } ])");
    // With a single entry every level is built from the same template, so only the player's level
    // number can change the result.
    levels->Levels = {"hinted"};
    GameManager& g = Start();
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level > 1) {
            // Plays through one level in the order the game does: start, complete, then move on.
            // Each pass raises CurrentLevel by one, which the assertion below confirms before
            // anything depends on it.
            g.StartGame();
            g.LevelCompleted(false, false);
            g.NextLevel(false, false, false);
        }
        eng.RunFrames(1, 0.02f);  // the level's components start
        ASSERT_EQ(g.CurrentLevel, level);
        engine::Transform& levelRoot = g.CurrentLevelGO->transform();
        // Guards the two indexed accesses that follow: child 0 is Hint and child 1 is Other, in
        // template order.
        ASSERT_EQ(levelRoot.ChildCount(), 2);
        EXPECT_EQ(levelRoot.Children()[0]->activeSelf(), level <= 2);
        EXPECT_TRUE(levelRoot.Children()[1]->activeSelf()) << "only the target is hidden";
    }
}

// The shipped first level hides its ground marker when the list comes round to it again.
TEST_F(LevelFixture, TheFirstLevelsGroundMarkerIsGoneWhenTheListComesRound) {
    // Replaces the scratch folder set by SetUp, so the real level is loaded. TearDown restores the
    // earlier root and deletes only the scratch folder held in the root field, so the shipped
    // content is left alone.
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    levels->Levels = {"level_1"};
    // Level 11 on a list of one entry wraps round to level_1, with the player well past the first
    // level.
    Store().SetInt("clevel", 11);
    GameManager& g = Start();
    eng.RunFrames(1, 0.02f);
    engine::GameObject* tutor = nullptr;
    for (engine::GameObject* child : g.CurrentLevelGO->transform().Children())
        if (child->name() == "Tutor") tutor = child;
    // The marker must still exist as a direct child of the level's root: it is hidden, not
    // removed, and the next line dereferences it.
    ASSERT_NE(tutor, nullptr);
    EXPECT_FALSE(tutor->activeSelf());
}

}  // namespace flowtest
