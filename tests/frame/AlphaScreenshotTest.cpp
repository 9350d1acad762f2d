// The transparent-background screenshot in a hidden window with the real GL renderer: its size, alpha 0
// wherever nothing is drawn, and the regular frame unchanged afterwards. Skips without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "frame/GameSystems.h"
#include "frame/QuorlinAlphaScreenshot.h"

namespace {

using Quorlin::AppSDK::Dev::QuorlinAlphaScreenshot;

// Takes screenshots of a small scene through the real renderer and reads single pixels back. One
// hidden window and one renderer serve the whole suite, while each test gets its own engine, a
// camera at z -5 and a cube at the origin. SetUp draws one ordinary frame first, so Screenshot()
// runs on a scene that has already been rendered once.
class AlphaScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves window and renderer null; SetUp turns that into a skip for each test.
        if (!std::getenv("DISPLAY")) return;
        engine::WindowOptions options;
        options.Width = 90;
        options.Height = 160;
        options.Hidden = true;
        options.VSync = false;
        options.HighDpi = false;
        std::string error;
        // release() takes the window out of its smart pointer, so it outlives this function.
        window = engine::Window::Create(options, &error).release();
        if (window) renderer = engine::Renderer::Create(&error).release();
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so nothing below runs with a null renderer.
        if (!renderer) GTEST_SKIP() << "needs a display with OpenGL 3.3 (run under xvfb-run -a)";
        e.Input().SetScreenSize(90, 160);
        render = Quorlin::AppSDK::InstallGameSystems(e, renderer).Render;
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -5});
        camera = cam->AddComponent<engine::Camera>();
        camera->BackgroundColor = engine::math::Rgba(0.2f, 0.4f, 0.6f, 1);
        shot = cam->AddComponent<QuorlinAlphaScreenshot>();
        engine::GameObject::Create("Cube")->AddComponent<engine::MeshRenderer>()->Mesh = "Cube";
        e.Frame(0.02f);
    }
    static uint8_t Alpha(const engine::Image& img, int x, int y) {
        uint8_t px[4];
        img.Pixel(x, y, px);
        return px[3];
    }

    static inline engine::Window* window = nullptr;
    static inline engine::Renderer* renderer = nullptr;
    engine::Engine e;
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    QuorlinAlphaScreenshot* shot = nullptr;
};

TEST_F(AlphaScreenshot, DefaultsMakeA4000PixelSquareTransparentWhereNothingIsDrawn) {
    engine::Image img = shot->Screenshot();
    ASSERT_EQ(img.Width, 4000);
    ASSERT_EQ(img.Height, 4000);
    // Pixels run from 0 to 3999, so these two lie near opposite corners, clear of the cube.
    EXPECT_EQ(Alpha(img, 5, 5), 0);
    EXPECT_EQ(Alpha(img, 3990, 3990), 0);
    EXPECT_EQ(Alpha(img, 2000, 2000), 255) << "the cube in the middle is opaque";
}

TEST_F(AlphaScreenshot, SizeFollowsTheFieldsAndTheGameFrameIsLeftAsItWas) {
    shot->Width = 30;
    shot->Height = 50;
    // UpScale multiplies both sides: 30 x 50 becomes 60 x 100.
    shot->UpScale = 2;
    engine::Image img = shot->Screenshot();
    EXPECT_EQ(img.Width, 60);
    EXPECT_EQ(img.Height, 100);
    EXPECT_EQ(Alpha(img, 0, 0), 0);

    shot->AlphaBackground = false;
    img = shot->Screenshot();
    EXPECT_EQ(Alpha(img, 0, 0), 255) << "without AlphaBackground the camera's own background is kept";

    // After a 60 x 100 screenshot the next frame must be 90 x 160 again, with blue at 0.6 * 255 =
    // 153.
    e.Frame(0.02f);
    engine::Image frame = renderer->CaptureFrame();
    EXPECT_EQ(frame.Width, 90);
    EXPECT_EQ(frame.Height, 160);
    uint8_t px[4];
    frame.Pixel(1, 1, px);
    EXPECT_EQ(px[3], 255);
    EXPECT_NEAR(px[2], 153, 3) << "the game's background colour is back";

    shot->Width = 0;
    EXPECT_TRUE(shot->Screenshot().Empty()) << "an impossible size is refused, not sent to the driver";
}

}  // namespace
