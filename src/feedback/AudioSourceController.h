#pragma once
// Keeps the sound source on its own object under the player's sound switch: muted at start when sounds
// are off, and again whenever the switch changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace Quorlin::Casual::SDK {

class AudioSourceController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::AudioSource> Source;

    void OnStart() override;

private:
    void Apply();
};

}  // namespace Quorlin::Casual::SDK
