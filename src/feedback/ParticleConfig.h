#pragma once
// The reward effects' templates (plain record set in the scene); each may be left empty.
#include "engine/assets/Template.h"

namespace Quorlin::Casual::SDK {

struct ParticleConfig {
    engine::TemplateRef CoinsParticleTemplate;
    engine::TemplateRef KeysTemplate;
    engine::TemplateRef SkinUnlockedTemplate;
    engine::TemplateRef SimpleCollectibleScore;  // carries a TextLabel for "+N"
};

}  // namespace Quorlin::Casual::SDK
