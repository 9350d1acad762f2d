#pragma once
// A thin switchboard over the virtual-camera platform (scene singleton): which impulse its source makes
// and which noise the main virtual camera plays. Impulses go out at the source's position and shake every
// listener in reach (the camera's and the cells'); key pickups use the source directly.
#include <memory>

#include "camera/QuorlinImpulsePreset.h"
#include "camera/QuorlinNoisePreset.h"
#include "engine/core/Ref.h"
#include "frame/GenericMBSingletone.h"

namespace engine {
class CameraNoise;
class ImpulseSourceComponent;
class VirtualCameraComponent;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class ImpulseShakeController : public AppSDK::Core::GenericMBSingletone<ImpulseShakeController> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::VirtualCameraComponent> VirtualCamera;
    engine::Ref<engine::ImpulseSourceComponent> ImpulseSource;
    std::shared_ptr<const QuorlinNoisePreset> DefaultNoisePreset;
    std::shared_ptr<const QuorlinImpulsePreset> DefaultImpulsePreset;

    void OnStart() override;

    void ChangePresetImpulse(const std::shared_ptr<const QuorlinImpulsePreset>& preset);
    void GenerateImpulse();
    void GenerateImpulse(float force);
    // Preset changes take effect at the next EnabledNoise().
    void ChangePresetNoise(const std::shared_ptr<const QuorlinNoisePreset>& preset);
    void SetDefaultPresetNoise() { ChangePresetNoise(DefaultNoisePreset); }
    void EnabledNoise();
    void DisabledNoise();
    void ChangeNoiseAmplitude(float amplitude);

    // Bound-call forms (scene events name these).
    void GenerateDefaultImpulse() { GenerateImpulse(); }
    void GenerateImpulseWithForce(float force) { GenerateImpulse(force); }

    const std::shared_ptr<const QuorlinNoisePreset>& CurrentNoisePreset() const { return _currentNoisePreset; }
    engine::CameraNoise* Noise() const { return _noise; }

private:
    engine::CameraNoise* _noise = nullptr;  // owned by VirtualCamera's camera; valid while it lives
    std::shared_ptr<const QuorlinNoisePreset> _currentNoisePreset;
};

}  // namespace Quorlin::Dunmarrow
