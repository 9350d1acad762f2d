// The cohort's graphics presets applied at level set-up: groups by their flags, the first entry of a
// preset wins, a missing preset changes nothing, and a preset without shadows drops the shadow pass.
#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderEnvironment.h"
#include "engine/render/scene/RenderSystem.h"
#include "feedback/GraphicsManager.h"
#include "flow/FlowFixture.h"
#include "frame/GameSystems.h"
#include "frame/LevelSetupServices.h"

namespace {

using namespace Quorlin::Casual::SDK;

// Fills just the light and ambient groups and leaves the other override flags as constructed. The
// intensity is the same 0.7 for each entry, so entries can be told apart only by shadows and
// ambient colour.
GraphicsPresetsSettings Entry(GraphicsPresetsEnum preset, LightShadowsType shadows, engine::Color ambient) {
    GraphicsPresetsSettings e;
    e.GraphicPreset = preset;
    e.PresetSettings.OverrideDirectionalLightSettings = true;
    e.PresetSettings.DirectionalLightShadows = shadows;
    e.PresetSettings.DirectionalLightIntensity = 0.7f;
    e.PresetSettings.OverrideAmbientSkySettings = true;
    e.PresetSettings.AmbientSkyColor = ambient;
    return e;
}

// Sets up a manager with a camera and a light, and a preset table that starts out empty for each
// test to fill.
class GraphicsManagerTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The render environment is static state that outlives a test. It is reset here and again
        // in TearDown, so that ambient or fog values don't leak from one test into the next.
        engine::RenderEnvironment::Reset();
        table = std::make_shared<GraphicsSettingsConfig>();
        // The cohort and the fixture share one table, so entries a test adds later are seen by the
        // manager without handing the table over again.
        Quorlin::AppSDK::QuorlinAbTestManager::ActiveCohort->GraphicsPreset = table;
        camera = engine::GameObject::Create("Lens")->AddComponent<engine::Camera>();
        light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        // Starting from Soft makes both outcomes visible: a preset that applies None changes the
        // value, and one that fails leaves it.
        light->Shadows = engine::ShadowType::Soft;
        graphics = engine::GameObject::Create("Graphics")->AddComponent<GraphicsManager>();
        graphics->MainCamera = camera;
        graphics->DirectionalLight = light;
    }
    void TearDown() override {
        engine::RenderEnvironment::Reset();
        FlowFixture::TearDown();
    }
    std::shared_ptr<GraphicsSettingsConfig> table;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    GraphicsManager* graphics = nullptr;
};

TEST_F(GraphicsManagerTest, LevelSetUpAppliesTheFirstMatchingEntryGroupByGroup) {
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Both entries are for Preset_1. If the later one won, the light would end up Hard and the
    // ambient blue, not None and red.
    table->GraphicsPresets = {Entry(GraphicsPresetsEnum::Preset_1, LightShadowsType::None, red),
                              Entry(GraphicsPresetsEnum::Preset_1, LightShadowsType::Hard, blue)};
    // Carries the ambient flag alone, so applying it after Preset_1 shows whether groups without a
    // flag are left as they were.
    GraphicsPresetsSettings ambientOnly;
    ambientOnly.GraphicPreset = GraphicsPresetsEnum::Preset_2;
    ambientOnly.PresetSettings.OverrideAmbientSkySettings = true;
    ambientOnly.PresetSettings.AmbientSkyColor = blue;
    table->GraphicsPresets.push_back(ambientOnly);
    Start();

    // Asserted because the next line calls through this hook, and calling an empty one would end
    // the test badly.
    ASSERT_TRUE(LevelSetupServices::ChangeGraphicsPreset);  // the level set-up reaches this manager
    LevelSetupServices::ChangeGraphicsPreset(GraphicsPresetsEnum::Preset_1);
    EXPECT_EQ(light->Shadows, engine::ShadowType::None);
    EXPECT_FLOAT_EQ(light->Intensity, 0.7f);
    EXPECT_EQ(engine::RenderEnvironment::Ambient, red);
    // Neither preset overrides the camera group, so this value has to survive the change to
    // Preset_2.
    const engine::Color background = camera->BackgroundColor;

    // Only the ambient group changes; the light keeps what the previous level left.
    graphics->ChangePreset(GraphicsPresetsEnum::Preset_2);
    EXPECT_EQ(engine::RenderEnvironment::Ambient, blue);
    EXPECT_EQ(light->Shadows, engine::ShadowType::None);
    EXPECT_EQ(camera->BackgroundColor, background);
}

TEST_F(GraphicsManagerTest, MissingPresetOrReferencesAreLoggedAndLeaveTheLookAlone) {
    table->GraphicsPresets = {Entry(GraphicsPresetsEnum::Default, LightShadowsType::None, {1, 0, 0, 1})};
    // Turned on so that the second half, with the camera reference emptied, has a camera group to
    // fail on.
    table->GraphicsPresets[0].PresetSettings.OverrideCameraSettings = true;
    Start();
    engine::LogCapture log;
    graphics->ChangePreset(GraphicsPresetsEnum::Preset_3);
    EXPECT_TRUE(log.Contains("No graphics settings found for Preset_3 preset"));
    // Soft is the value from SetUp. The only entry in the table would have set None, so it was not
    // used as a fallback for Preset_3.
    EXPECT_EQ(light->Shadows, engine::ShadowType::Soft);

    // The preset exists this time and only the camera is missing. That must cost the camera group
    // alone.
    graphics->MainCamera = engine::Ref<engine::Camera>();
    graphics->ChangePreset(GraphicsPresetsEnum::Default);
    EXPECT_TRUE(log.Contains("Overriding camera settings failed: No camera specified for GraphicsManager"));
    EXPECT_EQ(light->Shadows, engine::ShadowType::None);  // the other groups still apply
}

TEST_F(GraphicsManagerTest, ValuesTheRendererCannotDrawAreReportedOncePerPresetAndField) {
    // GraphicPreset is not set, so the entry keeps its initial preset, which the calls below
    // expect to be Default.
    GraphicsPresetsSettings e;
    e.PresetSettings.OverrideFogSettings = true;
    e.PresetSettings.UseFog = true;
    // The fog starts at 50 and ends at 20, so the range runs backwards.
    e.PresetSettings.FogStartDistance = 50;
    e.PresetSettings.FogEndDistance = 20;
    e.PresetSettings.OverrideAmbientSkySettings = true;
    // The alpha of 0.5 is the odd value here; the other ambient colours in these tests are opaque.
    e.PresetSettings.AmbientSkyColor = {0.2f, 0.2f, 0.2f, 0.5f};
    table->GraphicsPresets = {e};
    Start();
    engine::LogCapture log;
    graphics->ChangePreset(GraphicsPresetsEnum::Default);
    // The same preset is applied a second time, and each field's message must still be counted
    // once.
    graphics->ChangePreset(GraphicsPresetsEnum::Default);
    EXPECT_EQ(log.Count("Graphics preset Default: FogEndDistance"), 1);
    EXPECT_EQ(log.Count("Graphics preset Default: AmbientSkyColor"), 1);
    EXPECT_TRUE(engine::RenderEnvironment::Fog.Enabled);  // applied as the renderer reads it
}

// Drawn through the real renderer: the shadow map pass runs for the default preset and not for a
// cohort whose preset turns shadows off.
TEST_F(GraphicsManagerTest, PresetWithoutShadowsRendersWithoutTheShadowPass) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    engine::WindowOptions options;
    options.Width = 96;
    options.Height = 96;
    options.Hidden = true;
    options.VSync = false;
    std::string error;
    // Both are static and released from their owning pointers, so they are created once and live
    // until the process ends, beyond this test's engine. The renderer is tried only if the window
    // exists, and either failure leaves its reason in error for the skip message.
    static engine::Window* window = engine::Window::Create(options, &error).release();
    static engine::Renderer* renderer = window ? engine::Renderer::Create(&error).release() : nullptr;
    if (!renderer) GTEST_SKIP() << error;

    // The two entries differ only in shadows, so a change in the shadow pass can't come from the
    // ambient or intensity values.
    table->GraphicsPresets = {Entry(GraphicsPresetsEnum::Default, LightShadowsType::Soft, {0.3f, 0.3f, 0.3f, 1}),
                              Entry(GraphicsPresetsEnum::Preset_1, LightShadowsType::None, {0.3f, 0.3f, 0.3f, 1})};
    Start();
    // Passing the renderer makes this a real drawing run. The returned systems give access to the
    // render system, whose statistics are checked below.
    engine::RenderSystem& render = *Quorlin::AppSDK::InstallGameSystems(eng, renderer).Render;
    render.SetViewportSize(96, 96);
    eng.Input().SetScreenSize(96, 96);
    // From 6 up and 8 back, the origin lies about 37 degrees below the horizontal (atan of 6/8). A
    // pitch of 35 therefore puts the cube near the middle of the picture.
    camera->gameObject().transform().SetPosition({0, 6, -8});
    camera->gameObject().transform().SetEulerAngles({35, 0, 0});
    camera->gameObject().SetTag("MainCamera");
    auto* cube = engine::GameObject::Create("Cube")->AddComponent<engine::MeshRenderer>();
    auto* floor = engine::GameObject::Create("Floor")->AddComponent<engine::MeshRenderer>();
    // Wide, flat and just below the cube, so the scene has a surface under the object that casts
    // the shadow.
    floor->gameObject().transform().SetLocalScale({10, 0.1f, 10});
    floor->gameObject().transform().SetPosition({0, -0.6f, 0});
    (void)cube;

    graphics->ChangePreset(GraphicsPresetsEnum::Default);
    // The statistics describe the last frame, so one frame is rendered after each preset change
    // before they are read.
    eng.RunFrames(1, 0.02f);
    EXPECT_GT(render.LastStats().ShadowDrawCalls, 0);
    graphics->ChangePreset(GraphicsPresetsEnum::Preset_1);
    eng.RunFrames(1, 0.02f);
    EXPECT_EQ(render.LastStats().ShadowDrawCalls, 0);
    // Shows that the scene was still drawn. Without this check, a frame that rendered nothing
    // would also pass with zero shadow calls.
    EXPECT_GT(render.LastStats().DrawCalls, 0);
}

}  // namespace
