#pragma once
// What the camera and the sun's shadow map can see, as tests on bounding spheres, so a frame draws only
// the instances that reach a pixel or a shadow texel. Pure CPU (no GL), tested on its own.
#include "engine/render/RenderSettings.h"

namespace engine {

// The six planes of a view-projection matrix; a sphere is outside when it is wholly behind one of them.
class ViewVolume {
public:
    static ViewVolume FromMatrix(const Mat4& viewProjection);
    bool Intersects(const Vec3& centre, float radius) const;

private:
    Vec4 _planes[6] = {};  // xyz unit normal pointing inwards, w offset
};

// One orthographic light frustum fitted around what the camera sees of the ground within the shadow
// distance, in the light's own space: the view's slice out to that distance, cut to the heights of the
// lit things seen in it (the slice reaches far below the ground, where nothing receives a shadow) and to
// their bounds.
// Casters nearer the light than the box are kept and drawn with depth clamping, so the box need not
// reach up to them and depth precision stays on the receivers. The box edges snap to whole shadow
// texels so shadows do not crawl while the camera slides.
//   Fit(camera...), AddReceiver(...) for each lit instance seen, Finish(resolution), then the queries.
class ShadowFrustum {
public:
    void Fit(const CameraParams& camera, float aspect, const Quat& lightRotation, float shadowDistance);
    // A lit instance the camera sees: its world bounding sphere and the half height of its world box.
    void AddReceiver(const Vec3& centre, float radius, float halfHeight);
    void Finish(int resolution);
    // True when a sphere can throw shadow into the box: it overlaps the box across the light and is not
    // wholly beyond the box's far end.
    bool CastsInto(const Vec3& centre, float radius) const;
    // Without depth clamping: moves the box's near end back to take in a caster (after Finish, before
    // ViewProjection), so a caster between the sun and the box is not clipped away.
    void ReachCaster(const Vec3& centre, float radius);
    // True when a point lies inside the box (receivers).
    bool Contains(const Vec3& world) const;
    Mat4 ViewProjection() const;
    float DepthRange() const { return _max.z - _min.z; }
    Vec3 Extent() const { return _max - _min; }

private:
    Quat _toLight = math::Identity();  // world to light space (+z along the light)
    Quat _lightRotation = math::Identity();
    Vec3 _min{0}, _max{0};
    Vec3 _receiversMin{0}, _receiversMax{0};      // light space, from the spheres
    float _receiversLow = 0, _receiversHigh = 0;  // world heights
    Vec3 _corners[8];                             // the view's slice, world
};

}  // namespace engine
