#pragma once
// The sun ("Light"): one directional light whose direction is its object's world rotation (light
// travels along the object's +z). The render system uses the first enabled one.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/scene/EnabledList.h"

namespace engine {

class Light : public Component {
public:
    Color LightColor = math::Rgba(1, 0.96f, 0.84f, 1);
    float Intensity = 1.0f;
    ShadowType Shadows = ShadowType::None;
    float ShadowStrength = 1.0f;   // 0: shadows invisible, 1: only ambient in shadow
    float ShadowDistance = 40.0f;  // world units from the camera the shadow map covers

    ~Light() override;

    // The first enabled light of an active object, or null.
    static Light* Main();
    static const std::vector<Light*>& All() { return EnabledList<Light>::Items(); }

    DirectionalLightParams Params() const;

    void OnEnable() override;
    void OnDisable() override;
    size_t& ListSlot() { return _listSlot; }

private:
    size_t _listSlot = EnabledList<Light>::NOT_LISTED;
};

}  // namespace engine
