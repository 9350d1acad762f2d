#include "ui/CustomizeWindowController.h"

#include <vector>

#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "skins/SkinsConfigurationPreset.h"

namespace Quorlin::Casual::SDK {

void CustomizeWindowController::InitializeFromPreset(std::shared_ptr<const SkinsConfigurationPreset> preset) {
    _preset = std::move(preset);
}

void CustomizeWindowController::UpdateAllButtons() {
    ++_updates;
    if (GameManager* gm = GameManager::Instance()) CurrentSelectedSkin = gm->CurrentSkin;
}

std::optional<int> CustomizeWindowController::GenerateRandomSkinIndexForChest() const {
    if (!_preset) return std::nullopt;
    GameManager* gm = GameManager::Instance();
    std::vector<int> candidates;
    for (const Skin& s : _preset->Skins)
        if (s.Uniqueness == SkinUniqueness::PrizeMachine && !(gm && gm->IsSkinUnlocked(s.Index)))
            candidates.push_back(s.Index);
    if (candidates.empty()) return std::nullopt;
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace Quorlin::Casual::SDK
