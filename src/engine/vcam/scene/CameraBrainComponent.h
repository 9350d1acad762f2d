#pragma once
// The brain on the real camera's object ("CameraBrain"). At the end of every frame (OnAfterFrame, after
// tweens and animators have moved the targets) it registers any new virtual cameras, lets each one read
// its transform and settings, updates the brain and writes the result to its own transform and to
// FieldOfView, which the renderer reads. Until some virtual camera has been live, the transform is left
// alone rather than thrown to the origin.
#include "engine/core/Component.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraBrain.h"

namespace engine {

class VirtualCameraComponent;

class CameraBrainComponent : public Component {
public:
    BlendDefinition DefaultBlend;  // ease in-out over 2 s
    bool IgnoreTimeScale = false;  // blend on real time, e.g. during a pause
    float FieldOfView = 60.0f;     // output: vertical degrees for the renderer

    bool IsBlending() const { return _brain.IsBlending(); }
    // The live virtual camera (the incoming one during a blend), or null.
    VirtualCameraComponent* ActiveVirtualCamera() const;
    CameraBrain& Brain() { return _brain; }
    const CameraBrain& Brain() const { return _brain; }

    void OnAfterFrame() override;

private:
    void RegisterCameras();

    CameraBrain _brain;
    unsigned _seenGeneration = ~0u;  // VirtualCameraComponent::Generation() at the last registration
    bool _hadLive = false;           // some camera has been live: the output is meaningful
};

}  // namespace engine
