#pragma once
// One cell of the customize window: a skin's icon over a background that tells owned, worn and locked
// apart, a selector frame that blinks while the random unlock picks, and the cell's own button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/SkinUniqueness.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class CustomizeWindowController;
struct Skin;

class SkinButton : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const char* BLINK_STATE = "SkinSelectorBlink";
    static inline const char* TRIPPLE_BLINK_STATE = "SkinSelectorTrippleBlink";

    int SkinIndex = 0;       // the skin of this cell; its page is SkinIndex / 10 - 1
    bool EliteSkin = false;  // a cell of an elite page (fixed elite price); Setup clears it
    engine::Ref<engine::GameObject> SelectedBG;
    engine::Ref<engine::GameObject> NotSelectedBG;
    engine::Ref<engine::GameObject> LockedBG;
    engine::Ref<engine::GameObject> LockedIcon;    // its image shows the catalogue's locked icon
    engine::Ref<engine::GameObject> UnlockedIcon;  // its image shows the catalogue's unlocked icon
    engine::Ref<engine::Animator> SelectorAnimator;
    SkinUniqueness Uniqueness = SkinUniqueness::Common;
    engine::Ref<CustomizeWindowController> CustomizeController;  // set once, by InitializeSkin

    void InitializeSkin(CustomizeWindowController* controller);
    // Shows owned / worn / locked.
    void UpdateSelection();
    // Bound to the cell's button: an owned cell that is not worn becomes the current skin.
    void OnSkinButtonPressed();
    int GetPageNumber() const { return SkinIndex / 10 - 1; }
    bool IsSkinUnlocked() const;
    // One step of the random selector, and its last step (whose clip ends in UnlockSkin).
    void Blink();
    void TrippleBlink();
    // Reveals the skin the selector landed on: owned (the coins were taken with it), worn and previewed.
    void UnlockSkin();
    bool IsEliteSkin() const { return EliteSkin; }
    bool IsUniqueSkin() const { return Uniqueness != SkinUniqueness::Common; }
    // Takes uniqueness and icons from the catalogue entry; a catalogued cell is never elite.
    void Setup(const Skin& skin);
    int GetIndex() const { return SkinIndex; }
    SkinUniqueness GetUniqueness() const { return Uniqueness; }

private:
    engine::Button* OwnButton() const;
    // Owned as far as the cell shows it: a skin bought but not yet revealed by the selector is not.
    bool ShownAsOwned() const;
};

}  // namespace Quorlin::Casual::SDK
