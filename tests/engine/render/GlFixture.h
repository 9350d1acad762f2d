#pragma once
// The GL suites' shared set-up: one hidden window and renderer for the whole test binary, made by the
// first suite that asks, and a skip with the reason where there is no display or no GL 3.3 context (run
// them under `xvfb-run -a`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine::testing {

class GlFixture : public ::testing::Test {
protected:
    static constexpr int W = 120, H = 200;

    static void SetUpTestSuite() {
        if (window || !skipReason.empty()) return;
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            skipReason = "no display (run under xvfb-run -a)";
            return;
        }
        WindowOptions options;
        options.Width = W;
        options.Height = H;
        options.Hidden = true;
        options.VSync = false;
        options.HighDpi = false;
        std::string error;
        window = Window::Create(options, &error).release();
        if (!window) {
            skipReason = error;
            return;
        }
        renderer = Renderer::Create(&error).release();
        if (!renderer) skipReason = error;
    }
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << skipReason;
    }

    static void ExpectPixelNear(const Image& img, int x, int y, int r, int g, int b, int tolerance) {
        uint8_t px[4];
        img.Pixel(x, y, px);
        EXPECT_NEAR(px[0], r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(px[1], g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(px[2], b, tolerance) << "at " << x << "," << y;
    }

    // Kept until the process exits on purpose: destroying the context makes Mesa unload its driver, whose
    // cached allocations LeakSanitizer then reports without a module name.
    static inline Window* window = nullptr;
    static inline Renderer* renderer = nullptr;
    static inline std::string skipReason;
};

}  // namespace engine::testing
