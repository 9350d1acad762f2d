// Pixel tests of the real GL renderer in a hidden window. They need a display (run under `xvfb-run -a`)
// and skip when there is none or no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/GlFixture.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

class RendererGl : public testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        settings = FrameSettings{};
        settings.Camera.Position = {0, 0, -5};
        settings.Camera.Rotation = math::Identity();
        settings.Camera.Background = math::Rgba(0, 0, 1);
        settings.Ambient = math::Rgba(0.2f, 0.2f, 0.2f);
        settings.Light.Rotation = math::Identity();  // shines along +z, straight at faces looking at the camera
        settings.Light.LightColor = Color(1.0f);
    }

    // The camera looking down on the ground at 45 degrees, under a sun straight above casting `shadows`.
    void LookDownUnderTheSun(ShadowType shadows) {
        settings.Camera.Position = {0, 8, -8};
        settings.Camera.Rotation = math::Euler({45, 0, 0});
        settings.Light.Rotation = math::Euler({90, 0, 0});
        settings.Light.Shadows = shadows;
        settings.Light.ShadowDistance = 20;
    }

    static void ExpectPixel(const Image& img, int x, int y, int r, int g, int b, int tolerance = 6) {
        ExpectPixelNear(img, x, y, r, g, b, tolerance);
    }

    FrameSettings settings;
};

TEST_F(RendererGl, UnlitCubeCoversTheCentreOverTheBackground) {
    Material red(ShaderKind::Unlit);
    red.SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({renderer->Primitive(PrimitiveType::Cube), Mat4(1.0f), Color(1.0f), 0, true}, red);
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.DrawCalls, 1);
    EXPECT_EQ(stats.Instances, 1);
    Image img = renderer->CaptureFrame();
    ASSERT_EQ(img.Width, W);
    ASSERT_EQ(img.Height, H);
    ExpectPixel(img, W / 2, H / 2, 255, 0, 0);
    ExpectPixel(img, 2, 2, 0, 0, 255);
    ExpectPixel(img, W - 3, H - 3, 0, 0, 255);
}

TEST_F(RendererGl, ObjectToTheRightAndAboveLandsRightAndHighInTheImage) {
    Material white(ShaderKind::Unlit);
    renderer->BeginFrame(W, H, settings);
    Mat4 model = glm::translate(Mat4(1.0f), Vec3(1.2f, 2.0f, 0)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    renderer->Submit({renderer->Primitive(PrimitiveType::Cube), model, Color(1.0f), 0, true}, white);
    renderer->EndFrame();
    Image img = renderer->CaptureFrame();
    Vec3 vp = CameraMath::WorldToViewport(settings.Camera, float(W) / float(H), {1.2f, 2.0f, 0});
    ASSERT_GT(vp.x, 0.6f);
    ASSERT_LT(vp.y, 0.4f);
    ExpectPixel(img, int(vp.x * W), int(vp.y * H), 255, 255, 255);
    ExpectPixel(img, W - 1 - int(vp.x * W), int(vp.y * H), 0, 0, 255);  // nothing mirrored
}

TEST_F(RendererGl, LightAmbientAndFogShadeLitCubes) {
    Material grey(ShaderKind::Lit);
    grey.SetColor(Material::BASE_COLOR, math::Rgba(0.5f, 0.5f, 0.5f));
    MeshId cube = renderer->Primitive(PrimitiveType::Cube);
    // Light straight onto the face seen by the camera: 0.5 * (0.2 ambient + 1 light) = 0.6.
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({cube, Mat4(1.0f), Color(1.0f), 0, true}, grey);
    renderer->EndFrame();
    ExpectPixel(renderer->CaptureFrame(), W / 2, H / 2, 153, 153, 153);
    // Light from behind: ambient only.
    settings.Light.Rotation = math::Euler({0, 180, 0});
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({cube, Mat4(1.0f), Color(1.0f), 0, true}, grey);
    renderer->EndFrame();
    ExpectPixel(renderer->CaptureFrame(), W / 2, H / 2, 25, 25, 25);
    // Beyond the fog end everything takes the fog colour.
    settings.Fog = {true, math::Rgba(0, 1, 0), 1.0f, 3.0f};
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({cube, Mat4(1.0f), Color(1.0f), 0, true}, grey);
    renderer->EndFrame();
    ExpectPixel(renderer->CaptureFrame(), W / 2, H / 2, 0, 255, 0);
}

TEST_F(RendererGl, SkyRunsFromTheHorizonToTheTopBehindTheScene) {
    // A level camera with a 60 degree view: the image's middle row is the horizon, its top row 30 degrees up.
    settings.Camera.Position = {0, 0, 0};
    settings.Sky = {true, math::Rgba(0, 1, 0), math::Rgba(1, 0, 0), 20.0f};
    Material blue(ShaderKind::Unlit);
    blue.SetColor(Material::BASE_COLOR, math::Rgba(0, 0, 1));
    Mat4 cube = glm::translate(Mat4(1.0f), Vec3(0, 0, 5)) * glm::scale(Mat4(1.0f), Vec3(0.4f));
    auto draw = [&] {
        renderer->BeginFrame(W, H, settings);
        renderer->Submit({renderer->Primitive(PrimitiveType::Cube), cube, Color(1.0f), 0, true}, blue);
        renderer->EndFrame();
        return renderer->CaptureFrame();
    };
    Image img = draw();
    ExpectPixel(img, 5, 2, 0, 255, 0);          // above the spread: the top colour
    ExpectPixel(img, 5, H / 2 + 1, 255, 0, 0);  // at the horizon
    ExpectPixel(img, 5, H - 3, 255, 0, 0);      // below it the horizon colour holds
    ExpectPixel(img, W / 2, H / 2, 0, 0, 255);  // the scene draws over the sky
    uint8_t between[4];
    img.Pixel(5, H / 4, between);  // 15 degrees up of a 20 degree spread: on the way to the top colour
    EXPECT_GT(between[1], 128);
    EXPECT_GT(between[0], 10);

    // A see-through wall in front of it all blends with the sky, which is drawn before it.
    Material veil(ShaderKind::Transparent);
    veil.SetColor(Material::BASE_COLOR, math::Rgba(1, 1, 1, 0.5f));
    renderer->BeginFrame(W, H, settings);
    renderer->Submit(
        {renderer->Primitive(PrimitiveType::Cube),
         glm::translate(Mat4(1.0f), Vec3(0, 0, 3)) * glm::scale(Mat4(1.0f), Vec3(8, 8, 0.1f)), Color(1.0f), 0, true},
        veil);
    renderer->EndFrame();
    img = renderer->CaptureFrame();
    ExpectPixel(img, 5, 2, 128, 255, 128, 10);
    ExpectPixel(img, 5, H - 3, 255, 128, 128, 10);

    // Looking up, the horizon leaves the image: the gradient is fixed to the world, not the screen.
    settings.Camera.Rotation = math::Euler({-60, 0, 0});
    ExpectPixel(draw(), 5, H - 3, 0, 255, 0);

    // With fog on, the sky just above the horizon starts from the fog colour, where the fogged ground ends.
    settings.Camera.Rotation = math::Identity();
    settings.Fog = {true, math::Rgba(1, 1, 1), 1.0f, 3.0f};
    img = draw();
    ExpectPixel(img, 5, H / 2 + 1, 255, 255, 255, 40);
    ExpectPixel(img, 5, 2, 0, 255, 0);

    // Switched off: the camera's flat background.
    settings.Sky.Enabled = false;
    ExpectPixel(draw(), 5, 2, 0, 0, 255);
}

TEST_F(RendererGl, HardShadowDarkensTheGroundUnderACube) {
    LookDownUnderTheSun(ShadowType::Hard);
    Material ground(ShaderKind::Lit), box(ShaderKind::Unlit);
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({renderer->Primitive(PrimitiveType::Plane), Mat4(1.0f), Color(1.0f), 0, true}, ground);
    Mat4 raised = glm::translate(Mat4(1.0f), Vec3(0, 3, 0));
    renderer->Submit({renderer->Primitive(PrimitiveType::Cube), raised, Color(1.0f), 0, true}, box);
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.ShadowDrawCalls, 2);
    Image img = renderer->CaptureFrame();
    float aspect = float(W) / float(H);
    Vec3 under = CameraMath::WorldToViewport(settings.Camera, aspect, {0, 0, 0});
    Vec3 open = CameraMath::WorldToViewport(settings.Camera, aspect, {3, 0, -2});
    ExpectPixel(img, int(open.x * W), int(open.y * H), 255, 255, 255, 8);  // 0.2 ambient + 1 light, clamped
    ExpectPixel(img, int(under.x * W), int(under.y * H), 51, 51, 51, 8);   // ambient only
}

TEST_F(RendererGl, OffScreenInstancesAreCulledButStillCastIntoTheView) {
    LookDownUnderTheSun(ShadowType::Soft);
    Material ground(ShaderKind::Lit), box(ShaderKind::Unlit);
    MeshId cube = renderer->Primitive(PrimitiveType::Cube);
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({renderer->Primitive(PrimitiveType::Plane), Mat4(1.0f), Color(1.0f), 0, true}, ground);
    // High above the seen ground, far above the top of the view: its shadow lands in the middle.
    renderer->Submit({cube, glm::translate(Mat4(1.0f), Vec3(0, 30, 0)), Color(1.0f), 0, true}, box);
    // Behind the camera and far to the side: neither seen nor casting onto anything seen.
    renderer->Submit({cube, glm::translate(Mat4(1.0f), Vec3(0, 8, -30)), Color(1.0f), 0, true}, box);
    renderer->Submit({cube, glm::translate(Mat4(1.0f), Vec3(80, 0, 0)), Color(1.0f), 0, true}, box);
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.Instances, 1);
    EXPECT_EQ(stats.CulledInstances, 3);
    EXPECT_EQ(stats.ShadowDrawCalls, 2);
    Image img = renderer->CaptureFrame();
    float aspect = float(W) / float(H);
    Vec3 under = CameraMath::WorldToViewport(settings.Camera, aspect, {0, 0, 0});
    Vec3 open = CameraMath::WorldToViewport(settings.Camera, aspect, {3, 0, -2});
    ExpectPixel(img, int(open.x * W), int(open.y * H), 255, 255, 255, 8);
    ExpectPixel(img, int(under.x * W), int(under.y * H), 51, 51, 51, 8);
}

// Closed primitives cast through their faces turned to the light only; open ones through either side.
// A quad turned away from the sun, drawn after a cube and before it, still casts: culling stays off for it.
TEST_F(RendererGl, ClosedAndOneSidedCastersBothShadowTheGround) {
    LookDownUnderTheSun(ShadowType::Hard);
    Material ground(ShaderKind::Lit), box(ShaderKind::Unlit), sheet(ShaderKind::Unlit);
    sheet.SetColor(Material::BASE_COLOR, math::Rgba(1, 1, 0));
    const MeshId cube = renderer->Primitive(PrimitiveType::Cube), quad = renderer->Primitive(PrimitiveType::Quad);
    // Lying flat, its face looking down, away from the light.
    const Mat4 sheetModel = glm::translate(Mat4(1.0f), Vec3(2, 3, 0)) *
                            glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0)) *
                            glm::scale(Mat4(1.0f), Vec3(1.5f));
    for (bool quadFirst : {true, false}) {
        renderer->BeginFrame(W, H, settings);
        if (quadFirst) renderer->Submit({quad, sheetModel, Color(1.0f), 0, true}, sheet);
        renderer->Submit({renderer->Primitive(PrimitiveType::Plane), Mat4(1.0f), Color(1.0f), 0, true}, ground);
        renderer->Submit({cube, glm::translate(Mat4(1.0f), Vec3(-2, 3, 0)), Color(1.0f), 0, true}, box);
        if (!quadFirst) renderer->Submit({quad, sheetModel, Color(1.0f), 0, true}, sheet);
        FrameStats stats = renderer->EndFrame();
        EXPECT_EQ(stats.ShadowDrawCalls, 3);
        Image img = renderer->CaptureFrame();
        const float aspect = float(W) / float(H);
        for (Vec3 under : {Vec3(-2, 0, 0), Vec3(2, 0, 0)}) {
            Vec3 at = CameraMath::WorldToViewport(settings.Camera, aspect, under);
            ExpectPixel(img, int(at.x * W), int(at.y * H), 51, 51, 51, 8);
        }
        Vec3 open = CameraMath::WorldToViewport(settings.Camera, aspect, {0, 0, -2});
        ExpectPixel(img, int(open.x * W), int(open.y * H), 255, 255, 255, 8);
    }
}

TEST_F(RendererGl, IdenticalCellsDrawInOneCallAndKeepTheirColours) {
    auto cellMaterial = std::make_shared<Material>(ShaderKind::Unlit);
    std::vector<MaterialSlot> slots(900, MaterialSlot(cellMaterial));
    settings.Camera.Position = {0, 40, 0};
    settings.Camera.Rotation = math::Euler({90, 0, 0});  // looking down, +z is up on screen
    renderer->BeginFrame(W, H, settings);
    MeshId cube = renderer->Primitive(PrimitiveType::Cube);
    for (int i = 0; i < 900; ++i) {
        Vec3 p(float(i % 30) - 14.5f, 0, float(i / 30) - 14.5f);
        slots[size_t(i)].Instance().SetColor(Material::BASE_COLOR, p.x < 0 ? math::Rgba(1, 0, 0) : math::Rgba(0, 1, 0));
        renderer->Submit(
            {cube, glm::translate(Mat4(1.0f), p) * glm::scale(Mat4(1.0f), Vec3(0.9f)), Color(1.0f), 0, true},
            slots[size_t(i)].Current());
    }
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.DrawCalls, 1);
    EXPECT_EQ(stats.Instances + stats.CulledInstances, 900);  // the edge columns may fall outside the view
    Image img = renderer->CaptureFrame();
    float aspect = float(W) / float(H);
    Vec3 left = CameraMath::WorldToViewport(settings.Camera, aspect, {-5, 0.45f, 0});
    Vec3 right = CameraMath::WorldToViewport(settings.Camera, aspect, {5, 0.45f, 0});
    ExpectPixel(img, int(left.x * W), int(left.y * H), 255, 0, 0);
    ExpectPixel(img, int(right.x * W), int(right.y * H), 0, 255, 0);
}

TEST_F(RendererGl, SpheresSmallOnScreenDrawThroughTheLighterCopy) {
    Material red(ShaderKind::Unlit), glass(ShaderKind::Transparent);
    red.SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
    MeshId sphere = renderer->Primitive(PrimitiveType::Sphere);
    auto at = [](Vec3 p, float scale) { return glm::translate(Mat4(1.0f), p) * glm::scale(Mat4(1.0f), Vec3(scale)); };
    // About 19 pixels of radius near the camera, 6 far off: only the far one is light, in a call of its own.
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({sphere, at({0, 0, 0}, 1), Color(1.0f), 0, true}, red);
    renderer->Submit({sphere, at({3, 0, 10}, 1), Color(1.0f), 0, true}, red);
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.LodInstances, 1);
    EXPECT_EQ(stats.DrawCalls, 2);
    Image img = renderer->CaptureFrame();
    const float aspect = float(W) / float(H);
    for (Vec3 centre : {Vec3(0, 0, 0), Vec3(3, 0, 10)}) {
        Vec3 v = CameraMath::WorldToViewport(settings.Camera, aspect, centre);
        ExpectPixel(img, int(v.x * W), int(v.y * H), 255, 0, 0);
    }
    // Blending keeps far to near: a tiny sphere in front of a big one stays with the full mesh, behind it.
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({sphere, at({0, 0, -3}, 0.05f), Color(1.0f), 0, true}, glass);
    renderer->Submit({sphere, at({0, 0, 0}, 1), Color(1.0f), 0, true}, glass);
    renderer->Submit({sphere, at({0, 0, 10}, 1), Color(1.0f), 0, true}, glass);
    stats = renderer->EndFrame();
    EXPECT_EQ(stats.LodInstances, 1);
    EXPECT_EQ(stats.DrawCalls, 2);
}

TEST_F(RendererGl, CanvasTextAndRectsDrawOverTheSceneAndSaveToPng) {
    std::unique_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font);
    settings.Camera.Background = math::Rgba(0, 0, 0);
    renderer->BeginFrame(W, H, settings);
    RectStyle half;
    half.Tint = math::Rgba(1, 1, 0);
    half.Fill = FillMethod::Horizontal;
    half.FillAmount = 0.5f;
    renderer->Canvas().DrawRect({0, 150}, {W, 50}, half);
    TextStyle style;
    style.Size = 48;
    style.AlignH = TextAlignH::Center;
    style.AlignV = TextAlignV::Middle;
    renderer->Canvas().DrawText(*font, "Ж", {0, 0}, {W, 100}, style);
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.DrawCalls, 2);
    Image img = renderer->CaptureFrame();
    ExpectPixel(img, 10, 175, 255, 255, 0);
    ExpectPixel(img, W - 10, 175, 0, 0, 0);
    // The glyph's middle stroke crosses the centre of its box; its corners stay dark.
    int white = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 90; ++x) {
            uint8_t px[4];
            img.Pixel(x, y, px);
            white += px[0] > 200 && px[1] > 200 && px[2] > 200;
        }
    EXPECT_GT(white, 100);
    ExpectPixel(img, 2, 2, 0, 0, 0);

    std::string path = ::testing::TempDir() + "render_capture.png";
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    Image back = Image::Load(path, &error);
    ASSERT_EQ(back.Width, W) << error;
    EXPECT_EQ(back.Rgba, img.Rgba);  // rows already flipped to top-first
    std::remove(path.c_str());
    EXPECT_FALSE(renderer->SaveScreenshot("/no/such/dir/shot.png", &error));
    EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos);
}

TEST_F(RendererGl, AFillBudgetDrawsFewerPixelsAndKeepsTheCanvasWhereItWas) {
    // A phone's budget: a quarter of the frame's pixels. The scene and the canvas land at the same
    // fractions of the smaller image, so nothing is cut off or shifted.
    RenderQuality budget;
    budget.MaxFramePixels = W * H / 4;
    renderer->SetQuality(budget);
    Material red(ShaderKind::Unlit);
    red.SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
    settings.Camera.Background = math::Rgba(0, 0, 0);
    renderer->BeginFrame(W, H, settings);
    renderer->Submit({renderer->Primitive(PrimitiveType::Cube), Mat4(1.0f), Color(1.0f), 0, true}, red);
    RectStyle bottom;
    bottom.Tint = math::Rgba(0, 1, 0);
    renderer->Canvas().DrawRect({0, H - 20}, {W, 20}, bottom);  // the bottom tenth, in the frame's pixels
    renderer->EndFrame();
    Image img = renderer->CaptureFrame();
    renderer->SetQuality({});
    EXPECT_EQ(renderer->DrawnWidth(), W / 2);
    EXPECT_EQ(renderer->DrawnHeight(), H / 2);
    ASSERT_EQ(img.Width, W / 2);
    ExpectPixel(img, img.Width / 2, img.Height / 2, 255, 0, 0);      // the cube still in the middle
    ExpectPixel(img, 2, img.Height - 3, 0, 255, 0);                  // the canvas's band at the bottom
    ExpectPixel(img, img.Width - 3, img.Height - 3, 0, 255, 0);      // across the whole width
    ExpectPixel(img, 2, img.Height - img.Height / 10 - 3, 0, 0, 0);  // and no higher
}

TEST_F(RendererGl, FramesForTheWindowCaptureAsTheyDrawOffScreen) {
    // A shadowed, lit, fogged scene with a transparent quad and the canvas over it: every pass.
    settings.Camera.Position = {0, 8, -8};
    settings.Camera.Rotation = math::Euler({45, 0, 0});
    settings.Light.Rotation = math::Euler({60, 20, 0});
    settings.Light.Shadows = ShadowType::Soft;
    settings.Fog = {true, math::Rgba(0.3f, 0.3f, 0.3f), 5.0f, 30.0f};
    Material ground(ShaderKind::Lit), glass(ShaderKind::Transparent);
    glass.SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0, 0.5f));
    auto draw = [&](bool forWindow, const Color& background) {
        settings.ForWindow = forWindow;
        settings.Camera.Background = background;
        renderer->BeginFrame(W, H, settings);
        renderer->Submit({renderer->Primitive(PrimitiveType::Plane), Mat4(1.0f), Color(1.0f), 0, true}, ground);
        renderer->Submit({renderer->Primitive(PrimitiveType::Sphere), glm::translate(Mat4(1.0f), Vec3(0, 1, 0)),
                          Color(1.0f), 0, true},
                         ground);
        renderer->Submit({renderer->Primitive(PrimitiveType::Quad), glm::translate(Mat4(1.0f), Vec3(1, 1, -1)),
                          Color(1.0f), 0, false},
                         glass);
        RectStyle bar;
        bar.Tint = math::Rgba(1, 1, 0, 0.5f);
        renderer->Canvas().DrawRect({0, 150}, {W, 20}, bar);
        renderer->EndFrame();
    };
    draw(false, math::Rgba(0, 0, 1));
    const Image offScreen = renderer->CaptureFrame();
    // The window's size is known from the first Present on; until then a window frame stays off screen.
    renderer->Present(W, H);
    draw(false, math::Rgba(0, 1, 0));  // what the off-screen framebuffer holds before the window frame
    draw(true, math::Rgba(0, 0, 1));
    renderer->Present(W, H);
    EXPECT_EQ(renderer->CaptureFrame().Rgba, offScreen.Rgba);
    EXPECT_EQ(renderer->CaptureFrame().Rgba, offScreen.Rgba);  // a second capture reads the same frame
    // A window of another size gets the frame copied at Present; the capture is the same picture.
    renderer->Present(W + 10, H);
    draw(false, math::Rgba(0, 1, 0));
    draw(true, math::Rgba(0, 0, 1));
    EXPECT_EQ(renderer->CaptureFrame().Rgba, offScreen.Rgba);
    settings.ForWindow = false;
}

TEST_F(RendererGl, ParticlesAndLinesBlendOverTheBackground) {
    settings.Camera.Background = math::Rgba(0, 0, 0);
    ParticleSettings s;
    s.RateOverTime = 0;
    s.Bursts = {{0, 1}};
    s.StartSpeedMin = s.StartSpeedMax = 0;
    s.Radius = 0;
    s.StartSizeMin = s.StartSizeMax = 2;
    s.StartColor = math::Rgba(1, 0, 0, 1);
    s.Blend = ParticleBlend::Additive;
    ParticleSystem ps(s);
    ps.SetTransform({0, 0, 0}, math::Identity());
    ps.Simulate(0.01f);
    LineParams line;
    line.Points = {{-3, -2, 0}, {3, -2, 0}};
    line.StartWidth = line.EndWidth = 0.5f;
    line.StartColor = line.EndColor = math::Rgba(0, 1, 0, 1);
    renderer->BeginFrame(W, H, settings);
    renderer->SubmitParticles(ps);
    renderer->SubmitLine(line);
    FrameStats stats = renderer->EndFrame();
    EXPECT_EQ(stats.DrawCalls, 2);
    Image img = renderer->CaptureFrame();
    ExpectPixel(img, W / 2, H / 2, 255, 0, 0);
    Vec3 onLine = CameraMath::WorldToViewport(settings.Camera, float(W) / float(H), {0, -2, 0});
    ExpectPixel(img, W / 2, int(onLine.y * H), 0, 255, 0);
}

}  // namespace
}  // namespace engine
