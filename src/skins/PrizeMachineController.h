#pragma once
// The prize machine's visit: which prizes are still in the draw, the skin on offer, the boxes opened
// and the ad refills granted. Keys are GameManager's (saved keys first, then keys granted by an ad).
//
// The preset is read-only configuration, so a visit works on its own copy of the coin prizes: the
// run-time ranges and used flags live there and vanish with the visit.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "flow/PrizeMachineView.h"
#include "frame/GenericMBSingletone.h"
#include "frame/PrizeMachinePreset.h"

namespace Quorlin::Casual::SDK::Mechanics {

class PrizeComponent;
class PrizeMachineWindowController;

class PrizeMachineController : public AppSDK::Core::GenericMBSingletone<PrizeMachineController>,
                               public PrizeMachineView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Where the controller reaches the skins catalogue; empty members use SkinsController.
    struct SeamsType {
        std::function<std::optional<int>()> RequestSkinForReward;
        std::function<std::string(int skinIndex)> GetIconForSkin;
    } Seams;

    // The scene's one machine is the one the game flow reaches (a duplicate is destroyed).
    void OnAwake() override {
        if (Instance() == this) Install(Life());
    }
    void Initialize(std::shared_ptr<const PrizeMachinePreset> preset) override;

    void ShowPrizeMachine();
    void UseKeyForReward(PrizeComponent& box);
    void OnRewardedSuccess() override;
    void OnRewardedFailure();
    bool RewardedAdsIsAvailable() const;

    // Steps of the above, public for the window and for tests.
    void InitializeChances();
    void GenerateReward();
    void SkinRewarding();
    void GoldRewarding(PrizeMachineReward& reward);
    void CheckKeys();
    void DecreaseProgressBar();
    void SetupSkinRewardIcon(std::optional<int> skinIndex);
    void ShowWindow();
    void SwitchMainToAds();
    void ShowTapToContinue();
    void UpdateProgressBarValue();

    // The visit as it stands.
    const std::vector<PrizeMachineReward>& GoldRewards() const { return _goldRewards; }
    std::optional<int> SkinForReward() const { return _indexSkinForReward; }
    int OpenedChests() const { return _openedChests; }
    bool SkinWasRewarded() const { return _skinWasRewarded; }
    int RewardedAdsShownCount() const { return _rewardedAdsShownCount; }
    int MinimalChanceForSkin() const { return _minimalChanceForSkin; }
    int MaximalChanceForSkin() const { return _maximalChanceForSkin; }
    // The last value drawn by GenerateReward (for the log and tests).
    int LastDraw() const { return _lastDraw; }

private:
    PrizeMachineWindowController* Window();
    const PrizeMachinePreset& Preset() const;

    int _minimalChanceForSkin = 0;
    int _maximalChanceForSkin = 0;
    std::optional<int> _indexSkinForReward;
    int _openedChests = 0;
    bool _skinWasRewarded = false;
    int _rewardedAdsShownCount = 0;
    int _lastDraw = -1;
    std::vector<PrizeMachineReward> _goldRewards;
    engine::Ref<PrizeMachineWindowController> _prizeMachineWindowController;
    engine::Ref<PrizeComponent> _activePrizeComponent;
    std::shared_ptr<const PrizeMachinePreset> _prizeMachinePreset;
};

}  // namespace Quorlin::Casual::SDK::Mechanics
