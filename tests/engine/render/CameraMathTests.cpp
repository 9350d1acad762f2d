/*
 * Checks the camera's projection in both directions: world points to viewport positions and clip
 * depth, and viewport positions back to world rays. Position and rotation are set on the camera
 * parameters, and fields a test leaves alone keep their defaults.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"

namespace engine {
namespace {

struct ProjectionCase {
    const char* Name;
    Vec3 Position;
    Quat Rotation;
};

TEST(CameraMath, PointsProjectWhereALeftHandedCameraSeesThem) {
    // The same scene seen from a default camera and from one turned to look along +x.
    const ProjectionCase cases[] = {
        {"looking +z", {0, 0, 0}, math::Identity()},
        {"yawed 90 (looking +x)", {0, 0, 0}, math::Euler({0, 90, 0})},
        {"raised, pitched down 30", {0, 5, -8}, math::Euler({30, 0, 0})},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CameraParams cam;
        cam.Position = c.Position;
        cam.Rotation = c.Rotation;
        // The camera's own axes in world space; test points built from them keep the same expected
        // viewport values for all three poses.
        Vec3 forward = c.Rotation * Vec3(0, 0, 1), right = c.Rotation * Vec3(1, 0, 0), up = c.Rotation * Vec3(0, 1, 0);
        Vec3 ahead = CameraMath::WorldToViewport(cam, 9.0f / 16.0f, c.Position + forward * 10.0f);
        EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
        EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
        // The returned z is the distance along the view direction, not a 0 to 1 depth.
        EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
        Vec3 toRight = CameraMath::WorldToViewport(cam, 9.0f / 16.0f, c.Position + forward * 10.0f + right * 2.0f);
        EXPECT_GT(toRight.x, 0.55f);
        EXPECT_NEAR(toRight.y, 0.5f, 1e-4f);
        Vec3 above = CameraMath::WorldToViewport(cam, 9.0f / 16.0f, c.Position + forward * 10.0f + up * 2.0f);
        EXPECT_LT(above.y, 0.45f);  // viewport y runs down, like pointer positions
        Vec3 behind = CameraMath::WorldToViewport(cam, 9.0f / 16.0f, c.Position - forward * 3.0f);
        // The sign of z is what tells a caller that a point lies behind the camera.
        EXPECT_LT(behind.z, 0.0f);
    }
}

TEST(CameraMath, ClipDepthGrowsWithDistanceInsideTheRange) {
    CameraParams cam;
    cam.Position = {0, 0, 0};
    cam.NearClip = 0.5f;
    cam.FarClip = 100.0f;
    Mat4 vp = CameraMath::ViewProjection(cam, 1.0f);
    auto ndcZ = [&](float z) {
        Vec4 c = vp * Vec4(0, 0, z, 1);
        // The divide by w turns clip space into normalised depth, which runs from -1 at the near
        // plane to 1 at the far plane.
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(100.0f), 1.0f, 1e-3f);
    EXPECT_LT(ndcZ(5.0f), ndcZ(50.0f));
}

TEST(CameraMath, ViewportRayGoesBackThroughTheProjectedPoint) {
    CameraParams cam;
    cam.Position = {1, 6, -7};
    cam.Rotation = math::Euler({35, 20, 0});
    Vec3 world{3, 0, 4};
    Vec3 vp = CameraMath::WorldToViewport(cam, 0.5625f, world);
    // Depth is dropped here, so the ray can be compared with the point by direction only.
    Ray ray = CameraMath::ViewportRay(cam, 0.5625f, {vp.x, vp.y});
    Vec3 toPoint = glm::normalize(world - cam.Position);
    // For unit vectors this allows an angle of about a quarter of a degree.
    EXPECT_GT(glm::dot(ray.Direction, toPoint), 0.99999f);
}

}  // namespace
}  // namespace engine
