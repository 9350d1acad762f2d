/*
 * Builds a camera's view and projection matrices and converts between world points and viewport
 * fractions. WorldToViewport multiplies by the combined matrix, view first and projection second.
 * ViewportRay works directly from the field of view and needs no matrix inverse.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 CameraMath::View(const Vec3& position, const Quat& rotation) {
    Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 CameraMath::Projection(float fovDeg, float aspect, float nearClip, float farClip) {
    // Unusable values are replaced in this order because far depends on near: near 5 with far 2
    // gives far 6.
    if (aspect <= 0.0f) aspect = 1.0f;
    if (nearClip <= 0.0f) nearClip = 0.01f;
    if (farClip <= nearClip) farClip = nearClip + 1.0f;
    return glm::perspective(fovDeg * math::DEG2RAD, aspect, nearClip, farClip);
}

Mat4 CameraMath::ViewProjection(const CameraParams& camera, float aspect) {
    return Projection(camera.FieldOfViewDeg, aspect, camera.NearClip, camera.FarClip) *
           View(camera.Position, camera.Rotation);
}

Vec3 CameraMath::WorldToViewport(const CameraParams& camera, float aspect, const Vec3& world) {
    Vec4 clip = ViewProjection(camera, aspect) * Vec4(world, 1.0f);
    float depth = glm::dot(world - camera.Position, camera.Rotation * Vec3(0, 0, 1));
    // In the camera's own plane w is near zero and the division would blow up, so the viewport
    // centre is returned.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, depth};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, depth};
}

Ray CameraMath::ViewportRay(const CameraParams& camera, float aspect, const Vec2& viewport) {
    float tanHalf = std::tan(camera.FieldOfViewDeg * math::DEG2RAD * 0.5f);
    // With a 90 degree field of view and aspect 2, the top right corner (1, 0) gives (2, 1, 1).
    Vec3 local{(viewport.x * 2 - 1) * tanHalf * aspect, (1 - viewport.y * 2) * tanHalf, 1.0f};
    return {camera.Position, glm::normalize(camera.Rotation * local)};
}

}  // namespace engine
