/*
 * Runs two one-time hints from the UI tick: a looping hand that shows the steering gesture, and a
 * tip that appears when the fever gauge fills. OnStart reads from the stored values which hints
 * are finished. OnUiTick then looks for the gesture on the joystick, moves or hides the hand, and
 * passes the elapsed time on to the tip.
 */
#include "ui/FirstMinuteTutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"
#include "flow/StoredValues.h"
#include "frame/GamePrefs.h"
#include "gameplay/collectibles/Fever.h"

namespace Quorlin::Casual::SDK {

namespace {
void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (group) group->Alpha = alpha;
}
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void FirstMinuteTutorial::OnStart() {
    _strikeLearned = StoredValues::ReadInt(STRIKE_KEY, 0) == 1;
    _feverShown = StoredValues::ReadInt(FEVER_KEY, 0) == 1;
    // Taken before any animation: AnimateHand adds its offset to this height each tick, so the
    // offsets do not pile up.
    if (Hand) _handY = Hand->AnchoredPosition.y;
    SetAlpha(StrikeLesson, 0.0f);
    SetAlpha(FeverTip, 0.0f);
}

bool FirstMinuteTutorial::InPlay() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->CurrentGameState == GameManager::GameState::Start;
}

bool FirstMinuteTutorial::Teaching() const {
    GameManager* gm = GameManager::Instance();
    return InPlay() && gm->CurrentLevel == Level;
}

void FirstMinuteTutorial::OnUiTick(float unscaledDtSec) {
    const bool teaching = Teaching();
    if (!_strikeLearned && teaching) {
        if (engine::FloatingJoystick* stick = Joystick.Get()) {
            if (stick->IsPressed() && glm::length(stick->Direction()) > 0.0f) _dragged = true;
            // A lift counts only after a press that had a direction, so a plain tap leaves the
            // lesson running.
            if (!stick->IsPressed() && _dragged) {
                _strikeLearned = true;
                AppSDK::Core::GamePrefs::Store().SetInt(STRIKE_KEY, 1);
            }
        }
    }
    // The hand waits while the player's own thumb is down anywhere (the hand that follows a held finger
    // shows then), so it never sits on the real joystick or doubles that hand.
    const bool held = (Joystick && Joystick->IsPressed()) ||
                      (engine::Engine::HasCurrent() && engine::Engine::Current().Input().PointerHeld());
    if (!_strikeLearned && teaching && !held) {
        _time += unscaledDtSec;
        AnimateHand();
    } else {
        // Restarting the clock makes the hand begin again with its press when it next appears.
        _time = 0.0f;
        SetAlpha(StrikeLesson, 0.0f);
    }
    // The gauge first fills on whichever level the player first gets there.
    if (InPlay() || _feverTime >= 0.0f) WatchFever(unscaledDtSec);
}

void FirstMinuteTutorial::AnimateHand() {
    // Press (the hand dips), drag up, lift (the hand rises away and fades), then a short rest.
    const float t = std::fmod(_time, CycleSec) / CycleSec;
    // With a 2.4 s cycle the press ends at 0.36 s, the drag at 1.44 s and the lift at 1.92 s; the
    // hand is invisible for the rest.
    float y = 0.0f, scale = 1.0f, alpha = 1.0f;
    if (t < 0.15f) {
        scale = 1.0f - 0.15f * Smooth(t / 0.15f);
    } else if (t < 0.6f) {
        scale = 0.85f;
        y = DragUnits * Smooth((t - 0.15f) / 0.45f);
    } else if (t < 0.8f) {
        const float k = Smooth((t - 0.6f) / 0.2f);
        y = DragUnits;
        scale = 0.85f + 0.3f * k;
        alpha = 1.0f - k;
    } else {
        alpha = 0.0f;
    }
    SetAlpha(StrikeLesson, 1.0f);
    if (engine::RectTransform* hand = Hand.Get()) {
        hand->AnchoredPosition.y = _handY + y;
        hand->transform().SetLocalScale({scale, scale, 1.0f});
        if (auto* image = hand->gameObject().GetComponent<engine::UiImage>()) image->Tint.w = alpha;
    }
}

void FirstMinuteTutorial::WatchFever(float dt) {
    // A negative time means that no tip is up, so a finished tip stops here while a running one
    // goes on to its fade.
    if (_feverShown && _feverTime < 0.0f) return;
    if (_feverTime < 0.0f) {
        Dunmarrow::Fever* fever = Dunmarrow::Fever::Instance();
        if (!fever || fever->FillImages().empty() || !fever->FillImages().front()) return;
        if (fever->FillImages().front()->FillAmount < FeverFullFill) return;
        // Stored as the tip appears, not as it ends, so a tip cut short by leaving play still
        // counts as shown.
        _feverShown = true;
        _feverTime = 0.0f;
        AppSDK::Core::GamePrefs::Store().SetInt(FEVER_KEY, 1);
    }
    _feverTime += dt;
    const float fade = 0.25f;
    float alpha = std::min(1.0f, _feverTime / fade);
    // Fades out over the last quarter second: at 3.4 s of 3.5 the alpha is 0.1 / 0.25 = 0.4.
    if (_feverTime > FeverTipSec - fade) alpha = std::max(0.0f, (FeverTipSec - _feverTime) / fade);
    SetAlpha(FeverTip, alpha);
    // Leaving play ends the tip early; OnUiTick keeps calling while the time is not negative, so
    // this cleanup is reached outside play too.
    if (_feverTime >= FeverTipSec || !InPlay()) {
        SetAlpha(FeverTip, 0.0f);
        _feverTime = -1.0f;
    }
}

void FirstMinuteTutorial::RegisterType() {
    engine::Register<FirstMinuteTutorial>("FirstMinuteTutorial")
        .Base<engine::Component>()
        .Field("Joystick", &FirstMinuteTutorial::Joystick)
        .Field("StrikeLesson", &FirstMinuteTutorial::StrikeLesson)
        .Field("Hand", &FirstMinuteTutorial::Hand)
        .Field("FeverTip", &FirstMinuteTutorial::FeverTip)
        .Field("Level", &FirstMinuteTutorial::Level)
        .Field("CycleSec", &FirstMinuteTutorial::CycleSec)
        .Field("DragUnits", &FirstMinuteTutorial::DragUnits)
        .Field("FeverTipSec", &FirstMinuteTutorial::FeverTipSec)
        .Field("FeverFullFill", &FirstMinuteTutorial::FeverFullFill);
}

}  // namespace Quorlin::Casual::SDK
