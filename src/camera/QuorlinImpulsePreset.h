#pragma once
// One kind of impulse (configuration asset, kind "QuorlinImpulsePreset"): the signal, time envelope and
// reach that ImpulseShakeController hands to its impulse source.
#include "engine/vcam/ImpulseDefinition.h"

namespace Quorlin::Dunmarrow {

struct QuorlinImpulsePreset {
    engine::ImpulseDefinition ImpulseDefinition;
};

}  // namespace Quorlin::Dunmarrow
