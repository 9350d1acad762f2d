#include "camera/CameraTypes.h"

#include <concepts>
#include <memory>

#include "camera/CameraBlendFinishedHandler.h"
#include "camera/CameraController.h"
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

template <class T>
concept CameraPreset = std::same_as<T, ShakePreset> || std::same_as<T, QuorlinImpulsePreset> ||
                       std::same_as<T, QuorlinNoisePreset>;

template <class T>
const char* CameraPresetKind();
template <>
const char* CameraPresetKind<ShakePreset>() { return "ShakePreset"; }
template <>
const char* CameraPresetKind<QuorlinImpulsePreset>() { return "QuorlinImpulsePreset"; }
template <>
const char* CameraPresetKind<QuorlinNoisePreset>() { return "QuorlinNoisePreset"; }

}  // namespace Quorlin::Dunmarrow

namespace engine {

template <>
struct EnumNames<Quorlin::Dunmarrow::ShakePreset::Target> {
    static const std::vector<std::pair<std::string, Quorlin::Dunmarrow::ShakePreset::Target>>& Values() {
        using T = Quorlin::Dunmarrow::ShakePreset::Target;
        static const std::vector<std::pair<std::string, T>> values{{"Position", T::Position}, {"Rotation", T::Rotation}};
        return values;
    }
};

template <>
struct EnumNames<Quorlin::Dunmarrow::CameraController::CameraAxis> {
    static const std::vector<std::pair<std::string, Quorlin::Dunmarrow::CameraController::CameraAxis>>& Values() {
        using A = Quorlin::Dunmarrow::CameraController::CameraAxis;
        static const std::vector<std::pair<std::string, A>> values{
            {"All", A::All}, {"X", A::X}, {"Y", A::Y}, {"Z", A::Z}};
        return values;
    }
};

// A preset by resource path, or written inline; null for none.
template <class T>
    requires Quorlin::Dunmarrow::CameraPreset<T>
struct FieldCodec<std::shared_ptr<const T>> {
    static std::string Describe() {
        return std::string(Quorlin::Dunmarrow::CameraPresetKind<T>()) + " (resource path or object)";
    }
    static bool Read(const Value& v, std::shared_ptr<const T>& out, FieldContext& ctx, std::string* error) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        if (v.IsObject()) {
            auto preset = std::make_shared<T>();
            if (!FieldCodec<T>::Read(v, *preset, ctx, error)) return false;
            out = std::move(preset);
            return true;
        }
        if (!v.IsString()) return fields::Fail(error, fields::Expected(Describe(), v));
        std::string err;
        auto loaded = ctx.ResolveResource(Quorlin::Dunmarrow::CameraPresetKind<T>(), v.AsString(), &err);
        if (!loaded)
            return fields::Fail(error, std::string("cannot load ") + Quorlin::Dunmarrow::CameraPresetKind<T>() + " '" +
                                           v.AsString() + "'" + (err.empty() ? "" : ": " + err));
        out = std::static_pointer_cast<const T>(loaded);
        return true;
    }
};

// A noise profile: "Handheld", or per-axis lists of {"Frequency", "Amplitude"} layers under
// PositionX/Y/Z and RotationX/Y/Z.
template <>
struct FieldCodec<std::shared_ptr<const NoiseProfile>> {
    static std::string Describe() { return "noise profile (\"Handheld\" or object of layer lists)"; }
    static bool Read(const Value& v, std::shared_ptr<const NoiseProfile>& out, FieldContext& ctx, std::string* error) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        if (v.IsString()) {
            if (v.AsString() != "Handheld")
                return fields::Fail(error, "unknown noise profile '" + v.AsString() + "' (known: Handheld)");
            out = std::make_shared<NoiseProfile>(NoiseProfile::Handheld());
            return true;
        }
        if (!v.IsObject()) return fields::Fail(error, fields::Expected(Describe(), v));
        static const char* const NAMES[6] = {"PositionX", "PositionY", "PositionZ", "RotationX", "RotationY", "RotationZ"};
        auto profile = std::make_shared<NoiseProfile>();
        std::string all;
        for (const auto& [key, value] : v.AsObject()) {
            int axis = -1;
            for (int i = 0; i < 6; ++i)
                if (key == NAMES[i]) axis = i;
            std::string err;
            if (axis < 0) {
                err = "unknown axis '" + key + "'" +
                      fields::CloseNames(key, {NAMES[0], NAMES[1], NAMES[2], NAMES[3], NAMES[4], NAMES[5]});
            } else {
                auto& layers = axis < 3 ? profile->PositionLayers[static_cast<size_t>(axis)]
                                        : profile->RotationLayers[static_cast<size_t>(axis - 3)];
                if (FieldCodec<std::vector<NoiseProfile::Layer>>::Read(value, layers, ctx, &err)) continue;
            }
            fields::Collect(all, fields::Nest(key, err));
        }
        if (!all.empty()) return fields::Fail(error, all);
        out = std::move(profile);
        return true;
    }
};

}  // namespace engine

namespace Quorlin::Dunmarrow {

namespace {

// Presets name no scene objects and no other resources.
class PresetContext : public engine::RecordContext {
public:
    PresetContext() : RecordContext("a camera preset") {}
    engine::GameObject* ResolveObject(const engine::Value&, std::string* error) override {
        *error = "camera presets cannot refer to scene objects";
        return nullptr;
    }
};

template <class T>
void RegisterPresetKind() {
    engine::Resources::RegisterKind(
        CameraPresetKind<T>(), [](const std::string& text, const std::string& file, std::string* error) -> std::shared_ptr<const void> {
            PresetContext ctx;
            return engine::MakeJsonRecord<T>(text, file, ctx, error);
        });
}

void DefineRecords() {
    using engine::Field;
    engine::StructFields<OffsetSettings>::Define(
        "OffsetSettings", Field("Duration", &OffsetSettings::Duration),
        Field("DelayAfterAttack", &OffsetSettings::DelayAfterAttack),
        Field("DurationAfterAttack", &OffsetSettings::DurationAfterAttack),
        Field("OffsetAttack", &OffsetSettings::OffsetAttack));
    engine::StructFields<ShakePreset>::Define(
        "ShakePreset", Field("target", &ShakePreset::target), Field("amplitude", &ShakePreset::amplitude),
        Field("frequency", &ShakePreset::frequency), Field("duration", &ShakePreset::duration),
        Field("blendOverLifetime", &ShakePreset::blendOverLifetime));
    engine::StructFields<engine::NoiseProfile::Layer>::Define(
        "NoiseLayer", Field("Frequency", &engine::NoiseProfile::Layer::Frequency),
        Field("Amplitude", &engine::NoiseProfile::Layer::Amplitude));
    engine::StructFields<QuorlinImpulsePreset>::Define("QuorlinImpulsePreset",
                                                       Field("ImpulseDefinition", &QuorlinImpulsePreset::ImpulseDefinition));
    engine::StructFields<QuorlinNoisePreset>::Define(
        "QuorlinNoisePreset", Field("Settings", &QuorlinNoisePreset::Settings),
        Field("AmplitudeGain", &QuorlinNoisePreset::AmplitudeGain),
        Field("FrequencyGain", &QuorlinNoisePreset::FrequencyGain));
    RegisterPresetKind<ShakePreset>();
    RegisterPresetKind<QuorlinImpulsePreset>();
    RegisterPresetKind<QuorlinNoisePreset>();
}

}  // namespace

void RegisterCameraTypes() {
    // The listener and preset records build on the engine's camera registrations.
    if (!engine::TypeRegistry::Instance().Find(std::type_index(typeid(engine::ImpulseListenerComponent))))
        engine::RegisterVcamTypes();
    DefineRecords();

    using C = CameraOffsetChanger;
    engine::Register<C>("CameraOffsetChanger")
        .Base<engine::Component>()
        .Field("UseYOffset", &C::UseYOffset)
        .Field("CameraOffset", &C::CameraOffset)
        .Field("VirtualCamera", &C::VirtualCamera)
        .Field("Joystick", &C::Joystick)
        .Field("OffsetSettings", &C::OffsetSettings)
        .Field("DEV_attackType", &C::DEV_attackType)
        .Field("DefaultOffset", &C::DefaultOffset)
        .Field("UseOffsetXZ", &C::UseOffsetXZ)
        .Field("OffsetMove", &C::OffsetMove)
        .Field("OffsetXZ", &C::OffsetXZ)
        .Field("FloatError", &C::FloatError)
        .Field("FramingTransposerDumping", &C::FramingTransposerDumping)
        .Method("SetDefaultDumping", &C::SetDefaultDumping)
        .Method("SetZeroDumping", &C::SetZeroDumping)
        .Method("Jump", &C::Jump)
        .Method("SetOffset", static_cast<void (C::*)(float)>(&C::SetOffset));

    using CC = CameraController;
    engine::Register<CC>("CameraController")
        .Base<engine::Component>()
        .Field("FollowAxis", &CC::FollowAxis)
        .Field("player", &CC::player)
        .Field("offset", &CC::offset)
        .Field("CameraDefaultPosition", &CC::CameraDefaultPosition)
        .Field("isInitialized", &CC::isInitialized)
        .Method("InitializeCamera", &CC::InitializeCamera)
        .Method("ResetCameraPosition", &CC::ResetCameraPosition);

    engine::Register<CameraRotation>("CameraRotation").Base<engine::Component>().Field("Speed", &CameraRotation::Speed);
    engine::Register<FX_Track_Player>("FX_Track_Player").Base<engine::Component>().Field("_target", &FX_Track_Player::_target);
    engine::Register<CameraBlendFinishedHandler>("CameraBlendFinishedHandler").Base<engine::Component>();

    using S = ShakeCameraController;
    engine::Register<S>("ShakeCameraController")
        .Base<engine::Component>()
        .Field("EnabledShakeEvents", &S::EnabledShakeEvents)
        .Field("_failShakePreset", &S::_failShakePreset)
        .Field("_failShakeActive", &S::_failShakeActive)
        .Field("_incrementShakePreset", &S::_incrementShakePreset)
        .Field("_incrementShakeActive", &S::_incrementShakeActive)
        .Field("_targetObjectShakePreset", &S::_targetObjectShakePreset)
        .Field("_targetObjectShakeActive", &S::_targetObjectShakeActive)
        .Field("EnabledShakeWhenHold", &S::EnabledShakeWhenHold)
        .Field("_longShakePreset", &S::_longShakePreset)
        .Field("_transformForCommonShake", &S::_transformForCommonShake)
        .Method("IncrementShake", &S::IncrementShake)
        .Method("FailureShake", &S::FailureShake)
        .Method("ActivateLongShake", &S::ActivateLongShake)
        .Method("DeactivateLongShake", &S::DeactivateLongShake);

    using I = ImpulseShakeController;
    engine::Register<I>("ImpulseShakeController")
        .Base<engine::Component>()
        .Field("VirtualCamera", &I::VirtualCamera)
        .Field("ImpulseSource", &I::ImpulseSource)
        .Field("DefaultNoisePreset", &I::DefaultNoisePreset)
        .Field("DefaultImpulsePreset", &I::DefaultImpulsePreset)
        .Method("GenerateImpulse", &I::GenerateDefaultImpulse)
        .Method("GenerateImpulseWithForce", &I::GenerateImpulseWithForce)
        .Method("EnabledNoise", &I::EnabledNoise)
        .Method("DisabledNoise", &I::DisabledNoise)
        .Method("SetDefaultPresetNoise", &I::SetDefaultPresetNoise)
        .Method("ChangeNoiseAmplitude", &I::ChangeNoiseAmplitude);

    using L = IndependentImpulseListener;
    engine::Register<L>("IndependentImpulseListener")
        .Base<engine::ImpulseListenerComponent>()
        .Field("MinY", &L::MinY)
        .Field("m_ChannelMask", &L::ChannelMask)
        .Field("m_Gain", &L::Gain)
        .Field("m_Use2DDistance", &L::Use2DDistance);
}

}  // namespace Quorlin::Dunmarrow
