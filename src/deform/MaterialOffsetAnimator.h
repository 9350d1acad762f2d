#pragma once
// Scrolls the main texture of its renderer's own material instance along one axis: every frame unless
// paused, Offset = seconds of game time since the game started * Speed, written on Axis while the other
// component of the offset is kept. Pausing freezes the offset; resuming jumps to the value for the
// current time (the scroll is a function of the clock, not of how long it ran).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Quorlin::Casual::SDK {

enum class OffsetAxis { X = 0, Y = 1 };

class MaterialOffsetAnimator : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    OffsetAxis Axis = OffsetAxis::X;
    float Speed = -0.1f;    // texture offset per second of game time
    int MaterialIndex = 0;  // renderers carry one material slot: only 0 names a material
    float Offset = 0.0f;    // the offset last written
    bool Paused = false;

    // Freezes (true) or resumes (false) the scroll; bound by template events.
    void PauseAnim(bool pause) { Paused = pause; }
    // The material instance animated, or nullptr when there is none (no renderer, bad index).
    engine::Material* MaterialReference() const;

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace Quorlin::Casual::SDK
