#pragma once
// The ads chests window: a closed chest, the button that opens it for a rewarded ad, the reward it
// revealed, and the skip control that appears after a short delay.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK::Mechanics {

class AdsChestsWindowController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string IDLE_WINDOW_STATE = "IdleWindow";
    static inline const std::string SHOW_WINDOW_STATE = "ShowWindow";
    static inline const std::string HIDE_WINDOW_STATE = "HideWindow";
    static constexpr float SKIP_BUTTON_DELAY_SEC = 2.0f;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _tapToContinueButton;
    engine::Ref<engine::GameObject> _skipButton;
    engine::Ref<engine::GameObject> _adsButton;
    engine::Ref<engine::UiImage> _skinRewardIcon;
    engine::Ref<engine::UiText> _coinsCountText;
    // What the chest shows before the ad and what it reveals after (scene objects; optional).
    engine::Ref<engine::GameObject> _closedChest;
    engine::Ref<engine::GameObject> _coinsReward;

    void Show();
    void Close();
    void ShowHide(bool show);
    void ShowSkipButton(bool show);
    void ShowTapToContinue(bool show);
    void ShowAdsButton(bool show);
    void RewardGold(int currentRewardValue);
    void RewardSkin(const std::string& iconForSkin);

    void ShowAds_GUIAction();
    void Skip_GUIAction();
    void TapToContinue_GUIAction();

private:
    engine::Routine ShowSkipButtonRoutine(float delay);
    void ResetReveal();
};

}  // namespace Quorlin::Casual::SDK::Mechanics
