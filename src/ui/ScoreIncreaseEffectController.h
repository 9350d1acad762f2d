#pragma once
// The floating "+N" label spawned for a score increase; it removes itself after its life time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class ScoreIncreaseEffectController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float LifeTime = 0.4f;  // seconds of game time before the label's object is destroyed
    engine::Ref<engine::UiText> EffectText;
    engine::Ref<engine::Animator> EffectAnimator;

    void StartEffect(const std::string& message);
};

}  // namespace Quorlin::Casual::SDK
