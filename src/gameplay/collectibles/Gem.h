#pragma once
// A gem object. Gems are placed but never collected in this game; the component only marks them.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class Gem : public engine::Component {};

}  // namespace Quorlin::Dunmarrow
