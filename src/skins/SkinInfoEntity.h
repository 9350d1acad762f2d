#pragma once
// A skin with its colour variants. Declared for the catalogue's authors; no operation reads it yet.
#include <memory>
#include <vector>

#include "skins/Skin.h"
#include "skins/SkinColorEntity.h"

namespace Quorlin::Casual::SDK {

struct SkinInfoEntity {
    engine::TemplateRef CharacterTemplate;
    engine::TemplateRef PreviewTemplate;
    std::vector<SkinColorEntity> Colors;
};

}  // namespace Quorlin::Casual::SDK
