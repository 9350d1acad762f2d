/*
 * Keeps enabled skies in a shared list and hands the first active one's colours and spread to the
 * renderer as parameters.
 */
#include "engine/render/scene/SkyGradient.h"

#include "engine/core/GameObject.h"

namespace engine {

// Removal here too keeps the list from holding a pointer to a destroyed sky.
SkyGradient::~SkyGradient() { EnabledList<SkyGradient>::Remove(_listSlot); }
void SkyGradient::OnEnable() { EnabledList<SkyGradient>::Add(this, _listSlot); }
void SkyGradient::OnDisable() { EnabledList<SkyGradient>::Remove(_listSlot); }

SkyGradient* SkyGradient::Main() {
    for (SkyGradient* s : All())
        if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

SkyParams SkyGradient::Params() const {
    SkyParams p;
    p.Enabled = true;
    p.TopColor = TopColor;
    p.HorizonColor = HorizonColor;
    p.SpreadDeg = SpreadDeg;
    return p;
}

}  // namespace engine
