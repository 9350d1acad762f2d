#pragma once
// The customize (skins) window: pages of ten skin cells in a snapping page view, one page per group of
// ten skin ids, the buy button with the price of the next skin, a panel per page kind that explains how
// non-buyable skins are won, the preview area, and the colour panel of the selected skin.
//
// Buying runs a slot-machine selector over the page's locked common cells. The coins and the chosen
// skin are stored together before the selector starts, so a kill while it blinks loses neither; the
// cell keeps looking locked until the selector's last clip reveals it (IsRevealPending).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "services/SkinUniqueness.h"
#include "skins/CustomizeWindowView.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class PageView;
class UiImage;
class UiText;
struct Routine;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class SkinButton;
struct SkinsConfigurationPreset;

class CustomizeWindowController : public CustomizeWindowView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr int MAX_RANDOM_ANIMATION_ITERATION = 2;  // shuffled passes before the final pick
    static constexpr float SELECTOR_STEP_SEC = 0.1f;          // between two blinks
    static inline const std::string SHOW_COLOR_STATE = "ShowNewColor";
    static inline const std::string HIDE_COLOR_STATE = "HideNewColor";
    static inline const std::string IDLE_COLOR_STATE = "IdleNewColor";
    static inline const std::string IDLE_HIDED_COLOR_STATE = "IdleNewColorHided";
    static inline const std::string NOT_ENOUGH_STATE = "NotEnoughShow";

    std::vector<engine::Ref<SkinButton>> SkinButtons;  // every cell of every page; empty: the cells below this
    engine::Ref<engine::Button> UnlockRandomButton;
    engine::Ref<engine::UiText> SkinCostText;
    engine::Ref<engine::UiText> AdsRewardText;
    engine::Ref<engine::PageView> Pages;
    engine::Ref<engine::Animator> NotEnoughCoins;
    engine::Ref<engine::GameObject> ButtonsGroup;
    engine::Ref<engine::GameObject> PrizeMachineGroup;
    engine::Ref<engine::GameObject> SurpriseChestGroup;
    engine::Ref<engine::GameObject> AccumulationGroup;
    engine::Ref<engine::GameObject> PreviewObj;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::Animator> NewColorButtonAnimator;
    engine::Ref<engine::UiImage> FirstColor;
    engine::Ref<engine::UiImage> SecondColor;
    engine::Ref<engine::UiImage> ThirdColor;
    engine::Ref<engine::GameObject> FirstColorLock;
    engine::Ref<engine::GameObject> SecondColorLock;
    engine::Ref<engine::GameObject> ThirdColorLock;
    int CurrentSelectedSkin = 10;  // the skin the preview shows (set at run time)

    void OnCreate() override;

    // Every catalogued cell takes its icons and uniqueness from the catalogue.
    void InitializeFromPreset(std::shared_ptr<const SkinsConfigurationPreset> preset) override;
    // Once, when the interface starts: cells learn their window, the free-coins label its reward.
    void InitializeSkinsPages();
    void ShowHideDetails(bool show);
    void UpdateAllButtons() override;
    // The page of the first locked common skin, else the page of the selected skin.
    void OpenStartPage();
    // Price, per-kind panel and buttons for `page` (-1: the page view's current page).
    void UpdateUnlockButtonState(int page);
    // Bound to the buy button.
    void UnlockRandomSkin();
    std::vector<int> GetLockedSkinsOnPage(int page) const;
    SkinUniqueness GetPageUniqueness(int page) const;
    bool IsEliteSkinsPage(int page) const;
    // A uniformly drawn locked prize-machine cell's skin id, or none.
    std::optional<int> GenerateRandomSkinIndexForChest() const override;
    void SelectSkin(int skinIndex) override;
    engine::GameObject* PreviewArea() const override;
    // Fills the colour panel: swatch colours and which of them are unlocked.
    void SelectSkin(int skinIndex, const engine::Color& firstColor, const engine::Color& secondColor,
                    const engine::Color& thirdColor, bool firstColorUnlocked, bool secondColorUnlocked,
                    bool thirdColorUnlocked);
    // Bound to the swatches (1, 2, 3).
    void SelectColor(int index);
    // Bound to the new-colour button: a rewarded ad unlocks the next colour of the worn skin.
    void UnlockNextColor();
    void OnUnlockNextColorSuccess();
    // Bound to the close and free-coins buttons of the window; the interface controller does the rest.
    void Close_GUIAction();
    void GetFreeCoins_GUIAction();

    // The selector order for `candidates` (cell positions) ending on `prize`: with two or more candidates
    // MAX_RANDOM_ANIMATION_ITERATION shuffled passes over all of them, then the prize (2n + 1 entries).
    static std::vector<int> BuildSelectorSequence(std::vector<int> candidates, int prize);

    // The selector has run and is waiting for the final clip to reveal skinIndex.
    bool IsRevealPending(int skinIndex) const { return _pendingReveal == skinIndex; }
    bool SelectorRunning() const { return _pendingReveal >= 0; }
    // Called by the revealed cell.
    void OnSkinRevealed(int skinIndex);
    int UpdateCount() const { return _updates; }  // refreshes so far (diagnostics)

private:
    engine::Routine StartRandomSelector(std::vector<int> sequence);
    int ResolvePage(int page) const;
    void SetButtonsEnabled(bool enabled);
    void RefreshColorPanel();
    SkinButton* Cell(int position) const;

    std::shared_ptr<const SkinsConfigurationPreset> _preset;
    int _updates = 0;
    int _pendingReveal = -1;
    bool _colorAdPending = false;  // a granted colour ad unlocks one colour, however often it reports
};

}  // namespace Quorlin::Casual::SDK
