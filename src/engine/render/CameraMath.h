#pragma once
// Matrices between the engine's left-handed world (x right, y up, z forward) and OpenGL's clip space.
// The view matrix is the inverse camera transform followed by a z flip, so everything after it is the
// ordinary right-handed GL pipeline (camera looks down -z); screen x and y keep their directions, which
// means front faces that wind clockwise in the world also wind clockwise on screen (glFrontFace(GL_CW)).
#include "engine/render/RenderSettings.h"

namespace engine {

struct Ray {
    Vec3 Origin;
    Vec3 Direction;  // unit length
};

class CameraMath {
public:
    static Mat4 View(const Vec3& position, const Quat& rotation);
    static Mat4 Projection(float fovDeg, float aspect, float nearClip, float farClip);
    static Mat4 ViewProjection(const CameraParams& camera, float aspect);
    // Viewport fractions with (0,0) at the top left and (1,1) at the bottom right, like pointer events;
    // z is the distance in front of the camera (negative behind it).
    static Vec3 WorldToViewport(const CameraParams& camera, float aspect, const Vec3& world);
    // The world ray through a viewport point (same fractions as above).
    static Ray ViewportRay(const CameraParams& camera, float aspect, const Vec2& viewport);
};

}  // namespace engine
