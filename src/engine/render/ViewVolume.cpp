#include "engine/render/ViewVolume.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"

namespace engine {

ViewVolume ViewVolume::FromMatrix(const Mat4& m) {
    // Clip-space planes from the rows of the matrix: -w <= x, y, z <= w.
    ViewVolume v;
    Vec4 row[4];
    for (int r = 0; r < 4; ++r) row[r] = Vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    const Vec4 planes[6] = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                            row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(Vec3(planes[i]));
        v._planes[i] = len > 0 ? planes[i] / len : Vec4(0, 0, 0, 1);
    }
    return v;
}

bool ViewVolume::Intersects(const Vec3& centre, float radius) const {
    for (const Vec4& p : _planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

void ShadowFrustum::Fit(const CameraParams& camera, float aspect, const Quat& lightRotation, float shadowDistance) {
    _lightRotation = lightRotation;
    _toLight = glm::inverse(lightRotation);
    if (aspect <= 0) aspect = 1;
    const float nearD = std::max(camera.NearClip, 0.01f);
    const float farD = std::max(nearD + 0.1f, std::min(camera.FarClip, std::max(shadowDistance, 1.0f)));
    const float tanHalf = std::tan(camera.FieldOfViewDeg * math::DEG2RAD * 0.5f);
    int k = 0;  // corner k: bit 0 right, bit 1 top, bit 2 far
    for (float d : {nearD, farD})
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f})
                _corners[k++] =
                    camera.Position + camera.Rotation * Vec3(sx * tanHalf * aspect * d, sy * tanHalf * d, d);
    _receiversMin = Vec3(1e30f);
    _receiversMax = Vec3(-1e30f);
    _receiversLow = 1e30f;
    _receiversHigh = -1e30f;
}

void ShadowFrustum::AddReceiver(const Vec3& centre, float radius, float halfHeight) {
    Vec3 p = _toLight * centre;
    _receiversMin = glm::min(_receiversMin, p - Vec3(radius));
    _receiversMax = glm::max(_receiversMax, p + Vec3(radius));
    _receiversLow = std::min(_receiversLow, centre.y - halfHeight);
    _receiversHigh = std::max(_receiversHigh, centre.y + halfHeight);
}

void ShadowFrustum::Finish(int resolution) {
    // The slice between the lowest and the highest receiver: its corners inside that band and the points
    // where its edges cross the band's two planes are the corners of what is left.
    _min = Vec3(1e30f);
    _max = Vec3(-1e30f);
    const bool banded = _receiversLow <= _receiversHigh;
    auto take = [&](const Vec3& world) {
        Vec3 p = _toLight * world;
        _min = glm::min(_min, p);
        _max = glm::max(_max, p);
    };
    for (const Vec3& c : _corners)
        if (!banded || (c.y >= _receiversLow && c.y <= _receiversHigh)) take(c);
    if (banded)
        for (int a = 0; a < 8; ++a)
            for (int bit : {1, 2, 4}) {
                const int b = a | bit;
                if (b == a) continue;
                const Vec3 &p = _corners[a], &q = _corners[b];
                for (float h : {_receiversLow, _receiversHigh})
                    if ((p.y - h) * (q.y - h) < 0) take(p + (q - p) * ((h - p.y) / (q.y - p.y)));
            }
    if (_min.x > _max.x) {
        // Nothing seen lies within the shadow distance: a small box that shades nothing.
        _min = _max = _toLight * _corners[0];
    } else if (_receiversMin.x <= _receiversMax.x) {
        Vec3 lo = glm::max(_min, _receiversMin), hi = glm::min(_max, _receiversMax);
        if (glm::all(glm::lessThanEqual(lo, hi))) {
            _min = lo;
            _max = hi;
        }
    }
    // Whole texels, and a width rounded up to whole world units, keep the grid still as the view slides.
    const float res = float(std::max(resolution, 16));
    for (int a = 0; a < 2; ++a) {
        float width = std::ceil(_max[a] - _min[a] + 1.0f);
        float texel = width / res;
        float centre = 0.5f * (_min[a] + _max[a]);
        float lo = std::floor((centre - 0.5f * width) / texel) * texel;
        _min[a] = lo;
        _max[a] = lo + width;
    }
    _min.z -= 1.0f;  // a little room so receivers at the edge of the slice do not touch the near plane
    _max.z += 1.0f;
}

bool ShadowFrustum::CastsInto(const Vec3& centre, float radius) const {
    Vec3 p = _toLight * centre;
    return p.x + radius >= _min.x && p.x - radius <= _max.x && p.y + radius >= _min.y && p.y - radius <= _max.y &&
           p.z - radius <= _max.z;
}

void ShadowFrustum::ReachCaster(const Vec3& centre, float radius) {
    _min.z = std::min(_min.z, (_toLight * centre).z - radius);
}

bool ShadowFrustum::Contains(const Vec3& world) const {
    Vec3 p = _toLight * world;
    return glm::all(glm::greaterThanEqual(p, _min)) && glm::all(glm::lessThanEqual(p, _max));
}

Mat4 ShadowFrustum::ViewProjection() const {
    // CameraMath::View flips z, so light-space depth z maps to view-space -z and glm::ortho's near/far
    // are the light-space depths themselves.
    Mat4 view = CameraMath::View(Vec3(0), _lightRotation);
    return glm::ortho(_min.x, _max.x, _min.y, _max.y, _min.z, _max.z) * view;
}

}  // namespace engine
