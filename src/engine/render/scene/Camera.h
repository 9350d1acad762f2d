#pragma once
// The scene camera ("Camera"): a perspective view from its object's world pose, looking along +z.
// The render system draws from Main(). When the object also carries a CameraBrain, the brain's
// FieldOfView wins, since the virtual cameras drive the lens.
#include "engine/core/Component.h"
#include "engine/render/CameraMath.h"
#include "engine/render/scene/EnabledList.h"

namespace engine {

class Camera : public Component {
public:
    float FieldOfView = 60.0f;  // vertical degrees
    float Near = 0.3f;
    float Far = 1000.0f;
    Color BackgroundColor = math::Rgba(0.19f, 0.3f, 0.47f, 1);

    ~Camera() override;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* Main();
    static const std::vector<Camera*>& All() { return EnabledList<Camera>::Items(); }

    // The lens in use: the brain's field of view when a CameraBrain sits on the same object.
    float EffectiveFieldOfView() const;
    // What the renderer gets for this frame.
    CameraParams Params() const;

    // Window fractions, (0,0) top left and (1,1) bottom right, like pointer positions; the aspect is the
    // engine's screen size, so this works in headless runs too.
    Vec2 WorldToWindowFraction(const Vec3& world) const;
    // The same with z = distance in front of the camera (negative behind it: not on screen).
    Vec3 WorldToViewport(const Vec3& world) const;
    // The world ray through a window fraction (for picking).
    Ray WindowFractionToRay(const Vec2& fraction) const;
    float Aspect() const;

    void OnEnable() override;
    void OnDisable() override;
    size_t& ListSlot() { return _listSlot; }

private:
    size_t _listSlot = EnabledList<Camera>::NOT_LISTED;
};

}  // namespace engine
