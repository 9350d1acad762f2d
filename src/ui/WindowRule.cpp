/*
 * Starts window clips only where the animator's current state calls for it, so that a repeated
 * request does not restart a clip. The result tells whether Play was called and succeeded; a null
 * animator gives false.
 */
#include "ui/WindowRule.h"

#include "engine/anim/scene/Animator.h"

namespace Quorlin::Casual::SDK {

bool WindowRule::Show(engine::Animator* animator, Kind kind) {
    if (!animator) return false;
    const std::string& state = animator->GetCurrentStateName();
    if (state == SHOW_WINDOW_STATE) return false;
    // IdleShown means that a window resting in the idle state is already visible. For any other
    // kind, Show plays the clip from idle too.
    if (kind == Kind::IdleShown && state == IDLE_WINDOW_STATE) return false;
    return animator->Play(SHOW_WINDOW_STATE);
}

bool WindowRule::Hide(engine::Animator* animator, Kind kind) {
    if (!animator) return false;
    const std::string& state = animator->GetCurrentStateName();
    if (state == HIDE_WINDOW_STATE) return false;
    // Mirror case of Show: only an IdleHidden window counts as hidden while idle.
    if (kind == Kind::IdleHidden && state == IDLE_WINDOW_STATE) return false;
    return animator->Play(HIDE_WINDOW_STATE);
}

// Calls Play even when the animator is already in that state, unlike PlayUnlessIn.
bool WindowRule::PlayDirect(engine::Animator* animator, const std::string& state) {
    return animator && animator->Play(state, 0, 0.0f);
}

bool WindowRule::PlayUnlessIn(engine::Animator* animator, const std::string& state) {
    if (!animator || animator->GetCurrentStateName() == state) return false;
    return animator->Play(state, 0, 0.0f);
}

// An empty string stands for "no animator".
std::string WindowRule::StateOf(const engine::Animator* animator) {
    return animator ? animator->GetCurrentStateName() : std::string();
}

}  // namespace Quorlin::Casual::SDK
