/*
 * Expands polylines and particles into plain triangle lists, six vertices per quad, with no index
 * buffer. Both builders append to the caller's vector and keep what is there, so several effects
 * can share one buffer. Lines get a left and a right vertex per point, and neighbouring pairs are
 * joined by quads.
 */
#include "engine/render/EffectGeometry.h"

namespace engine {

namespace {
void PushQuad(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b, const EffectVertex& c,
              const EffectVertex& d) {
    // a-b along the near edge, d-c along the far one; culling is off for effects so winding is free.
    out.insert(out.end(), {a, b, c, a, c, d});
}
}  // namespace

void EffectGeometry::BuildLine(const LineParams& line, const Vec3& cameraPosition, std::vector<EffectVertex>& out) {
    std::vector<Vec3> pts = line.Points;
    if (line.Loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // A line whose points all coincide has no length; dividing by 1 keeps t at 0 rather than NaN.
    float total = along.back() > 1e-6f ? along.back() : 1.0f;

    std::vector<EffectVertex> left(pts.size()), right(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
        // In a closed loop the first and last entries are the same point. Giving both the same
        // neighbours gives them the same side vector, so the seam meets without a gap.
        if (line.Loop && pts.size() > 2 && (i == 0 || i + 1 == pts.size())) {
            prev = pts[pts.size() - 2];
            next = pts[1];
        }
        Vec3 tangent = next - prev;
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = Vec3(1, 0, 0);
        Vec3 toCamera = cameraPosition - pts[i];
        Vec3 side = glm::cross(tangent, toCamera);
        // The cross product vanishes when the line points straight at the camera; the fallbacks
        // keep normalize from dividing by zero.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(tangent, Vec3(0, 1, 0));
        if (glm::dot(side, side) < 1e-12f) side = Vec3(1, 0, 0);
        side = glm::normalize(side);
        float t = along[i] / total;
        // Widths 0.1 to 0.3 at t = 0.5 give a width of 0.2, so each edge moves 0.1 from the
        // centre.
        float half = 0.5f * math::LerpUnclamped(line.StartWidth, line.EndWidth, t);
        Color c = line.StartColor + (line.EndColor - line.StartColor) * t;
        left[i] = {pts[i] - side * half, {t, 0}, c};
        right[i] = {pts[i] + side * half, {t, 1}, c};
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) PushQuad(out, left[i], right[i], right[i + 1], left[i + 1]);
}

void EffectGeometry::BuildParticles(const ParticleSystem& system, const Vec3& cameraRight, const Vec3& cameraUp,
                                    std::vector<EffectVertex>& out) {
    out.reserve(out.size() + system.Particles().size() * 6);
    for (const Particle& p : system.Particles()) {
        Vec3 centre = system.WorldPosition(p);
        float half = 0.5f * system.CurrentSize(p);
        Color c = system.CurrentColor(p);
        Vec3 r = cameraRight * half, u = cameraUp * half;
        PushQuad(out, {centre - r - u, {0, 0}, c}, {centre + r - u, {1, 0}, c}, {centre + r + u, {1, 1}, c},
                 {centre - r + u, {0, 1}, c});
    }
}

}  // namespace engine
