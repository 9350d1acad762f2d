#pragma once
// One skin catalogue entry: its id, how it is obtained, its icons and its two templates.
#include <memory>
#include <string>

#include "services/SkinUniqueness.h"

namespace engine {
class Template;
using TemplateRef = std::shared_ptr<const Template>;
}  // namespace engine

namespace Quorlin::Casual::SDK {

struct Skin {
    Skin() = default;
    Skin(int index, SkinUniqueness uniqueness) : Index(index), Uniqueness(uniqueness) {}

    int Index = 0;  // the skin id; page of the customize window = Index / 10 - 1
    SkinUniqueness Uniqueness = SkinUniqueness::Common;
    std::string IconLocked;                   // sprite on the skin's customize cell while locked
    std::string IconUnlocked;                 // sprite once unlocked; the skin's icon everywhere else
    engine::TemplateRef SkinTemplate;         // the playable character (its root has a PlayerController)
    engine::TemplateRef SkinPreviewTemplate;  // the display model of the preview corner
};

}  // namespace Quorlin::Casual::SDK
