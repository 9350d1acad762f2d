#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"
#include "engine/render/ViewVolume.h"

namespace engine {
namespace {

CameraParams Looking(const Vec3& position, const Vec3& euler) {
    CameraParams cam;
    cam.Position = position;
    cam.Rotation = math::Euler(euler);
    cam.NearClip = 0.3f;
    cam.FarClip = 100.0f;
    return cam;
}

TEST(ViewVolume, KeepsSpheresThatReachTheViewAndDropsTheRest) {
    const CameraParams cam = Looking({0, 0, 0}, {0, 0, 0});  // looking +z
    const float aspect = 0.5f;
    const ViewVolume view = ViewVolume::FromMatrix(CameraMath::ViewProjection(cam, aspect));
    struct Case {
        const char* Name;
        Vec3 Centre;
        float Radius;
        bool Seen;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, 0.5f, true},
        {"behind the camera", {0, 0, -5}, 1.0f, false},
        {"behind but large enough to reach past the near plane", {0, 0, -2}, 2.5f, true},
        {"far to the side", {30, 0, 10}, 1.0f, false},
        {"just off the side edge, overlapping it", {3.4f, 0, 10}, 1.0f, true},  // half width at 10: 2.89
        {"above the top edge", {0, 9, 10}, 1.0f, false},                        // half height at 10: 5.77
        {"beyond the far plane", {0, 0, 120}, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(view.Intersects(c.Centre, c.Radius), c.Seen);
    }
}

TEST(ShadowFrustum, CoversWhatTheCameraSeesWithinTheShadowDistance) {
    const CameraParams cam = Looking({0, 12, -10}, {45, 0, 0});
    const float aspect = 9.0f / 16.0f, distance = 40.0f;
    for (const Vec3& sun : {Vec3(50, -30, 0), Vec3(90, 0, 0), Vec3(20, 120, 0)}) {
        SCOPED_TRACE(sun.y);
        ShadowFrustum box;
        box.Fit(cam, aspect, math::Euler(sun), distance);
        box.Finish(1024);
        const Mat4 lightViewProj = box.ViewProjection();
        // Points the camera sees out to the shadow distance land inside the shadow map.
        for (const Vec2 vp : {Vec2(0.5f, 0.5f), Vec2(0.02f, 0.98f), Vec2(0.98f, 0.02f), Vec2(0.5f, 0.02f)})
            for (float along : {1.0f, 15.0f, distance - 1.0f}) {
                Ray ray = CameraMath::ViewportRay(cam, aspect, vp);
                Vec3 depthAxis = cam.Rotation * Vec3(0, 0, 1);
                Vec3 p = ray.Origin + ray.Direction * (along / glm::dot(ray.Direction, depthAxis));
                EXPECT_TRUE(box.Contains(p)) << vp.x << "," << vp.y << " at " << along;
                Vec4 clip = lightViewProj * Vec4(p, 1.0f);
                EXPECT_LE(std::abs(clip.x / clip.w), 1.0f);
                EXPECT_LE(std::abs(clip.y / clip.w), 1.0f);
                EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
            }
        // Well beyond the shadow distance the map does not reach: its texels stay on the near ground.
        Vec3 far = cam.Position + cam.Rotation * Vec3(0, 0, 1) * (distance * 3.0f);
        EXPECT_FALSE(box.Contains(far));
    }
}

TEST(ShadowFrustum, KeepsCastersBetweenTheSunAndTheViewButNotThoseBeyondIt) {
    // Sun straight down: what is above the seen ground casts into it, however high; what is below it or
    // off to the side does not.
    const CameraParams cam = Looking({0, 10, -10}, {45, 0, 0});
    ShadowFrustum box;
    box.Fit(cam, 0.6f, math::Euler({90, 0, 0}), 30.0f);
    box.Finish(1024);
    Vec3 seenGround = cam.Position + cam.Rotation * Vec3(0, 0, 1) * (10.0f * std::sqrt(2.0f));  // (0, 0, 0)
    ASSERT_TRUE(box.Contains(seenGround));
    EXPECT_TRUE(box.CastsInto(seenGround + Vec3(0, 2, 0), 1.0f));
    EXPECT_TRUE(box.CastsInto(seenGround + Vec3(0, 200, 0), 1.0f));    // far above the box: flattened onto it
    EXPECT_FALSE(box.CastsInto(seenGround + Vec3(0, -60, 0), 1.0f));   // under the ground the camera sees
    EXPECT_FALSE(box.CastsInto(seenGround + Vec3(200, 5, 0), 1.0f));   // off to the side
    EXPECT_TRUE(box.CastsInto(seenGround + Vec3(200, 5, 0), 200.0f));  // unless large enough to reach in
}

TEST(ShadowFrustum, ReachesBackToCastersWhereDepthIsNotClamped) {
    // WebGL2 without depth clamping: a caster high above the box must land inside the light's depth
    // range once reached for, while the ground the camera sees stays inside it too.
    const CameraParams cam = Looking({0, 10, -10}, {45, 0, 0});
    ShadowFrustum box;
    box.Fit(cam, 0.6f, math::Euler({90, 0, 0}), 30.0f);
    box.Finish(1024);
    const Vec3 ground(0, 0, 0), high(0, 200, 0);
    auto depth = [&](const Vec3& p) {
        Vec4 clip = box.ViewProjection() * Vec4(p, 1.0f);
        return clip.z / clip.w;
    };
    ASSERT_LT(depth(high), -1.0f) << "clipped before the reach";
    box.ReachCaster(high, 1.0f);
    EXPECT_GE(depth(high), -1.0f);
    EXPECT_LE(std::abs(depth(ground)), 1.0f);
    EXPECT_LT(depth(high), depth(ground)) << "the caster stays nearer the light than what it shades";
    box.ReachCaster(ground + Vec3(0, 1, 0), 0.5f);  // a caster already inside moves nothing
    EXPECT_GE(depth(high), -1.0f);
}

TEST(ShadowFrustum, ShrinksToTheHeightsOfWhatReceivesAndStillCoversIt) {
    // A flat field seen from above: the slice of the view reaches far under the ground, the box need not.
    const CameraParams cam = Looking({0, 15, -10}, {50, 0, 0});
    const float aspect = 9.0f / 16.0f;
    const Quat sun = math::Euler({50, -30, 0});
    ShadowFrustum whole, field;
    whole.Fit(cam, aspect, sun, 40.0f);
    whole.Finish(512);
    field.Fit(cam, aspect, sun, 40.0f);
    // Flat cells in a 30 x 30 grid in front of the camera, half a unit thick.
    for (int x = -15; x < 15; ++x)
        for (int z = 0; z < 30; ++z) field.AddReceiver({float(x), 0, float(z)}, 0.9f, 0.25f);
    field.Finish(512);
    const Vec3 a = whole.Extent(), b = field.Extent();
    EXPECT_LT(b.x * b.y, 0.8f * a.x * a.y);
    // Every seen point of the field's top within the shadow distance is still inside the box.
    for (const Vec2 vp :
         {Vec2(0.5f, 0.5f), Vec2(0.02f, 0.98f), Vec2(0.98f, 0.98f), Vec2(0.98f, 0.3f), Vec2(0.02f, 0.3f)}) {
        Ray ray = CameraMath::ViewportRay(cam, aspect, vp);
        if (ray.Direction.y >= 0) continue;
        Vec3 hit = ray.Origin + ray.Direction * ((0.25f - ray.Origin.y) / ray.Direction.y);
        if (glm::dot(hit - cam.Position, cam.Rotation * Vec3(0, 0, 1)) > 39.0f) continue;
        EXPECT_TRUE(field.Contains(hit)) << vp.x << "," << vp.y;
    }
}

}  // namespace
}  // namespace engine
