#include <gtest/gtest.h>

#include "engine/render/PointerTracker.h"

namespace engine {
namespace {

using T = WindowEvent::Type;

std::vector<T> Kinds(const std::vector<WindowEvent>& events) {
    std::vector<T> k;
    for (const WindowEvent& e : events) k.push_back(e.Kind);
    return k;
}

TEST(PointerTracker, TouchWithEmulatedMouseGivesOnePress) {
    PointerTracker p;
    std::vector<WindowEvent> out;
    // SDL reports a tap as a finger and again as a synthetic mouse button.
    p.TouchDown(7, {0.25f, 0.75f}, out);
    p.MouseDown({0.25f, 0.75f}, true, out);
    p.TouchMove(7, {0.3f, 0.7f}, out);
    p.MouseMove({0.3f, 0.7f}, true, out);
    p.TouchUp(7, {0.3f, 0.7f}, out);
    p.MouseUp({0.3f, 0.7f}, true, out);
    EXPECT_EQ(Kinds(out), (std::vector<T>{T::PointerDown, T::PointerMove, T::PointerUp}));
    EXPECT_EQ(out[0].Position, Vec2(0.25f, 0.75f));
    EXPECT_FALSE(p.IsDown());
}

TEST(PointerTracker, OnlyTheSourceHoldingThePointerDrivesIt) {
    PointerTracker p;
    std::vector<WindowEvent> out;
    p.MouseMove({0.5f, 0.5f}, false, out);  // hover is not reported
    p.MouseDown({0.1f, 0.1f}, false, out);
    p.TouchDown(1, {0.9f, 0.9f}, out);  // a finger while the mouse holds the pointer
    p.TouchUp(1, {0.9f, 0.9f}, out);
    p.MouseMove({1.4f, -0.2f}, false, out);  // dragged outside the window: clamped
    p.MouseUp({0.2f, 0.2f}, false, out);
    p.TouchDown(1, {0.6f, 0.6f}, out);
    p.TouchDown(2, {0.1f, 0.1f}, out);  // second finger ignored
    p.TouchMove(2, {0.2f, 0.2f}, out);
    p.TouchUp(2, {0.2f, 0.2f}, out);
    p.Cancel(out);  // focus lost while the first finger is down
    EXPECT_EQ(Kinds(out), (std::vector<T>{T::PointerDown, T::PointerMove, T::PointerUp, T::PointerDown, T::PointerUp}));
    EXPECT_EQ(out[1].Position, Vec2(1.0f, 0.0f));
    EXPECT_EQ(out[4].Position, Vec2(0.6f, 0.6f));
    EXPECT_FALSE(p.IsDown());
}

}  // namespace
}  // namespace engine
