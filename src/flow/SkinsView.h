#pragma once
// What the game flow asks of the skins catalogue: to put a skin on the fighter, which skins a kind
// holds, and a skin's analytics record. The catalogue lives in skins above the flow, implements this
// and installs itself when it becomes the scene's one catalogue.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "services/SkinInfo.h"
#include "services/SkinUniqueness.h"

namespace Quorlin::Casual::SDK {

class SkinsView {
public:
    SkinsView() = default;
    SkinsView(const SkinsView&) = delete;
    SkinsView& operator=(const SkinsView&) = delete;
    virtual ~SkinsView() = default;

    virtual void ChangeSkin(int skinIndex, bool needShowPreview) = 0;
    // Ids of the entries of that uniqueness in catalogue order (empty without a catalogue).
    virtual std::vector<int> GetSkinIndices(SkinUniqueness uniqueness) const = 0;
    virtual std::pair<bool, AppSDK::Services::SkinInfo> GetSkinInfo(int skinIndex) const = 0;

    // The installed catalogue while it lives, or null.
    static SkinsView* Installed() { return _alive.Alive() ? _installed : nullptr; }

protected:
    void Install(const engine::LifeToken& life) {
        _installed = this;
        _alive = engine::LifeWatch(life);
    }

private:
    static inline SkinsView* _installed = nullptr;
    static inline engine::LifeWatch _alive;
};

}  // namespace Quorlin::Casual::SDK
