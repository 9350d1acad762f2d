#pragma once
// The sky ("SkyGradient"): a colour gradient from the horizon to the top of the sky, drawn behind the
// scene instead of the camera's flat background. An environment template carries one, so each level's
// sky comes with its props and palette. The render system uses the first enabled one; with none, the
// camera's background colour shows as before.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/scene/EnabledList.h"

namespace engine {

class SkyGradient : public Component {
public:
    Color TopColor = SkyParams{}.TopColor;
    Color HorizonColor = SkyParams{}.HorizonColor;
    float SpreadDeg = SkyParams{}.SpreadDeg;  // degrees above the horizon where the top colour is reached

    ~SkyGradient() override;

    // The first enabled sky of an active object, or null.
    static SkyGradient* Main();
    static const std::vector<SkyGradient*>& All() { return EnabledList<SkyGradient>::Items(); }

    SkyParams Params() const;

    void OnEnable() override;
    void OnDisable() override;
    size_t& ListSlot() { return _listSlot; }

private:
    size_t _listSlot = EnabledList<SkyGradient>::NOT_LISTED;
};

}  // namespace engine
