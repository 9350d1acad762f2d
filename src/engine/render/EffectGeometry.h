#pragma once
// Camera-facing geometry for lines and particles, built on the CPU each frame as plain triangles.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

struct EffectVertex {
    Vec3 Position;
    Vec2 Uv;
    Color VertexColor;
};

// A polyline drawn as a ribbon that turns its face to the camera.
struct LineParams {
    std::vector<Vec3> Points;  // world space
    float StartWidth = 0.1f, EndWidth = 0.1f;
    Color StartColor{1.0f}, EndColor{1.0f};
    bool Loop = false;  // joins the last point back to the first
    ParticleBlend Blend = ParticleBlend::Alpha;
    int SortingOrder = 0;
};

class EffectGeometry {
public:
    // Appends the ribbon's triangles. Widths and colours are interpolated by length along the line.
    static void BuildLine(const LineParams& line, const Vec3& cameraPosition, std::vector<EffectVertex>& out);
    // Appends one quad per live particle, facing the camera (right/up are the camera's world axes).
    static void BuildParticles(const ParticleSystem& system, const Vec3& cameraRight, const Vec3& cameraUp,
                               std::vector<EffectVertex>& out);
};

}  // namespace engine
