#pragma once
// The one show/hide rule every window follows. A window is an animator played into named states; a state
// is played only when the animator is not already in it or resting in its idle counterpart, so a second
// "show" never restarts the show animation (and a second "hide" never flashes a hidden window back).
#include <string>

namespace engine {
class Animator;
}

namespace Quorlin::Casual::SDK {

class WindowRule {
public:
    WindowRule() = delete;

    static inline const std::string SHOW_WINDOW_STATE = "ShowWindow";
    static inline const std::string IDLE_WINDOW_STATE = "IdleWindow";
    static inline const std::string HIDE_WINDOW_STATE = "HideWindow";

    // How a window rests: "IdleWindow" is shown (main screen, score panel, currency) or hidden (the rest).
    enum class Kind { IdleShown, IdleHidden };

    // Play "ShowWindow"/"HideWindow" by the rule; true when the state was actually played. A missing
    // animator does nothing.
    static bool Show(engine::Animator* animator, Kind kind);
    static bool Hide(engine::Animator* animator, Kind kind);
    static bool ShowHide(engine::Animator* animator, Kind kind, bool show) {
        return show ? Show(animator, kind) : Hide(animator, kind);
    }
    // Plays a state directly, without the rule (false without an animator).
    static bool PlayDirect(engine::Animator* animator, const std::string& state);
    // Plays a state unless the animator is already in it.
    static bool PlayUnlessIn(engine::Animator* animator, const std::string& state);
    // The first layer's current state, "" without an animator.
    static std::string StateOf(const engine::Animator* animator);
};

}  // namespace Quorlin::Casual::SDK
