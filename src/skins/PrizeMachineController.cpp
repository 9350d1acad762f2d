/*
 * Runs one visit to the prize machine: it copies the coin prizes, picks a skin to offer, and turns
 * each key into one prize. A tapped box enters at UseKeyForReward, which assigns ranges, locks the
 * window, spends a key, draws a prize and then unlocks the window if another box can be opened.
 * The used flags, the skin flag and the opened-box count last for the whole visit, so each draw
 * depends on the ones before it. When the keys run out, the visit either offers an ad or asks the
 * player to continue.
 */
#include "skins/PrizeMachineController.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "frame/SdkLogger.h"
#include "skins/PrizeComponent.h"
#include "skins/PrizeMachineWindowController.h"
#include "skins/RewardFieldNames.h"
#include "skins/SkinsController.h"
#include "skins/WeightedDraw.h"

namespace Quorlin::Casual::SDK::Mechanics {

using AppSDK::Core::SdkLogger;

// The preset is shared and read-only. Passing null makes Preset fall back to GameManager's active
// one.
void PrizeMachineController::Initialize(std::shared_ptr<const PrizeMachinePreset> preset) {
    _prizeMachinePreset = std::move(preset);
}

// Sources in order: the preset given to Initialize, GameManager's active preset, then built-in
// defaults. The defaults are static because a reference is returned and must outlive the call.
const PrizeMachinePreset& PrizeMachineController::Preset() const {
    if (_prizeMachinePreset) return *_prizeMachinePreset;
    if (GameManager* gm = GameManager::Instance()) return gm->ActivePrizeMachinePreset();
    static const PrizeMachinePreset DEFAULTS{};
    return DEFAULTS;
}

// The scene search repeats while the reference is empty, so a window that appears later is still
// found.
PrizeMachineWindowController* PrizeMachineController::Window() {
    if (!_prizeMachineWindowController)
        _prizeMachineWindowController = engine::Ref<PrizeMachineWindowController>(
            engine::Engine::Current().FindObjectOfType<PrizeMachineWindowController>());
    return _prizeMachineWindowController.Get();
}

bool PrizeMachineController::RewardedAdsIsAvailable() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->AdsIsAvailable();
}

// ---- a visit ----

void PrizeMachineController::ShowPrizeMachine() {
    // Assigning a fresh copy drops the previous visit's ranges and used marks; the preset itself
    // is never written to.
    _goldRewards = Preset().GoldRewards;
    for (auto& reward : _goldRewards) reward.Default();
    if (Seams.RequestSkinForReward) {
        // An empty result means that no skin is on offer, and the visit then has coin prizes only.
        _indexSkinForReward = Seams.RequestSkinForReward();
    } else {
        SkinsController* skins = SkinsController::Instance();
        _indexSkinForReward = skins ? skins->RequestRandomSkinIndexForChest() : std::nullopt;
    }
    // The skin takes the place of one coin prize, so a visit keeps the same number of prizes.
    if (_indexSkinForReward && !_goldRewards.empty())
        _goldRewards[engine::Random::Range(0, static_cast<int>(_goldRewards.size()))].MarkAsUsed();
    SetupSkinRewardIcon(_indexSkinForReward);
    ShowWindow();
}

// The window is called even without a skin, with an empty icon name, so it gets an update on each
// visit.
void PrizeMachineController::SetupSkinRewardIcon(std::optional<int> skinIndex) {
    std::string icon;
    if (skinIndex) {
        if (Seams.GetIconForSkin) icon = Seams.GetIconForSkin(*skinIndex);
        else if (SkinsController* skins = SkinsController::Instance()) icon = skins->GetIconForSkin(*skinIndex);
    }
    if (PrizeMachineWindowController* window = Window()) window->SetupSkinRewardIcon(icon);
}

// Clears the counters of the last visit. _openedChests must be zero before the first box, as
// CheckKeys compares it with the number of boxes.
void PrizeMachineController::ShowWindow() {
    _openedChests = 0;
    _skinWasRewarded = false;
    _rewardedAdsShownCount = 0;
    if (PrizeMachineWindowController* window = Window()) window->Show();
}

void PrizeMachineController::UseKeyForReward(PrizeComponent& box) {
    // Ranges are assigned anew for each box, because the previous box may have used up a prize.
    InitializeChances();
    if (PrizeMachineWindowController* window = Window()) window->LockUi(true);
    // Set before the spend: the reward methods reveal the prize on this box and take the coins'
    // starting place from it.
    _activePrizeComponent = engine::Ref<PrizeComponent>(&box);
    // The key and what it buys (coins, counted up on screen later but stored at once, or a skin) are one
    // store change: a kill between them would take the key and lose the prize.
    auto spend = [&] {
        DecreaseProgressBar();
        GenerateReward();
    };
    if (GameManager* gm = GameManager::Instance()) gm->StoreTogether(spend);
    else spend();
    // Has to follow the spend, since it reads the remaining keys and the opened-box count that the
    // spend changes.
    CheckKeys();
}

void PrizeMachineController::DecreaseProgressBar() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Saved keys go first: keys granted by an ad are never stored, so they are the ones to lose.
    if (gm->KeysCount > 0) gm->DecreaseKeys();
    else if (gm->AdsKeysCount > 0) gm->DecreaseAdsKeys();
    // The bar is updated before the check for remaining keys, so spending the last key shows on it
    // too.
    UpdateProgressBarValue();
    if (gm->KeysCount > 0 || gm->AdsKeysCount > 0) return;
    // With RewardedAdsCount at 1, the first time the keys run out an ad is offered (0 < 1); after
    // that ad the count is 1, and the next time the player is asked to continue.
    if (_rewardedAdsShownCount < Preset().RewardedAdsCount && RewardedAdsIsAvailable()) SwitchMainToAds();
    else ShowTapToContinue();
}

// Unlocks only while both a box and a key are left. With 9 boxes, opening the ninth makes the test
// 9 < 9, so the window stays locked even if keys remain.
void PrizeMachineController::CheckKeys() {
    GameManager* gm = GameManager::Instance();
    PrizeMachineWindowController* window = Window();
    int boxes = window ? window->GetPrizeCount() : 0;
    bool hasKey = gm && (gm->KeysCount > 0 || gm->AdsKeysCount > 0);
    if (_openedChests < boxes && hasKey && window) window->LockUi(false);
}

// ---- the draw ----

void PrizeMachineController::InitializeChances() {
    // The skin's range is placed directly above the coin ranges. If the coins end at 9 and the
    // skin's weight covers 5 values, the skin gets 10 to 14.
    const int last = WeightedDraw::AssignRanges(_goldRewards, [](int, const auto&) {});
    _minimalChanceForSkin = last + 1;
    _maximalChanceForSkin = last + WeightedDraw::Cover(Preset().WeightForSkin, last);
}

void PrizeMachineController::GenerateReward() {
    // The skin is in the draw until it has been won once in this visit.
    bool skinInDraw = _indexSkinForReward && !_skinWasRewarded;
    std::vector<PrizeMachineReward*> remaining;
    for (auto& reward : _goldRewards)
        if (!reward.AlreadyUsed) remaining.push_back(&reward);
    if (remaining.empty() && !skinInDraw) {
        // Fewer coin prizes than boxes in the configuration: the prizes come round again rather than a
        // box giving nothing.
        SdkLogger::Warning("Prize machine: every coin prize of the visit is used; the prizes come round again");
        for (auto& reward : _goldRewards) reward.Default();
        // The ranges assigned at the start of the tap were made with every prize marked used, so
        // they are rebuilt after the marks are cleared.
        InitializeChances();
        for (auto& reward : _goldRewards) remaining.push_back(&reward);
        if (remaining.empty()) {
            SdkLogger::Warning("Prize machine: the preset has no coin prizes");
            // The box counts as opened even without a prize, which keeps the comparison in
            // CheckKeys right.
            _openedChests += 1;
            return;
        }
    }
    // Coin ranges may have run out while the skin is still on offer; the value drawn then does not
    // matter, as the test below gives the skin whenever no coin prize remains.
    int lower = remaining.empty() ? 0 : remaining.front()->MinimalChance;
    int upper = skinInDraw ? _maximalChanceForSkin : remaining.back()->MaximalChance;
    // The upper bound is exclusive; a range of one value (a weight of 1 left alone) still draws it.
    int v = upper > lower ? engine::Random::Range(lower, upper) : lower;
    _lastDraw = v;
    SdkLogger::Info("Prize machine random value = " + std::to_string(v));
    if (skinInDraw && (v >= _minimalChanceForSkin || remaining.empty())) {
        SkinRewarding();
        return;
    }
    for (PrizeMachineReward* reward : remaining) {
        if (reward->MinimalChance <= v && v <= reward->MaximalChance) {
            GoldRewarding(*reward);
            return;
        }
    }
    // Fallback for a value that falls in none of the remaining ranges: the box still pays out,
    // with the last prize.
    GoldRewarding(*remaining.back());
}

// Reveals the skin, unlocks it and takes it out of the visit's later draws. Without an active box
// the skin is still unlocked.
void PrizeMachineController::SkinRewarding() {
    if (!_indexSkinForReward) return;
    int skin = *_indexSkinForReward;
    std::string icon;
    if (Seams.GetIconForSkin) icon = Seams.GetIconForSkin(skin);
    else if (SkinsController* skins = SkinsController::Instance()) icon = skins->GetIconForSkin(skin);
    if (_activePrizeComponent) _activePrizeComponent->SkinRewarding(icon);
    SdkLogger::Info("Prize machine box: skin " + std::to_string(skin));
    if (GameManager* gm = GameManager::Instance()) gm->UnlockSkin(skin, true);
    _skinWasRewarded = true;
    _openedChests += 1;
}

void PrizeMachineController::GoldRewarding(PrizeMachineReward& reward) {
    // Marked at once, so the next box's draw leaves this prize out.
    reward.MarkAsUsed();
    SdkLogger::Info("Prize machine box: " + std::to_string(reward.CoinsCount) + " coins");
    if (_activePrizeComponent) _activePrizeComponent->GoldRewarding(reward.CoinsCount);
    GameManager* gm = GameManager::Instance();
    // The delayed form needs a place in the scene for the coins to start from; without a box the
    // coins are added directly.
    if (gm && _activePrizeComponent)
        gm->IncreaseCoinsAndSaveDelayed(reward.CoinsCount, _activePrizeComponent->GetTransform());
    else if (gm) gm->IncreaseCoinsAndSave(reward.CoinsCount);
    _openedChests += 1;
}

// ---- the ad refill ----

void PrizeMachineController::OnRewardedSuccess() {
    // Counted before the window check, so a watched ad uses up one of the visit's refills even
    // when there is no window.
    _rewardedAdsShownCount += 1;
    PrizeMachineWindowController* window = Window();
    if (!window) return;
    window->LockUi(false);
    window->SwitchAdsToMain();
}

// Without the ad there is no refill, so the visit ends here.
void PrizeMachineController::OnRewardedFailure() {
    if (PrizeMachineWindowController* window = Window()) window->Close();
}

void PrizeMachineController::SwitchMainToAds() {
    if (PrizeMachineWindowController* window = Window()) window->SwitchMainToAds();
}

void PrizeMachineController::ShowTapToContinue() {
    if (PrizeMachineWindowController* window = Window()) window->ShowTapToContinue();
}

void PrizeMachineController::UpdateProgressBarValue() {
    if (PrizeMachineWindowController* window = Window()) window->DecreaseProgressBarValue();
}

// No fields are registered: the preset and Seams are set from code, and the window is found in the
// scene on first use.
void PrizeMachineController::RegisterType() {
    engine::Register<PrizeMachineController>("PrizeMachineController").Base<engine::Component>();
}

}  // namespace Quorlin::Casual::SDK::Mechanics
