/*
 * Passes shake requests on to an impulse source and to the noise stage of a virtual camera, with
 * settings taken from presets. Impulse presets take effect when chosen, while a noise preset is
 * only remembered until EnabledNoise copies it to the camera. OnStart finds or creates the noise
 * stage, so the noise calls have an effect only after it has run. Absent references turn the calls
 * into no-ops.
 */
#include "camera/ImpulseShakeController.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"

namespace Quorlin::Dunmarrow {

void ImpulseShakeController::OnStart() {
    if (engine::VirtualCameraComponent* cam = VirtualCamera.Get()) {
        engine::VirtualCamera& c = cam->Camera();
        // Reuse the camera's noise stage if it has one; add one only when there is none.
        _noise = c.GetNoise() ? c.GetNoise() : &c.AddNoise();
    }
    ChangePresetImpulse(DefaultImpulsePreset);
    // Remembered but not applied: the default noise starts with the first EnabledNoise.
    _currentNoisePreset = DefaultNoisePreset;
}

void ImpulseShakeController::ChangePresetImpulse(const std::shared_ptr<const QuorlinImpulsePreset>& preset) {
    // A missing preset keeps the source's own definition rather than faulting.
    if (preset && ImpulseSource) ImpulseSource->Definition = preset->ImpulseDefinition;
}

void ImpulseShakeController::GenerateImpulse() {
    if (ImpulseSource) ImpulseSource->GenerateImpulse();
}

void ImpulseShakeController::GenerateImpulse(float force) {
    if (ImpulseSource) ImpulseSource->GenerateImpulseWithForce(force);
}

void ImpulseShakeController::ChangePresetNoise(const std::shared_ptr<const QuorlinNoisePreset>& preset) {
    // Noise already running keeps its old settings until EnabledNoise is called again. A null
    // preset makes that call do nothing, so it does not stop the noise.
    _currentNoisePreset = preset;
}

// The noise lives on the camera owned by VirtualCamera: reach it only while that component lives.
void ImpulseShakeController::EnabledNoise() {
    if (!VirtualCamera || !_noise || !_currentNoisePreset) return;
    _noise->Profile = _currentNoisePreset->Settings;
    _noise->AmplitudeGain = _currentNoisePreset->AmplitudeGain;
    _noise->FrequencyGain = _currentNoisePreset->FrequencyGain;
}

void ImpulseShakeController::DisabledNoise() {
    // Clears only the profile. The gains stay, and EnabledNoise sets all three again.
    if (VirtualCamera && _noise) _noise->Profile.reset();
}

void ImpulseShakeController::ChangeNoiseAmplitude(float amplitude) {
    // Lasts until the next EnabledNoise, which puts the preset's gain back.
    if (VirtualCamera && _noise) _noise->AmplitudeGain = amplitude;
}

void ImpulseShakeController::RegisterType() {
    // The event name GenerateImpulse is bound to GenerateDefaultImpulse, since the overloaded
    // GenerateImpulse could not be passed without a cast.
    engine::Register<ImpulseShakeController>("ImpulseShakeController")
        .Base<engine::Component>()
        .Field("VirtualCamera", &ImpulseShakeController::VirtualCamera)
        .Field("ImpulseSource", &ImpulseShakeController::ImpulseSource)
        .Field("DefaultNoisePreset", &ImpulseShakeController::DefaultNoisePreset)
        .Field("DefaultImpulsePreset", &ImpulseShakeController::DefaultImpulsePreset)
        .Method("GenerateImpulse", &ImpulseShakeController::GenerateDefaultImpulse)
        .Method("GenerateImpulseWithForce", &ImpulseShakeController::GenerateImpulseWithForce)
        .Method("EnabledNoise", &ImpulseShakeController::EnabledNoise)
        .Method("DisabledNoise", &ImpulseShakeController::DisabledNoise)
        .Method("SetDefaultPresetNoise", &ImpulseShakeController::SetDefaultPresetNoise)
        .Method("ChangeNoiseAmplitude", &ImpulseShakeController::ChangeNoiseAmplitude);
}

}  // namespace Quorlin::Dunmarrow
