#pragma once
// A colour variant of a skin: its swatch and the materials it puts into given slots. Declared for the
// catalogue's authors; no operation reads it yet.
#include <string>
#include <vector>

namespace Quorlin::Casual::SDK {

struct SkinColorEntity {
    std::string ColorSprite;             // swatch sprite
    std::vector<std::string> Materials;  // material resource paths
    std::vector<int> MaterialsIndexes;   // material slot of each entry of Materials
};

}  // namespace Quorlin::Casual::SDK
