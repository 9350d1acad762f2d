#pragma once
// The prize machine window: the boxes, the key icons above them, the skin on offer, the caption that
// turns into "tap to continue", the skip control and the ad offer of more keys. The visit's rules are
// PrizeMachineController's; this only shows them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class UiImage;
}  // namespace engine

namespace Quorlin::Casual::SDK::Mechanics {

class PrizeComponent;

class PrizeMachineWindowController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Window states.
    static inline const std::string HIDDEN_STATE = "Hidden";
    static inline const std::string SHOW_MAIN_STATE = "ShowMain";
    static inline const std::string HIDE_MAIN_STATE = "HideMain";
    static inline const std::string HIDE_ADS_STATE = "HideAds";
    static inline const std::string MAIN_IDLE_STATE = "MainIdle";
    static inline const std::string ADS_IDLE_STATE = "AdsIdle";
    static inline const std::string SWITCH_MAIN_TO_ADS_STATE = "SwitchMainToAds";
    static inline const std::string SWITCH_ADS_TO_MAIN_STATE = "SwitchAdsToMain";
    // Caption, skip control and no-ads hint states.
    static inline const std::string SELECT_ACTIVE_STATE = "SelectActive";
    static inline const std::string SWITCH_STATE = "Switch";
    static inline const std::string CANCEL_HIDDEN_STATE = "CancelHidden";
    static inline const std::string SHOW_CANCEL_STATE = "ShowCancel";
    static inline const std::string NOT_ENOUGH_SHOW_STATE = "NotEnoughShow";

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _selectBoxTextAnimator;
    engine::Ref<engine::Animator> _cancelAnimation;
    engine::Ref<engine::Animator> NoAdsAvailable;
    engine::Ref<engine::GameObject> _adsButton;
    engine::Ref<engine::GameObject> _skinReward;
    engine::Ref<engine::UiImage> _skinRewardIcon;
    std::vector<engine::Ref<engine::GameObject>> _progressBarElements;
    engine::Ref<engine::GameObject> _lockUiObject;
    std::vector<engine::Ref<PrizeComponent>> _prizeComponents;
    int _currentProgressBarIndex = 0;
    // The skip control appears this long after the ad offer replaces the boxes (game seconds).
    float SkipButtonDelay = 1.5f;

    void Show();
    void ShowHide(bool show);
    void Close();
    void LockUi(bool lockUi);
    void SwitchMainToAds();
    void SwitchAdsToMain();
    void ShowTapToContinue();
    // Empty: no skin on offer this visit, the preview is hidden.
    void SetupSkinRewardIcon(const std::string& icon);
    void ShowSkipButton();
    void DecreaseProgressBarValue();
    void DefaultSetupProgressBarValue();
    int GetPrizeCount() const { return static_cast<int>(_prizeComponents.size()); }

    void ShowAds_GUIAction();
    void Skip_GUIAction();
    void TapToContinue_GUIAction();

private:
    engine::Routine ShowSkipButtonRoutine(float delay);
    std::string State() const;
};

}  // namespace Quorlin::Casual::SDK::Mechanics
