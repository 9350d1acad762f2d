#pragma once
// What the skins catalogue asks of the customize window. The window lives in the interface above the
// catalogue and implements this; the catalogue finds it in the scene as a component of this type.
#include <memory>
#include <optional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Quorlin::Casual::SDK {

struct SkinsConfigurationPreset;

class CustomizeWindowView : public engine::Component {
public:
    // Every catalogued cell takes its icons and uniqueness from the catalogue.
    virtual void InitializeFromPreset(std::shared_ptr<const SkinsConfigurationPreset> preset) = 0;
    virtual void UpdateAllButtons() = 0;
    // A uniformly drawn locked prize-machine cell's skin id, or none.
    virtual std::optional<int> GenerateRandomSkinIndexForChest() const = 0;
    // The skin the preview shows.
    virtual void SelectSkin(int skinIndex) = 0;
    // The area the preview model is fitted into, or null.
    virtual engine::GameObject* PreviewArea() const = 0;
};

}  // namespace Quorlin::Casual::SDK
