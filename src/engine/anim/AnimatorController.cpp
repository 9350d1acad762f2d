/*
 * Linear searches turn a name into an index; of several equal names the first wins, and an absent
 * one gives -1.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorLayer::FindState(const std::string& name) const {
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
