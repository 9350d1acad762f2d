// The render system drawing a scene through the real GL renderer in a hidden window. Needs a display
// (run under `xvfb-run -a`); skips when there is none or no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/render/GlFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderEnvironment.h"
#include "engine/render/scene/RenderSceneTypes.h"
#include "engine/render/scene/RenderSystem.h"

namespace engine {
namespace {

class RenderSceneGl : public testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (!renderer) return;
        RegisterRenderTypes();
        RenderEnvironment::Reset();
    }

    static void ExpectPixel(const Image& img, int x, int y, int r, int g, int b, int tolerance = 8) {
        ExpectPixelNear(img, x, y, r, g, b, tolerance);
    }
};

TEST_F(RenderSceneGl, RedCubeInTheCentreBackgroundAtTheCorners) {
    Engine engine;
    engine.Input().SetScreenSize(W, H);
    RenderSystem& system = RenderSystem::Install(engine, renderer);
    system.SetViewportSize(W, H);
    bool overlayRan = false;
    system.SetOverlay([&](Canvas2D&) { overlayRan = true; });

    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 0, -5});
    auto* cam = camObject->AddComponent<Camera>();
    cam->BackgroundColor = math::Rgba(0, 0, 1);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Identity());  // shines along +z, onto the face the camera sees
    auto* light = sun->AddComponent<Light>();
    light->LightColor = Color(1.0f);
    RenderEnvironment::Ambient = math::Rgba(0, 0, 0);

    auto* cube = GameObject::Create("Cube")->AddComponent<MeshRenderer>();
    cube->Mesh = "Cube";
    cube->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit));
    cube->SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
    // A hidden second cube in front would cover the first: disabled renderers must not draw.
    auto* blocker = GameObject::Create("Blocker")->AddComponent<MeshRenderer>();
    blocker->transform().SetPosition({0, 0, -2});
    blocker->SetColor(Material::BASE_COLOR, math::Rgba(0, 1, 0));
    blocker->SetEnabled(false);

    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(overlayRan);
    EXPECT_EQ(system.LastStats().Instances, 1);
    Image img = renderer->CaptureFrame();
    ASSERT_EQ(img.Width, W);
    ASSERT_EQ(img.Height, H);
    uint8_t px[4];
    img.Pixel(W / 2, H / 2, px);
    EXPECT_GT(px[0], 200);
    EXPECT_LT(px[1], 30);
    EXPECT_LT(px[2], 30);
    for (auto [x, y] : {std::pair{1, 1}, {W - 2, 1}, {1, H - 2}, {W - 2, H - 2}}) ExpectPixel(img, x, y, 0, 0, 255);
}

}  // namespace
}  // namespace engine
