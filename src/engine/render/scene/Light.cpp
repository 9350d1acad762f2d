/*
 * Lists the enabled lights, picks the first active one and copies its settings and world rotation
 * into the renderer's parameters.
 */
#include "engine/render/scene/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

Light::~Light() { EnabledList<Light>::Remove(_listSlot); }
void Light::OnEnable() { EnabledList<Light>::Add(this, _listSlot); }
void Light::OnDisable() { EnabledList<Light>::Remove(_listSlot); }

Light* Light::Main() {
    for (Light* l : All())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

DirectionalLightParams Light::Params() const {
    DirectionalLightParams p;
    // Set without looking at the component's state; having no usable light shows up as a null
    // Main() instead.
    p.Enabled = true;
    p.LightColor = LightColor;
    p.Rotation = transform().Rotation();
    p.Intensity = Intensity;
    p.Shadows = Shadows;
    p.ShadowStrength = ShadowStrength;
    p.ShadowDistance = ShadowDistance;
    return p;
}

}  // namespace engine
