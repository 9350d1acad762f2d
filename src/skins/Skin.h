#pragma once
// One skin catalogue entry. Only the fields the progress store needs so far; the icons, templates and
// colours of the entry come with the skin catalogue.
#include "skins/SkinUniqueness.h"

namespace Quorlin::Casual::SDK {

struct Skin {
    int Index = 0;  // the skin id
    SkinUniqueness Uniqueness = SkinUniqueness::Common;
};

}  // namespace Quorlin::Casual::SDK
