#pragma once
// A hand icon that follows the finger while it is held during play (tutorial screens, recordings).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {

class HandHelper : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::GameObject> Hand;

    void OnFrame() override;
};

}  // namespace Quorlin::Casual::SDK
