/*
 * Draws one reward from the chests' table and hands it to the window for display and to
 * GameManager for the grant. A finished ad enters through OnRewardedSuccess, which runs
 * GenerateReward: used flags are cleared, owned skins are marked, ranges are assigned and one
 * value picks the prize. The window is optional in this path, so coins or a skin are still granted
 * when the scene has none.
 */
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
#include "skins/WeightedDraw.h"

namespace Quorlin::Casual::SDK::Mechanics {

using AppSDK::Core::SdkLogger;

// The scene search repeats while the reference is empty, so a window that appears after the first
// call is still found.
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

// Only adds used marks; clearing them is GenerateReward's job. Skins must be marked before the
// ranges are assigned. Without a GameManager ownership is unknown, and skins stay in the draw.
void AdsChestsController::InitializeChances() {
    SdkLogger::Info("InitializeChances");
    GameManager* gm = GameManager::Instance();
    for (auto& reward : Rewards)
        if (reward.RewardType == RewardType::Skin && gm && gm->IsSkinUnlocked(reward.CoinsCount)) reward.MarkAsUsed();
    WeightedDraw::AssignRanges(Rewards, [](int i, const AdsChestReward& reward) {
        SdkLogger::Info("Reward " + std::to_string(i) + " " + std::to_string(reward.CoinsCount) + " was used");
    });
}

void AdsChestsController::GenerateReward() {
    for (auto& reward : Rewards) reward.Default();
    InitializeChances();
    std::vector<AdsChestReward*> remaining;
    for (auto& reward : Rewards)
        if (!reward.AlreadyUsed) remaining.push_back(&reward);
    // Happens when, for example, the table holds only skins and the player owns them all.
    // OnRewardedSuccess still shows the continue button afterwards, so the player can leave.
    if (remaining.empty()) {
        SdkLogger::Warning("AdsChestsController: no reward left in the table; nothing is granted");
        return;
    }
    int lower = remaining.front()->MinimalChance;
    int upper = remaining.back()->MaximalChance;
    // A single remaining value, such as a range of 0 to 0, is taken directly instead of asking for
    // a random number from an empty interval.
    int v = upper > lower ? engine::Random::Range(lower, upper) : lower;
    _lastDraw = v;
    SdkLogger::Info("Random value = " + std::to_string(v));
    // The last remaining reward is the fallback if the value falls in none of the ranges.
    AdsChestReward* prize = remaining.back();
    for (AdsChestReward* reward : remaining) {
        if (reward->MinimalChance <= v && v <= reward->MaximalChance) {
            prize = reward;
            break;
        }
    }
    GameManager* gm = GameManager::Instance();
    AdsChestsWindowController* window = Window();
    // CoinsCount is the skin id here: a Skin entry with CoinsCount 7 unlocks skin 7 and adds no
    // coins.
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

// Closing the window also tells GameManager that the offer is over, so the game flow continues
// without a reward.
void AdsChestsController::OnRewardedFailure() {
    if (AdsChestsWindowController* window = Window()) window->Close();
}

void AdsChestsController::RegisterType() {
    engine::Register<AdsChestsController>("AdsChestsController")
        .Base<engine::Component>()
        .Field("Rewards", &AdsChestsController::Rewards);
}

}  // namespace Quorlin::Casual::SDK::Mechanics
