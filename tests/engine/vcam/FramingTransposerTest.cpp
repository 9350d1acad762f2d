#include <gtest/gtest.h>

#include <cmath>

#include "engine/vcam/CameraOffset.h"
#include "engine/vcam/FramingTransposer.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

constexpr float EPS = 1e-4f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = EPS) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A camera looking along +z with a framing transposer following a movable target.
struct FollowFixture : ::testing::Test {
    VirtualCamera Camera{"main"};
    Pose Target;
    FramingTransposer* Body = nullptr;

    void SetUp() override {
        Body = &Camera.AddFramingTransposer();
        Body->CameraDistance = 10.0f;
        Camera.SetFollow([this]() -> std::optional<Pose> { return Target; });
    }
    // Steps the camera `seconds` of time in frames of dt.
    void Run(float seconds, float dt) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) Camera.Update(dt);
    }
};

TEST_F(FollowFixture, FirstUpdateSnapsToFramingPosition) {
    Target.Position = {3, 1, 5};
    Camera.Update(0.016f);
    ExpectNear(Camera.State().Position, {3, 1, -5});
}

TEST_F(FollowFixture, ScreenPositionAndTrackedOffsetPlaceTheTarget) {
    Camera.Lens.FieldOfView = 90.0f;  // half height at distance d is d
    Camera.Lens.Aspect = 0.5f;
    Body->ScreenX = 0.75f;  // target right of centre: camera shifts left
    Body->ScreenY = 0.25f;  // target above centre: camera shifts down
    Body->TrackedObjectOffset = {0, 2, 0};
    Target.Rotation = math::AngleAxis(90.0f, {0, 0, 1});  // offset turns with the target: local up -> world -x
    Camera.Update(0.016f);
    // tracked point (-2, 0, 0); camera-space target (0.5*0.5*10, 0.5*10, 10) = (2.5, 5, 10)
    ExpectNear(Camera.State().Position, {-4.5f, -5.0f, -10.0f});
}

// A step of the target closes to the residual exp(-ln(100) t / damping) on each axis on its own,
// independent of frame length; zero damping snaps.
TEST_F(FollowFixture, DampingClosesEachAxisWithItsOwnTimeConstant) {
    for (float dt : {0.01f, 0.05f}) {
        SCOPED_TRACE(dt);
        Camera.InvalidateState();
        Target.Position = {0, 0, 0};
        Body->XDamping = 1.0f;
        Body->YDamping = 0.5f;
        Body->ZDamping = 0.0f;
        Camera.Update(dt);  // snap
        Target.Position = {10, 10, 10};
        Camera.Update(dt);
        // z snaps at once
        EXPECT_NEAR(Camera.State().Position.z, 0.0f, EPS);
        Run(0.5f - dt, dt);
        const Vec3 p = Camera.State().Position;
        // after 0.5 s: x (1 s damping) has 10 % left, y (0.5 s) has 1 % left
        EXPECT_NEAR(10.0f - p.x, 10.0f * std::pow(0.01f, 0.5f), 1e-3f);
        EXPECT_NEAR(10.0f - p.y, 10.0f * 0.01f, 1e-3f);
        Run(0.5f, dt);
        EXPECT_NEAR(10.0f - Camera.State().Position.x, 10.0f * 0.01f, 1e-3f);
    }
}

TEST_F(FollowFixture, DampingActsInCameraAxes) {
    // Turned 90 degrees about y: camera right is world -z, view is world +x.
    Camera.SetPose({{0, 0, 0}, math::AngleAxis(90.0f, {0, 1, 0})});
    Body->XDamping = 0.0f;  // sideways: snaps
    Body->ZDamping = 5.0f;  // along the view: lags
    Camera.Update(0.1f);
    const Vec3 start = Camera.State().Position;
    Target.Position = {0, 0, 4};  // world z is the camera's x
    Camera.Update(0.1f);
    ExpectNear(Camera.State().Position, start + Vec3(0, 0, 4));
    Target.Position = {4, 0, 4};  // world x is the view axis
    Camera.Update(0.1f);
    EXPECT_LT(Camera.State().Position.x - start.x, 1.0f);
}

TEST_F(FollowFixture, ReactivationSnapsInsteadOfDampingFromStalePosition) {
    Body->XDamping = Body->YDamping = Body->ZDamping = 2.0f;
    Camera.Update(0.1f);
    Camera.SetActive(false);
    Target.Position = {50, 0, 0};
    Camera.SetActive(true);
    Camera.Update(0.1f);
    ExpectNear(Camera.State().Position, {50, 0, -10});
}

TEST_F(FollowFixture, LostTargetHoldsTheCamera) {
    Target.Position = {1, 0, 0};
    Camera.Update(0.1f);
    Camera.SetFollow([]() -> std::optional<Pose> { return std::nullopt; });
    Camera.Update(0.1f);
    ExpectNear(Camera.State().Position, {1, 0, -10});
}

// The offset is added in camera axes after damping: it shows at once and does not disturb the lag.
TEST_F(FollowFixture, OffsetExtensionAddsInCameraSpaceAfterDamping) {
    Camera.SetPose({{0, 0, 0}, math::AngleAxis(90.0f, {0, 1, 0})});  // right = -z, up = y, forward = +x
    Body->XDamping = Body->YDamping = Body->ZDamping = 1.0f;
    CameraOffset& offset = Camera.AddCameraOffset();
    Camera.Update(0.1f);
    const Vec3 rest = Camera.State().Position;
    offset.Offset = {2, 1, -6};
    Camera.Update(0.1f);
    ExpectNear(Camera.State().Position, rest + Vec3(-6, 1, -2));
    offset.Offset = {0, 0, 0};
    Camera.Update(0.1f);
    ExpectNear(Camera.State().Position, rest);
}

TEST(CameraOffsetTest, AppliesRotatedOffset) {
    CameraOffset offset;
    offset.Offset = {0, 0, -6};
    ExpectNear(offset.Apply({1, 2, 3}, math::Identity()), {1, 2, -3});
    ExpectNear(offset.Apply({0, 0, 0}, math::AngleAxis(90.0f, {0, 1, 0})), {-6, 0, 0});
}

}  // namespace
}  // namespace engine
