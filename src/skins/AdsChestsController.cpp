#include "skins/AdsChestsController.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "frame/SdkLogger.h"
#include "skins/AdsChestsWindowController.h"
#include "skins/RewardFieldNames.h"
#include "skins/SkinsController.h"

namespace Quorlin::Casual::SDK::Mechanics {

using AppSDK::Core::SdkLogger;

namespace {
constexpr int OUT_OF_DRAW_MIN = -1000000;
constexpr int OUT_OF_DRAW_MAX = -1000;
// The most draw values all prizes together may cover.
constexpr int MAX_DRAW = 1'000'000'000;
// How many draw values a weight covers after `last`, kept so the draw cannot overflow.
int DrawWeight(int weight, int last) { return std::clamp(weight, 0, std::max(0, MAX_DRAW - last - 1)); }
}  // namespace

AdsChestsWindowController* AdsChestsController::Window() {
    if (!_adsChestsWindowController)
        _adsChestsWindowController = engine::Ref<AdsChestsWindowController>(
            engine::Engine::Current().FindObjectOfType<AdsChestsWindowController>());
    return _adsChestsWindowController.Get();
}

void AdsChestsController::ShowWindow() {
    if (AdsChestsWindowController* window = Window()) {
        window->Show();
        return;
    }
    // Without a window nothing could close the offer: hand straight on to the prize machine check.
    SdkLogger::Warning("AdsChestsController: no ads chests window in the scene");
    if (GameManager* gm = GameManager::Instance()) gm->AdsChestsWasClosed();
}

void AdsChestsController::InitializeChances() {
    SdkLogger::Info("InitializeChances");
    GameManager* gm = GameManager::Instance();
    for (auto& reward : Rewards)
        if (reward.RewardType == RewardType::Skin && gm && gm->IsSkinUnlocked(reward.CoinsCount)) reward.MarkAsUsed();
    int last = -1;
    for (size_t i = 0; i < Rewards.size(); ++i) {
        AdsChestReward& reward = Rewards[i];
        if (reward.AlreadyUsed) {
            SdkLogger::Info("Reward " + std::to_string(i) + " " + std::to_string(reward.CoinsCount) + " was used");
            reward.MinimalChance = OUT_OF_DRAW_MIN;
            reward.MaximalChance = OUT_OF_DRAW_MAX;
            continue;
        }
        // A weight below 0 or one that would carry the draw past int range covers no values (the
        // content check refuses both); the draw stays in range whatever the preset says.
        reward.MinimalChance = last + 1;
        reward.MaximalChance = reward.MinimalChance + DrawWeight(reward.Weight, last) - 1;
        last = reward.MaximalChance;
    }
}

void AdsChestsController::GenerateReward() {
    for (auto& reward : Rewards) reward.Default();
    InitializeChances();
    std::vector<AdsChestReward*> remaining;
    for (auto& reward : Rewards)
        if (!reward.AlreadyUsed) remaining.push_back(&reward);
    if (remaining.empty()) {
        SdkLogger::Warning("AdsChestsController: no reward left in the table; nothing is granted");
        return;
    }
    int lower = remaining.front()->MinimalChance;
    int upper = remaining.back()->MaximalChance;
    int v = upper > lower ? engine::Random::Range(lower, upper) : lower;
    _lastDraw = v;
    SdkLogger::Info("Random value = " + std::to_string(v));
    AdsChestReward* prize = remaining.back();
    for (AdsChestReward* reward : remaining) {
        if (reward->MinimalChance <= v && v <= reward->MaximalChance) {
            prize = reward;
            break;
        }
    }
    GameManager* gm = GameManager::Instance();
    AdsChestsWindowController* window = Window();
    if (prize->RewardType == RewardType::Skin) {
        std::string icon;
        if (GetIconForSkinSeam) icon = GetIconForSkinSeam(prize->CoinsCount);
        else if (SkinsController* skins = SkinsController::Instance()) icon = skins->GetIconForSkin(prize->CoinsCount);
        if (window) window->RewardSkin(icon);
        if (gm) gm->UnlockSkin(prize->CoinsCount, false);
        return;
    }
    if (window) window->RewardGold(prize->CoinsCount);
    if (gm) gm->IncreaseCoinsAndSave(prize->CoinsCount);
}

void AdsChestsController::OnRewardedSuccess() {
    GenerateReward();
    if (AdsChestsWindowController* window = Window()) window->ShowTapToContinue(true);
}

void AdsChestsController::OnRewardedFailure() {
    if (AdsChestsWindowController* window = Window()) window->Close();
}

void AdsChestsController::RegisterType() {
    engine::Register<AdsChestsController>("AdsChestsController")
        .Base<engine::Component>()
        .Field("Rewards", &AdsChestsController::Rewards);
}

}  // namespace Quorlin::Casual::SDK::Mechanics
