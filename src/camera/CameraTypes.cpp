/*
 * Makes the camera components, their settings records and the preset resource kinds known to the
 * engine. RegisterCameraTypes first makes sure the engine's own camera types exist, then defines
 * the record field lists and preset loaders, and then registers the components whose fields use
 * them. Each preset kind gets a loader made from one template, which parses JSON text into a
 * record of that type.
 */
#include "camera/CameraTypes.h"

#include <concepts>
#include <memory>

#include "camera/CameraBlendFinishedHandler.h"
#include "camera/CameraController.h"
#include "camera/CameraFieldNames.h"
#include "camera/CameraOffsetChanger.h"
#include "camera/CameraRotation.h"
#include "camera/FX_Track_Player.h"
#include "camera/ImpulseShakeController.h"
#include "camera/IndependentImpulseListener.h"
#include "camera/QuorlinImpulsePreset.h"
#include "camera/QuorlinNoisePreset.h"
#include "camera/ShakeCameraController.h"
#include "camera/ShakePreset.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "engine/vcam/scene/VcamTypes.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"

namespace Quorlin::Dunmarrow {

namespace {

// Presets name no scene objects and no other resources.
class PresetContext : public engine::RecordContext {
public:
    PresetContext() : RecordContext("a camera preset") {}
    // Refuses every object reference and puts the reason in error, which has to be non-null
    // because it is written without a test.
    engine::GameObject* ResolveObject(const engine::Value&, std::string* error) override {
        *error = "camera presets cannot refer to scene objects";
        return nullptr;
    }
};

template <class T>
void RegisterPresetKind() {
    // Registers under the name from CameraPresetKind, the same one the preset field codec asks
    // for; a literal here could drift apart from it. The lambda captures nothing, as T alone
    // decides what is built.
    engine::Resources::RegisterKind(
        CameraPresetKind<T>(),
        [](const std::string& text, const std::string& file, std::string* error) -> std::shared_ptr<const void> {
            // A new context for each load, so nothing carries over from one preset file to the
            // next.
            PresetContext ctx;
            // The result is returned as a pointer to const void, so the kind name is what later
            // tells a reader which type to cast back to.
            return engine::MakeJsonRecord<T>(text, file, ctx, error);
        });
}

// The strings are the keys used in the data, so renaming one breaks existing presets even when the
// C++ member keeps its name. A new member is not read from data until it is listed here.
void DefineRecords() {
    using engine::Field;
    engine::StructFields<OffsetSettings>::Define("OffsetSettings", Field("Duration", &OffsetSettings::Duration),
                                                 Field("DelayAfterAttack", &OffsetSettings::DelayAfterAttack),
                                                 Field("DurationAfterAttack", &OffsetSettings::DurationAfterAttack),
                                                 Field("OffsetAttack", &OffsetSettings::OffsetAttack));
    engine::StructFields<ShakePreset>::Define(
        "ShakePreset", Field("target", &ShakePreset::target), Field("amplitude", &ShakePreset::amplitude),
        Field("frequency", &ShakePreset::frequency), Field("duration", &ShakePreset::duration),
        Field("blendOverLifetime", &ShakePreset::blendOverLifetime));
    // The noise profile codec reads its per-axis lists as vectors of this layer record.
    engine::StructFields<engine::NoiseProfile::Layer>::Define(
        "NoiseLayer", Field("Frequency", &engine::NoiseProfile::Layer::Frequency),
        Field("Amplitude", &engine::NoiseProfile::Layer::Amplitude));
    engine::StructFields<QuorlinImpulsePreset>::Define(
        "QuorlinImpulsePreset", Field("ImpulseDefinition", &QuorlinImpulsePreset::ImpulseDefinition));
    engine::StructFields<QuorlinNoisePreset>::Define("QuorlinNoisePreset",
                                                     Field("Settings", &QuorlinNoisePreset::Settings),
                                                     Field("AmplitudeGain", &QuorlinNoisePreset::AmplitudeGain),
                                                     Field("FrequencyGain", &QuorlinNoisePreset::FrequencyGain));
    // Every type accepted by the CameraPreset concept needs a line here; without its loader, a
    // field could hold it inline but not by resource path.
    RegisterPresetKind<ShakePreset>();
    RegisterPresetKind<QuorlinImpulsePreset>();
    RegisterPresetKind<QuorlinNoisePreset>();
}

}  // namespace

void RegisterCameraTypes() {
    // The listener and preset records build on the engine's camera registrations.
    if (!engine::TypeRegistry::Instance().Find(std::type_index(typeid(engine::ImpulseListenerComponent))))
        engine::RegisterVcamTypes();
    // Records come before components: CameraOffsetChanger has a list of OffsetSettings among its
    // fields, and ImpulseShakeController has preset fields.
    DefineRecords();

    CameraOffsetChanger::RegisterType();

    CameraController::RegisterType();

    CameraRotation::RegisterType();
    FX_Track_Player::RegisterType();
    CameraBlendFinishedHandler::RegisterType();

    ShakeCameraController::RegisterType();

    ImpulseShakeController::RegisterType();

    IndependentImpulseListener::RegisterType();
}

}  // namespace Quorlin::Dunmarrow
