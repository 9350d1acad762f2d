#pragma once
// Development aid: previews a baked attack animation (state "Main") when its key goes down.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Quorlin::Dunmarrow {

class BakedAttack : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Animator> Animator;
    std::string KeyCode = "R";  // key name as the input layer spells it

    void OnFrame() override;
};

}  // namespace Quorlin::Dunmarrow
