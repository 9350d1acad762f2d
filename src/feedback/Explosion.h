#pragma once
// How an explosion throws rigid bodies (plain record).
#include "engine/physics/PhysicsTypes.h"

namespace Quorlin::Casual::SDK {

struct Explosion {
    float ForceExpl = 10.0f;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    float Radius = 10.0f;
    float UpwardModifier = 2.0f;
    bool OverrideMassForRB = false;
    float MassForRB = 0.0f;
};

}  // namespace Quorlin::Casual::SDK
