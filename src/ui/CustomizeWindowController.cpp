/*
 * Keeps the cells, the page panels and the colour swatches in step with GameManager's skin state
 * and carries out the presses that change it. A random buy picks a cell, pays through BuySkin,
 * records the skin in _pendingReveal and starts the selector routine; until OnSkinRevealed clears
 * that mark, a second buy is refused and page changes leave the buttons disabled. Cells are
 * addressed in two ways that must not be mixed: candidates, sequences and the prize are positions
 * in SkinButtons, while buying, revealing and colours use skin ids.
 */
#include "ui/CustomizeWindowController.h"

#include <algorithm>
#include <array>

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "feedback/AudioManager.h"
#include "flow/GameManager.h"
#include "frame/ListShuffler.h"
#include "services/QuorlinAdsManager.h"
#include "skins/SkinsConfigurationPreset.h"
#include "skins/SkinsController.h"
#include "ui/GuiController.h"
#include "ui/SkinButton.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Services::Ads::AdsPlacement;
using AppSDK::Services::Ads::QuorlinAdsManager;
using Sound = AudioClipsEnum;

namespace {
void PlaySound(Sound sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// An empty reference is skipped, so a window may leave out a panel or a lock without its callers
// having to check.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Plays `state` unless the animator already rests in it or in `idle`.
void PlayUnlessIn(engine::Animator* animator, const std::string& state, const std::string& idle) {
    if (!animator) return;
    // RefreshColorPanel gets here on each refresh of the window, so without this check an
    // unchanged colour state would keep restarting the clip.
    const std::string& current = animator->GetCurrentStateName();
    if (current != state && current != idle) animator->Play(state);
}
}  // namespace

void CustomizeWindowController::OnCreate() {
    // Gathered when the window does not list its cells, in hierarchy order: page by page.
    if (SkinButtons.empty())
        for (SkinButton* cell : gameObject().GetComponentsInChildren<SkinButton>(true)) SkinButtons.emplace_back(cell);
    // The page carried by the event is handed on, so the refresh does not depend on what
    // CurrentPage() returns at that moment.
    if (Pages) Pages->OnPageTarget.AddListener(*this, [this](int page) { UpdateUnlockButtonState(page); });
}

// Takes a position in SkinButtons, not a skin id. A position out of range and an empty reference
// both give null, so callers need one test.
SkinButton* CustomizeWindowController::Cell(int position) const {
    if (position < 0 || position >= static_cast<int>(SkinButtons.size())) return nullptr;
    return SkinButtons[position].Get();
}

int CustomizeWindowController::ResolvePage(int page) const {
    // -1 stands for the current page, or page 0 when there is no page view. Other values pass
    // through unchecked.
    if (page != -1) return page;
    return Pages ? Pages->CurrentPage() : 0;
}

// ---- binding and refreshing ----

void CustomizeWindowController::InitializeFromPreset(std::shared_ptr<const SkinsConfigurationPreset> preset) {
    _preset = std::move(preset);
    if (!_preset) return;
    for (const Skin& skin : _preset->Skins) {
        // Matched by skin id, so the order of the cells does not matter. A catalogue entry without
        // a cell is skipped, and if two cells share an id only the first is set up.
        auto it = std::find_if(SkinButtons.begin(), SkinButtons.end(), [&](const engine::Ref<SkinButton>& cell) {
            return cell && cell->SkinIndex == skin.Index;
        });
        if (it != SkinButtons.end()) (*it)->Setup(skin);
    }
}

void CustomizeWindowController::InitializeSkinsPages() {
    for (const auto& cell : SkinButtons)
        if (cell) cell->InitializeSkin(this);
    GameManager* gm = GameManager::Instance();
    if (AdsRewardText) AdsRewardText->SetText("+" + std::to_string(gm ? gm->ActiveConfig().CoinsFromAds : 100));
}

void CustomizeWindowController::ShowHideDetails(bool show) {
    SetActive(PreviewObj, show);
    if (Pages) Pages->gameObject().SetActive(show);
}

void CustomizeWindowController::UpdateAllButtons() {
    ++_updates;
    for (const auto& cell : SkinButtons)
        if (cell) cell->UpdateSelection();
    // This goes through the long SelectSkin, so a refresh also sets CurrentSelectedSkin back to
    // the worn skin and may turn the page view to that skin's page.
    RefreshColorPanel();
}

void CustomizeWindowController::OpenStartPage() {
    if (!Pages) return;
    GameManager* gm = GameManager::Instance();
    std::vector<int> locked = gm ? gm->GetLockedCommonSkins() : std::vector<int>{};
    int skin = locked.empty() ? CurrentSelectedSkin : locked.front();
    // Pages count from 0 and skin ids from 10: ids 10 to 19 give page 0, and id 23 gives 23 / 10 -
    // 1 = page 1.
    Pages->GoToPage(skin / 10 - 1, false);
}

void CustomizeWindowController::UpdateUnlockButtonState(int page) {
    page = ResolvePage(page);
    GameManager* gm = GameManager::Instance();
    if (SkinCostText && gm) SkinCostText->SetText(std::to_string(gm->GetCurrentSkinCost(IsEliteSkinsPage(page))));
    // One kind is compared with four different values, so at most one of the four groups is
    // switched on. A page without cells counts as Common and gets the buy group.
    SkinUniqueness kind = GetPageUniqueness(page);
    SetActive(ButtonsGroup, kind == SkinUniqueness::Common);
    SetActive(PrizeMachineGroup, kind == SkinUniqueness::PrizeMachine);
    SetActive(SurpriseChestGroup, kind == SkinUniqueness::SurpriseChest);
    SetActive(AccumulationGroup, kind == SkinUniqueness::Accumulation);
    // A swipe while the selector runs refreshes the panels but must not let the player close the window
    // or buy a second time before the first skin is revealed; the reveal enables them again.
    if (!SelectorRunning()) SetButtonsEnabled(true);
}

void CustomizeWindowController::SetButtonsEnabled(bool enabled) {
    if (UnlockRandomButton) UnlockRandomButton->SetInteractable(enabled);
    if (ExitButton) ExitButton->SetInteractable(enabled);
}

// ---- page queries ----

std::vector<int> CustomizeWindowController::GetLockedSkinsOnPage(int page) const {
    page = ResolvePage(page);
    // Holds positions for Cell(), not skin ids. Since only Common cells qualify, a page of another
    // kind gives an empty list, which makes UnlockRandomSkin stop before it charges anything.
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(SkinButtons.size()); ++i) {
        SkinButton* cell = Cell(i);
        if (cell && cell->GetPageNumber() == page && !cell->IsSkinUnlocked() &&
            cell->Uniqueness == SkinUniqueness::Common)
            out.push_back(i);
    }
    return out;
}

SkinUniqueness CustomizeWindowController::GetPageUniqueness(int page) const {
    page = ResolvePage(page);
    // The first cell found on the page speaks for the whole page, so cells of different kinds
    // should not share one.
    for (const auto& cell : SkinButtons)
        if (cell && cell->GetPageNumber() == page) return cell->Uniqueness;
    return SkinUniqueness::Common;
}

bool CustomizeWindowController::IsEliteSkinsPage(int page) const {
    page = ResolvePage(page);
    // One elite cell is enough to make the page elite, and that choice sets both the price shown
    // and the price checked for a random buy there.
    return std::any_of(SkinButtons.begin(), SkinButtons.end(), [&](const engine::Ref<SkinButton>& cell) {
        return cell && cell->GetPageNumber() == page && cell->EliteSkin;
    });
}

std::optional<int> CustomizeWindowController::GenerateRandomSkinIndexForChest() const {
    std::vector<int> candidates;
    // Looks through the cells of all pages and collects skin ids, unlike GetLockedSkinsOnPage,
    // which returns positions on one page.
    for (const auto& cell : SkinButtons)
        if (cell && cell->Uniqueness == SkinUniqueness::PrizeMachine && !cell->IsSkinUnlocked())
            candidates.push_back(cell->SkinIndex);
    if (candidates.empty()) return std::nullopt;
    // The draw indexes the list directly, so it relies on Range leaving out its upper end. The
    // empty case has to return before this, as there would be nothing to index.
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

// ---- the random unlock ----

std::vector<int> CustomizeWindowController::BuildSelectorSequence(std::vector<int> candidates, int prize) {
    std::vector<int> sequence;
    // For candidates 3, 5, 8 and prize 5, two shuffled passes give six entries and the prize makes
    // seven, about 0.7 s of blinking at SELECTOR_STEP_SEC. A single candidate skips the passes, as
    // there is nothing to choose between. The list is taken by value, so shuffling it leaves the
    // caller's copy alone.
    if (candidates.size() >= 2)
        for (int pass = 0; pass < MAX_RANDOM_ANIMATION_ITERATION; ++pass) {
            ListShuffler::Shuffle(candidates);
            sequence.insert(sequence.end(), candidates.begin(), candidates.end());
        }
    sequence.push_back(prize);
    return sequence;
}

void CustomizeWindowController::UnlockRandomSkin() {
    PlaySound(Sound::Tap);
    // Comes before the draw and the payment, so pressing again during a running selector costs
    // nothing; only the tap sound is heard.
    if (SelectorRunning()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    int page = ResolvePage(-1);
    std::vector<int> candidates = GetLockedSkinsOnPage(page);
    if (candidates.empty()) return;
    bool elite = IsEliteSkinsPage(page);
    if (gm->CoinsCount < gm->GetCurrentSkinCost(elite)) {
        if (NotEnoughCoins) NotEnoughCoins->Play(NOT_ENOUGH_STATE, 0, 0.0f);
        return;
    }
    // The prize is drawn before the coins are taken so that both go to the store in one transaction.
    int prize = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    SkinButton* prizeCell = Cell(prize);
    // BuySkin wants the skin id, hence the step from position to cell. If it refuses, the method
    // leaves with no reveal pending and the buttons still enabled.
    if (!prizeCell || !gm->BuySkin(elite, prizeCell->SkinIndex)) return;
    // Set before the routine starts, so the first blink already runs with SelectorRunning() true.
    // The mark outlives the routine and is lifted only by OnSkinRevealed with this same id.
    _pendingReveal = prizeCell->SkinIndex;
    SetButtonsEnabled(false);
    StartRoutine(StartRandomSelector(BuildSelectorSequence(std::move(candidates), prize)));
}

// The sequence is taken by value because the routine is suspended between blinks: its own copy
// lives on in the coroutine, while a reference to the caller's temporary would dangle after the
// first wait.
engine::Routine CustomizeWindowController::StartRandomSelector(std::vector<int> sequence) {
    for (size_t i = 0; i < sequence.size(); ++i) {
        // A position without a cell is passed over but still takes its step of time, so the rhythm
        // holds. The last entry is the prize and gets the triple blink; the routine itself does
        // not clear _pendingReveal.
        if (SkinButton* cell = Cell(sequence[i])) {
            if (i + 1 == sequence.size()) cell->TrippleBlink();
            else cell->Blink();
        }
        co_await engine::Wait{SELECTOR_STEP_SEC};
    }
}

void CustomizeWindowController::OnSkinRevealed(int skinIndex) {
    // An id other than the pending one is ignored. Clearing the mark does not touch the buttons:
    // UpdateUnlockButtonState enables them, and only when the mark is already gone, so this call
    // has to come first.
    if (_pendingReveal == skinIndex) _pendingReveal = -1;
}

// ---- colours ----

void CustomizeWindowController::SelectSkin(int skinIndex) { CurrentSelectedSkin = skinIndex; }

engine::GameObject* CustomizeWindowController::PreviewArea() const { return PreviewObj.Get(); }

void CustomizeWindowController::SelectSkin(int skinIndex, const engine::Color& firstColor,
                                           const engine::Color& secondColor, const engine::Color& thirdColor,
                                           bool firstColorUnlocked, bool secondColorUnlocked, bool thirdColorUnlocked) {
    CurrentSelectedSkin = skinIndex;
    if (FirstColor) FirstColor->SetColor(firstColor);
    if (SecondColor) SecondColor->SetColor(secondColor);
    if (ThirdColor) ThirdColor->SetColor(thirdColor);
    SetActive(FirstColorLock, !firstColorUnlocked);
    SetActive(SecondColorLock, !secondColorUnlocked);
    SetActive(ThirdColorLock, !thirdColorUnlocked);
    // The new-colour button stays on offer while at least one of the three colours is locked and
    // is hidden once all are unlocked.
    if (!(firstColorUnlocked && secondColorUnlocked && thirdColorUnlocked))
        PlayUnlessIn(NewColorButtonAnimator.Get(), SHOW_COLOR_STATE, IDLE_COLOR_STATE);
    else PlayUnlessIn(NewColorButtonAnimator.Get(), HIDE_COLOR_STATE, IDLE_HIDED_COLOR_STATE);
    int page = CurrentSelectedSkin / 10 - 1;
    // Moves only when the skin is on another page, so a plain refresh does not send the page view
    // to where it already is.
    if (Pages && Pages->CurrentPage() != page) Pages->GoToPage(page, true);
}

// The swatches show the worn skin's three colours (the window's own tints before a fighter exists);
// which of them are unlocked follows the skin's stored colour state.
void CustomizeWindowController::RefreshColorPanel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto tint = [](const engine::Ref<engine::UiImage>& image) { return image ? image->Tint : engine::Color(1.0f); };
    std::array<engine::Color, 3> swatches{tint(FirstColor), tint(SecondColor), tint(ThirdColor)};
    if (SkinsController* skins = SkinsController::Instance())
        if (auto worn = skins->CurrentSkinSwatches()) swatches = *worn;
    int skin = gm->CurrentSkin;
    // The colour numbers run from 1 to 3, while the swatch array runs from 0 to 2.
    SelectSkin(skin, swatches[0], swatches[1], swatches[2], gm->IsColorUnlocked(skin, 1), gm->IsColorUnlocked(skin, 2),
               gm->IsColorUnlocked(skin, 3));
}

void CustomizeWindowController::SelectColor(int index) {
    PlaySound(Sound::Tap);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsColorUnlocked(CurrentSelectedSkin, index)) return;
    if (SkinsController* skins = SkinsController::Instance()) skins->ChangeColor(gm->CurrentSkin, index, true);
}

void CustomizeWindowController::UnlockNextColor() {
    PlaySound(Sound::Tap);
    // Set before the ad is requested, so that a success reported from within ShowRewarded itself
    // would still be accepted.
    _colorAdPending = true;
    // The callback holds a reference it can test instead of a bare this, so a result that arrives
    // after the window is destroyed does nothing.
    engine::Ref<CustomizeWindowController> self(this);
    QuorlinAdsManager::ShowRewarded(
        [self] {
            if (self) self->OnUnlockNextColorSuccess();
        },
        AdsPlacement::color, nullptr);
}

void CustomizeWindowController::OnUnlockNextColorSuccess() {
    // One watched ad, one colour: a provider that reports the same success twice grants nothing more.
    if (!_colorAdPending) return;
    // Dropped before anything is granted, so a repeated report stops at the check above.
    _colorAdPending = false;
    GameManager* gm = GameManager::Instance();
    // The lock objects themselves tell what is still locked: the first active one is opened, and
    // its index plus one is the colour number. With the first two open, i is 2 and colour 3 is
    // unlocked.
    const engine::Ref<engine::GameObject>* locks[] = {&FirstColorLock, &SecondColorLock, &ThirdColorLock};
    for (int i = 0; i < 3; ++i) {
        const engine::Ref<engine::GameObject>& lock = *locks[i];
        if (!lock || !lock->activeSelf()) continue;
        lock->SetActive(false);
        if (gm) gm->UnlockColor(gm->CurrentSkin, i + 1);
        // The colour paid for with the ad is worn at once, in the preview and in play.
        if (SkinsController* skins = SkinsController::Instance(); skins && gm)
            skins->ChangeColor(gm->CurrentSkin, i + 1, true);
        // Locks open in order, so opening the third means no active one is left and the button can
        // go.
        if (i == 2) PlayUnlessIn(NewColorButtonAnimator.Get(), HIDE_COLOR_STATE, IDLE_HIDED_COLOR_STATE);
        return;
    }
}

// ---- window buttons ----

void CustomizeWindowController::Close_GUIAction() {
    if (GuiController* gui = GuiController::Current()) gui->ShowHideSkins(false);
}

void CustomizeWindowController::GetFreeCoins_GUIAction() {
    if (GuiController* gui = GuiController::Current()) gui->GetFreeCoins(&transform());
}

void CustomizeWindowController::RegisterType() {
    // The strings are the names under which content finds these fields and methods, so renaming a
    // member in C++ must leave them as they are. SelectSkin has two overloads, and its cast picks
    // the one taking a single id; without it the member pointer would be ambiguous.
    engine::Register<CustomizeWindowController>("CustomizeWindowController")
        .Base<engine::Component>()
        .Field("SkinButtons", &CustomizeWindowController::SkinButtons)
        .Field("UnlockRandomButton", &CustomizeWindowController::UnlockRandomButton)
        .Field("SkinCostText", &CustomizeWindowController::SkinCostText)
        .Field("AdsRewardText", &CustomizeWindowController::AdsRewardText)
        .Field("Pages", &CustomizeWindowController::Pages)
        .Field("NotEnoughCoins", &CustomizeWindowController::NotEnoughCoins)
        .Field("ButtonsGroup", &CustomizeWindowController::ButtonsGroup)
        .Field("PrizeMachineGroup", &CustomizeWindowController::PrizeMachineGroup)
        .Field("SurpriseChestGroup", &CustomizeWindowController::SurpriseChestGroup)
        .Field("AccumulationGroup", &CustomizeWindowController::AccumulationGroup)
        .Field("PreviewObj", &CustomizeWindowController::PreviewObj)
        .Field("ExitButton", &CustomizeWindowController::ExitButton)
        .Field("NewColorButtonAnimator", &CustomizeWindowController::NewColorButtonAnimator)
        .Field("FirstColor", &CustomizeWindowController::FirstColor)
        .Field("SecondColor", &CustomizeWindowController::SecondColor)
        .Field("ThirdColor", &CustomizeWindowController::ThirdColor)
        .Field("FirstColorLock", &CustomizeWindowController::FirstColorLock)
        .Field("SecondColorLock", &CustomizeWindowController::SecondColorLock)
        .Field("ThirdColorLock", &CustomizeWindowController::ThirdColorLock)
        .Field("CurrentSelectedSkin", &CustomizeWindowController::CurrentSelectedSkin)
        .Method("UnlockRandomSkin", &CustomizeWindowController::UnlockRandomSkin)
        .Method("UpdateUnlockButtonState", &CustomizeWindowController::UpdateUnlockButtonState)
        .Method("OpenStartPage", &CustomizeWindowController::OpenStartPage)
        .Method("SelectSkin",
                static_cast<void (CustomizeWindowController::*)(int)>(&CustomizeWindowController::SelectSkin))
        .Method("SelectColor", &CustomizeWindowController::SelectColor)
        .Method("UnlockNextColor", &CustomizeWindowController::UnlockNextColor)
        .Method("Close_GUIAction", &CustomizeWindowController::Close_GUIAction)
        .Method("GetFreeCoins_GUIAction", &CustomizeWindowController::GetFreeCoins_GUIAction);
}

}  // namespace Quorlin::Casual::SDK
