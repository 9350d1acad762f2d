#pragma once
// What the scene tells the renderer about the frame as a whole: the camera, the one sun light, fog and
// ambient colour. Plain records so scene components (camera, light, graphics presets) fill them each frame.
#include "engine/core/Math.h"

namespace engine {

enum class ShadowType { None, Hard, Soft };

struct CameraParams {
    Vec3 Position{0, 1, -10};
    Quat Rotation = math::Identity();  // looks along its +z
    float FieldOfViewDeg = 60.0f;      // vertical
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    Color Background = math::Rgba(0.19f, 0.3f, 0.47f, 1);
};

struct DirectionalLightParams {
    bool Enabled = true;
    Color LightColor = math::Rgba(1, 0.96f, 0.84f, 1);
    Quat Rotation = math::Euler({50, -30, 0});  // light travels along its +z
    float Intensity = 1.0f;
    ShadowType Shadows = ShadowType::None;
    float ShadowStrength = 1.0f;   // 0 = shadows invisible, 1 = only ambient in shadow
    float ShadowDistance = 40.0f;  // world units from the camera that the shadow map covers
};

// Linear fog between StartDistance and EndDistance (camera distance), as the graphics presets describe it.
struct FogParams {
    bool Enabled = false;
    Color FogColor = math::Rgba(0.5f, 0.5f, 0.5f, 1);
    float StartDistance = 0.0f;
    float EndDistance = 300.0f;
};

// A sky drawn behind the scene instead of the flat background: the horizon colour at eye level,
// blending to the top colour overhead. With fog on, the band just above the horizon starts from the
// fog colour, so the fogged ground meets the sky without a seam whatever the fog's colour.
struct SkyParams {
    bool Enabled = false;
    Color TopColor = math::Rgba(0.16f, 0.36f, 0.7f, 1);
    Color HorizonColor = math::Rgba(0.7f, 0.82f, 0.92f, 1);
    float SpreadDeg = 40.0f;  // degrees above the horizon where the top colour is reached
};

struct FrameSettings {
    CameraParams Camera;
    DirectionalLightParams Light;
    FogParams Fog;
    SkyParams Sky;
    Color Ambient = math::Rgba(0.21f, 0.23f, 0.26f, 1);
    // Clear to the camera background's own alpha instead of opaque (transparent screenshots).
    bool KeepBackgroundAlpha = false;
    // The frame is for the window (Present follows): drawn straight into the window's framebuffer when
    // that has the frame's size, which saves copying every pixel at Present.
    bool ForWindow = false;
};

}  // namespace engine
