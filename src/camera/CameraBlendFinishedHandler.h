#pragma once
// Reports the end of a camera blend: after SwitchCamera(next) it watches the brain on its own object and,
// on the first frame the brain is not blending and `next` is live, raises the shared OnBlendFinished once
// and disables itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraBrainComponent;
class VirtualCameraComponent;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class CameraBlendFinishedHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Shared by every handler; run-time listeners should be removed (or guarded) by their owners.
    static inline engine::Event<> OnBlendFinished;

    void SwitchCamera(engine::VirtualCameraComponent* nextCam);
    bool Waiting() const { return _waiting; }

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::CameraBrainComponent> _brain;
    engine::Ref<engine::VirtualCameraComponent> _nextCamera;  // the camera awaited
    bool _waiting = false;  // a camera was handed over (tells a destroyed one from none)
};

}  // namespace Quorlin::Dunmarrow
