/*
 * Keeps a cell's look and button in step with ownership, and carries the cell through the random
 * unlock. UpdateSelection derives what is shown from GameManager (owned, current skin) and from
 * the customize window (reveal pending), so it has to run again after either changes. During the
 * unlock, Blink marks a step and TrippleBlink the last one; UnlockSkin then settles ownership,
 * wears the skin and repaints the cell.
 */
#include "ui/SkinButton.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "feedback/AudioManager.h"
#include "feedback/VibrationController.h"
#include "flow/GameManager.h"
#include "skins/Skin.h"
#include "skins/SkinsController.h"
#include "ui/CustomizeWindowController.h"

namespace Quorlin::Casual::SDK {

using Sound = AudioClipsEnum;

namespace {
void PlaySound(Sound sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetSprite(const engine::Ref<engine::GameObject>& object, const std::string& sprite) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::UiImage>()) image->Sprite = sprite;
}
}  // namespace

engine::Button* SkinButton::OwnButton() const { return gameObject().GetComponent<engine::Button>(); }

void SkinButton::InitializeSkin(CustomizeWindowController* controller) {
    // The first controller is kept: a later call with another one refreshes the look but does not
    // replace it.
    if (!CustomizeController) CustomizeController = controller;
    UpdateSelection();
}

bool SkinButton::IsSkinUnlocked() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsSkinUnlocked(SkinIndex);
}

// A pending reveal counts as locked here although GameManager already reports the skin as owned.
// This keeps the button disabled and the press refused until the selector has landed.
bool SkinButton::ShownAsOwned() const {
    return IsSkinUnlocked() && !(CustomizeController && CustomizeController->IsRevealPending(SkinIndex));
}

void SkinButton::UpdateSelection() {
    engine::Button* button = OwnButton();
    if (ShownAsOwned()) {
        if (button) button->SetInteractable(true);
        SetActive(LockedIcon, false);
        SetActive(LockedBG, false);
        SetActive(UnlockedIcon, true);
        GameManager* gm = GameManager::Instance();
        // For an owned cell exactly one of the two backgrounds is on. With SkinIndex 12 and
        // CurrentSkin 12 it is SelectedBG, with CurrentSkin 13 it is NotSelectedBG.
        bool worn = gm && gm->CurrentSkin == SkinIndex;
        SetActive(SelectedBG, worn);
        SetActive(NotSelectedBG, !worn);
        return;
    }
    if (button) button->SetInteractable(false);
    SetActive(LockedBG, true);
    SetActive(LockedIcon, true);
    SetActive(SelectedBG, false);
    SetActive(NotSelectedBG, false);
    SetActive(UnlockedIcon, false);
}

void SkinButton::OnSkinButtonPressed() {
    PlaySound(Sound::Tap);
    // The active state of SelectedBG doubles as the "already worn" mark, so UpdateSelection must
    // have run for it to be current. A cell without that object is never taken as worn, and each
    // press on it asks for the skin again.
    if (!ShownAsOwned() || (SelectedBG && SelectedBG->activeSelf())) return;
    if (SkinsController* skins = SkinsController::Instance()) skins->ChangeSkin(SkinIndex, true);
    UpdateSelection();
}

void SkinButton::Blink() {
    if (SelectorAnimator) SelectorAnimator->Play(BLINK_STATE, 0, 0.0f);
    PlaySound(Sound::SkinSelect);
    VibrationController::Instance().VibrateSkinSelector();
}

void SkinButton::TrippleBlink() {
    PlaySound(Sound::SkinSelectFinish);
    VibrationController::Instance().VibrateCollect();
    // The reveal waits for the clip's event; a cell without a selector clip reveals at once rather
    // than leaving the window's buttons disabled for good.
    if (SelectorAnimator && SelectorAnimator->HasController() && SelectorAnimator->gameObject().activeInHierarchy())
        SelectorAnimator->Play(TRIPPLE_BLINK_STATE, 0, 0.0f);
    else UnlockSkin();
}

void SkinButton::UnlockSkin() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Tested before anything is changed, because the two cases differ: a pending skin is only
    // announced, while any other, including one in a cell without a controller, still has to be
    // unlocked through GameManager.
    if (CustomizeController && CustomizeController->IsRevealPending(SkinIndex)) {
        // Bought already (coins and skin stored together): only the reveal is left.
        CustomizeController->OnSkinRevealed(SkinIndex);
        gm->AnnounceSkinUnlock(SkinIndex);
    } else {
        gm->UnlockSkin(SkinIndex, false);
    }
    if (CustomizeController) CustomizeController->UpdateUnlockButtonState(-1);
    if (SkinsController* skins = SkinsController::Instance()) skins->ChangeSkin(SkinIndex, true);
    // Comes last because it reads both the ownership and the current skin changed above; the cell
    // turns to its owned look only if the reveal is no longer pending by now.
    UpdateSelection();
}

// Swaps the sprites without switching either icon on or off, which stays with UpdateSelection. An
// icon object that is unset or has no UiImage is skipped.
void SkinButton::Setup(const Skin& skin) {
    EliteSkin = false;
    Uniqueness = skin.Uniqueness;
    SetSprite(LockedIcon, skin.IconLocked);
    SetSprite(UnlockedIcon, skin.IconUnlocked);
}

// Uniqueness and CustomizeController are not registered as fields; Setup and InitializeSkin fill
// them at run time.
void SkinButton::RegisterType() {
    engine::Register<SkinButton>("SkinButton")
        .Base<engine::Component>()
        .Field("SkinIndex", &SkinButton::SkinIndex)
        .Field("EliteSkin", &SkinButton::EliteSkin)
        .Field("SelectedBG", &SkinButton::SelectedBG)
        .Field("NotSelectedBG", &SkinButton::NotSelectedBG)
        .Field("LockedBG", &SkinButton::LockedBG)
        .Field("LockedIcon", &SkinButton::LockedIcon)
        .Field("UnlockedIcon", &SkinButton::UnlockedIcon)
        .Field("SelectorAnimator", &SkinButton::SelectorAnimator)
        .Method("OnSkinButtonPressed", &SkinButton::OnSkinButtonPressed);
}

}  // namespace Quorlin::Casual::SDK
