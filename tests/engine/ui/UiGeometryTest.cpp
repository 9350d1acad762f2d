/*
 * Checks the interface geometry as pure arithmetic, with no engine, window or scene. Each test
 * feeds literal rects, points and factors to the functions and compares the results with values
 * worked out by hand. Placement starts from a root frame of a given size, and the frame a layout
 * returns serves as the parent for the next one. Coordinates have y pointing up, so a rect's Min
 * is its bottom-left corner. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiGeometry.h"

using namespace engine;

namespace {
// Compares each axis on its own with an absolute tolerance, since scaled float positions rarely
// come out exact.
void ExpectVec(const Vec2& a, const Vec2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST(UiGeometry, AnchorsPivotAndScalePlaceTheRect) {
    UiFrame root = ui::RootFrame({1000, 2000});
    struct Case {
        const char* what;
        RectPlacement placement;
        // Scale resizes the rect about its pivot. In the last case 200x100 becomes 400x50 around
        // (100, 1000), so the left edge stays at 100 and the bottom is 1000 - 25 = 975.
        Vec2 scale;
        Vec2 min, size;
    } cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {1, 1}, {450, 975}, {100, 50}},
        {"top right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {1, 1}, {890, 1930}, {100, 50}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}}, {1, 1}, {20, 50}, {960, 1900}},
        {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}}, {1, 1}, {0, 30}, {1000, 200}},
        {"scaled about a left pivot",
         {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 0}, {200, 100}},
         {2, 0.5f},
         {100, 975},
         {400, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Size is the anchor span plus the size delta: the stretched case gives 1000 - 40 = 960 by
        // 2000 - 100 = 1900, and the centred pivot splits the margins into 20 and 50.
        UiLayout l = ui::LayoutChild(root, c.placement, c.scale);
        ExpectVec(l.Rect.Min, c.min);
        ExpectVec(l.Rect.Size, c.size);
    }
}

TEST(UiGeometry, ChildrenFollowTheParentsScaleAndPlacementInverts) {
    UiFrame root = ui::RootFrame({1000, 1000});
    UiLayout parent = ui::LayoutChild(root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, {2, 2});
    RectPlacement childSpec{{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}};
    UiLayout child = ui::LayoutChild(parent.Frame, childSpec, {1, 1});
    // The parent's top-right corner is at 500 + 2 * 100; the child keeps its size doubled.
    ExpectVec(child.Rect.Center(), {700, 700});
    ExpectVec(child.Rect.Size, {20, 20});
    // The inverse of layout: a zero offset would centre the child on its anchor at (700, 700), so
    // this must yield the offset that moves it to the requested point.
    childSpec.AnchoredPosition = ui::AnchoredPositionFor(parent.Frame, childSpec, {520, 480});
    ExpectVec(ui::LayoutChild(parent.Frame, childSpec, {1, 1}).Rect.Center(), {520, 480});
}

TEST(UiGeometry, CanvasScaleMatchesWidthHeightOrBoth) {
    Vec2 ref{1080, 1920};
    EXPECT_NEAR(ui::CanvasScaleFactor(540, 960, ref, 0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(ui::CanvasScaleFactor(2160, 3840, ref, 0.0f), 2.0f, 1e-5f);
    // A landscape window: width asks for 1.0, height for 0.5625; matching halfway is their geometric mean.
    EXPECT_NEAR(ui::CanvasScaleFactor(1080, 1080, ref, 0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(ui::CanvasScaleFactor(1080, 1080, ref, 1.0f), 0.5625f, 1e-5f);
    // The square root of 1.0 * 0.5625 is 0.75; an arithmetic mean would give 0.78125 and fail
    // here.
    EXPECT_NEAR(ui::CanvasScaleFactor(1080, 1080, ref, 0.5f), 0.75f, 1e-5f);
    EXPECT_EQ(ui::CanvasScaleFactor(0, 960, ref, 0.5f), 1.0f);  // a minimised window must not divide by zero
}

TEST(UiGeometry, TopmostHitSkipsNonRaycastAndPrefersLaterEntries) {
    std::vector<ui::HitEntry> e = {
        {{{0, 0}, {100, 100}}, true}, {{{50, 50}, {100, 100}}, true}, {{{0, 0}, {200, 200}}, false}};
    // The point lies in all three rects. The last one is no raycast target, so the index of the
    // later of the other two is returned.
    EXPECT_EQ(ui::TopmostHit(e, {75, 75}), 1);
    EXPECT_EQ(ui::TopmostHit(e, {25, 25}), 0);
    EXPECT_EQ(ui::TopmostHit(e, {180, 180}), -1);
    // A rect collapsed to a point (a window at scale 0) is hit nowhere, not even on that point.
    e.push_back({{{75, 75}, {0, 0}}, true});
    // The collapsed entry is last in the list and would win with index 3 if its own point counted
    // as inside.
    EXPECT_EQ(ui::TopmostHit(e, {75, 75}), 1);
}

TEST(UiGeometry, OverlapNeedsSharedArea) {
    UiRect a{{0, 0}, {100, 100}};
    EXPECT_TRUE(a.Overlaps({{90, 90}, {50, 50}}));
    EXPECT_FALSE(a.Overlaps({{100, 0}, {50, 50}})) << "touching edges";
    EXPECT_FALSE(a.Overlaps({{50, 50}, {0, 0}})) << "no area";
    EXPECT_FALSE(UiRect({{50, 50}, {0, 0}}).Contains({50, 50}));
}

TEST(UiGeometry, LinearAndRadialFill) {
    UiRect r{{0, 0}, {100, 40}};
    UiRect h = ui::LinearFillRect(r, FillMethod::Horizontal, 0, 0.25f);
    ExpectVec(h.Min, {0, 0});
    ExpectVec(h.Size, {25, 40});
    // Origin 1 fills from the far edge, so the 25 units kept start at 100 - 25 = 75.
    UiRect hr = ui::LinearFillRect(r, FillMethod::Horizontal, 1, 0.25f);
    ExpectVec(hr.Min, {75, 0});
    UiRect v = ui::LinearFillRect(r, FillMethod::Vertical, 1, 1.5f);  // clamped
    ExpectVec(v.Size, {100, 40});

    UiRect sq{{0, 0}, {100, 100}};
    // From the bottom, clockwise: a quarter covers the bottom-left quadrant (bottom, then towards left).
    EXPECT_TRUE(ui::RadialFillCovers(sq, 0, true, 0.25f, {20, 20}));
    EXPECT_FALSE(ui::RadialFillCovers(sq, 0, true, 0.25f, {80, 20}));
    EXPECT_FALSE(ui::RadialFillCovers(sq, 0, true, 0.25f, {20, 80}));
    EXPECT_TRUE(ui::RadialFillCovers(sq, 0, false, 0.25f, {80, 20}));
    // Half a unit above the centre keeps the point just under 90 degrees from the top, well within
    // the 180 covered.
    EXPECT_TRUE(ui::RadialFillCovers(sq, 2, true, 0.5f, {80, 50.5f}));  // from the top, clockwise: right half
    EXPECT_FALSE(ui::RadialFillCovers(sq, 0, true, 0.0f, {20, 20}));
    EXPECT_TRUE(ui::RadialFillCovers(sq, 0, true, 1.0f, {80, 80}));
}

TEST(UiGeometry, JoystickDirectionDeadZoneAndClamp) {
    struct Case {
        Vec2 pointer;
        Vec2 expected;
    } cases[] = {
        {{5, 0}, {0, 0}},  // inside the dead zone (0.1 of radius 100)
        {{50, 0}, {0.5f, 0}},
        {{0, -100}, {0, -1}},
        {{300, 400}, {0.6f, 0.8f}},  // beyond the radius: unit length, same heading
    };
    // Past the dead zone the length is plain distance over radius: 50 of 100 gives 0.5, not a
    // value stretched to start from zero at the zone's edge.
    for (const Case& c : cases) ExpectVec(ui::JoystickDirection({0, 0}, c.pointer, 100, 0.1f), c.expected);
    // A zero radius must give no direction instead of dividing by it.
    ExpectVec(ui::JoystickDirection({0, 0}, {50, 0}, 0, 0.1f), {0, 0});
}

TEST(UiGeometry, SnapPageNearestOrBySwipe) {
    struct Case {
        float position, velocity;
        int start, expected;
    } cases[] = {
        {0.4f, 0, 0, 0},  {0.6f, 0, 0, 1}, {0.1f, 3, 0, 1},
        {0.9f, -3, 1, 0}, {2.2f, 3, 2, 2},  // no page after the last
        {-0.3f, 0, 0, 0},                   // overscrolled before the first
        {1.4f, 3, 1, 2},
    };
    // At rest the nearest page wins, so 0.6 goes to 1. A speed of 3 against the 1.5 passed here
    // turns the page even at 0.1, which would otherwise fall back to 0.
    for (const Case& c : cases) EXPECT_EQ(ui::SnapPage(c.position, c.velocity, 1.5f, c.start, 3), c.expected);
    // With no pages the result stays 0, so clamping to the last page must not produce -1.
    EXPECT_EQ(ui::SnapPage(0.7f, 0, 1.5f, 0, 0), 0);
}
