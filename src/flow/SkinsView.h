#pragma once
// What the game flow asks of the skins catalogue: to put a skin on the fighter, which skins a kind
// holds, and a skin's analytics record. The catalogue lives in skins above the flow, implements this
// and installs itself when it becomes the scene's one catalogue.
#include <utility>
#include <vector>

#include "flow/InstalledView.h"
#include "services/SkinInfo.h"
#include "services/SkinUniqueness.h"

namespace Quorlin::Casual::SDK {

class SkinsView : public InstalledView<SkinsView> {
public:
    virtual void ChangeSkin(int skinIndex, bool needShowPreview) = 0;
    // Ids of the entries of that uniqueness in catalogue order (empty without a catalogue).
    virtual std::vector<int> GetSkinIndices(SkinUniqueness uniqueness) const = 0;
    virtual std::pair<bool, AppSDK::Services::SkinInfo> GetSkinInfo(int skinIndex) const = 0;
};

}  // namespace Quorlin::Casual::SDK
