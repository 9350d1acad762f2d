#pragma once
// The first minute of the first level, our own: until the player has struck once, an animated hand
// shows the one-thumb control (press, drag up, lift) with a caption on level 1; when the fever gauge
// first fills (on whatever level), a tip beside it says what a full gauge does. Each lesson is stored once learned and
// never shown again.
//
// "Struck once" is read off the joystick the player steers with: a press that was dragged out of the
// dead zone and then lifted, the same gesture that releases an attack.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"

namespace engine {
class CanvasGroup;
class FloatingJoystick;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class FirstMinuteTutorial : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr const char* STRIKE_KEY = "tut_strike";  // 1 once the player has struck
    static constexpr const char* FEVER_KEY = "tut_fever";    // 1 once the full-gauge tip was shown

    engine::Ref<engine::FloatingJoystick> Joystick;
    engine::Ref<engine::CanvasGroup> StrikeLesson;  // the hand and its caption
    engine::Ref<engine::RectTransform> Hand;
    engine::Ref<engine::CanvasGroup> FeverTip;
    int Level = 1;                // the level that teaches
    float CycleSec = 2.4f;        // one press, drag and lift of the hand
    float DragUnits = 260.0f;     // how far the hand drags up, canvas units
    float FeverTipSec = 3.5f;     // how long the fever tip stays
    float FeverFullFill = 0.45f;  // the gauge's fill at which it counts as full

    void OnStart() override;
    void OnUiTick(float unscaledDtSec) override;

    bool StrikeLearned() const { return _strikeLearned; }
    bool FeverTipShown() const { return _feverShown; }

private:
    static bool InPlay();
    bool Teaching() const;
    void AnimateHand();
    void WatchFever(float dt);

    float _time = 0.0f;
    float _feverTime = -1.0f;  // seconds the tip has been up, -1 before
    bool _strikeLearned = false;
    bool _feverShown = false;
    bool _dragged = false;  // the current press left the dead zone
    float _handY = 0.0f;    // the hand's authored height, its drag's start
};

}  // namespace Quorlin::Casual::SDK
