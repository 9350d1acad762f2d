#pragma once
// Sits on the full-screen black fade; its show animation reports here when the screen is fully black.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Quorlin::Casual::SDK {

class BlackScreenData : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Animator> Animator;  // the fade's animator (black_screen controller)

    // Animation event of "BlackScreen_Show".
    void Shown_AnimAction();
};

}  // namespace Quorlin::Casual::SDK
