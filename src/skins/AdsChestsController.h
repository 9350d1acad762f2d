#pragma once
// The ads chests: an after-level offer whose one reward, drawn from a weighted table, is unlocked by a
// rewarded ad. Skins the player owns drop out of the table before each draw, so none is given twice.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "flow/AdsChestsView.h"
#include "frame/GenericMBSingletone.h"
#include "skins/AdsChestReward.h"

namespace Quorlin::Casual::SDK::Mechanics {

class AdsChestsWindowController;

class AdsChestsController : public AppSDK::Core::GenericMBSingletone<AdsChestsController>, public AdsChestsView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::vector<AdsChestReward> Rewards;  // table order builds the ranges

    // Where the controller reaches the skins catalogue; empty uses SkinsController.
    std::function<std::string(int skinIndex)> GetIconForSkinSeam;

    // The scene's one chests controller is the one the game flow reaches (a duplicate is destroyed).
    void OnAwake() override {
        if (Instance() == this) Install(Life());
    }
    void ShowWindow();
    void InitializeChances();
    void GenerateReward();
    void OnRewardedSuccess() override;
    void OnRewardedFailure();

    int LastDraw() const { return _lastDraw; }  // -1 before the first draw

private:
    AdsChestsWindowController* Window();

    engine::Ref<AdsChestsWindowController> _adsChestsWindowController;
    int _lastDraw = -1;
};

}  // namespace Quorlin::Casual::SDK::Mechanics
