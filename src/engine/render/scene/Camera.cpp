/*
 * Keeps enabled cameras in a shared list, picks the main one and converts between world points and
 * window fractions. The conversions go through Params and Aspect on each call, so they follow the
 * current pose, lens and screen size without cached state.
 */
#include "engine/render/scene/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vcam/scene/CameraBrainComponent.h"

namespace engine {

namespace {
// Portrait phone proportions when no engine or screen size is known yet.
constexpr float DEFAULT_ASPECT = 540.0f / 960.0f;
}  // namespace

// Does nothing more if OnDisable already ran, because Remove resets the slot to NOT_LISTED.
Camera::~Camera() { EnabledList<Camera>::Remove(_listSlot); }
void Camera::OnEnable() { EnabledList<Camera>::Add(this, _listSlot); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(_listSlot); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : All()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Remembers the first usable camera but keeps looking, since a tagged one further down the
        // list still wins.
        if (!first) first = c;
    }
    return first;
}

float Camera::EffectiveFieldOfView() const {
    // A disabled brain is passed over and the camera's own value applies.
    if (const auto* brain = GetComponent<CameraBrainComponent>(); brain && brain->enabled()) return brain->FieldOfView;
    return FieldOfView;
}

CameraParams Camera::Params() const {
    CameraParams p;
    p.Position = transform().Position();
    p.Rotation = transform().Rotation();
    p.FieldOfViewDeg = EffectiveFieldOfView();
    p.NearClip = Near;
    p.FarClip = Far;
    p.Background = BackgroundColor;
    return p;
}

float Camera::Aspect() const {
    if (!Engine::HasCurrent()) return DEFAULT_ASPECT;
    Input& in = Engine::Current().Input();
    // Also keeps a zero height out of the division below.
    if (in.ScreenWidth() <= 0 || in.ScreenHeight() <= 0) return DEFAULT_ASPECT;
    // The casts matter: 540 / 960 is 0 in integers but 0.5625 in floats.
    return static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight());
}

Vec3 Camera::WorldToViewport(const Vec3& world) const { return CameraMath::WorldToViewport(Params(), Aspect(), world); }

Vec2 Camera::WorldToWindowFraction(const Vec3& world) const {
    Vec3 v = WorldToViewport(world);
    return {v.x, v.y};
}

Ray Camera::WindowFractionToRay(const Vec2& fraction) const {
    return CameraMath::ViewportRay(Params(), Aspect(), fraction);
}

}  // namespace engine
