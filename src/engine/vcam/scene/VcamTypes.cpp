/*
 * Describes the camera types to the type registry so that templates can set them by name. The enum
 * tables come first, giving each enumerator its text form; the registration function then
 * describes the plain structs and after them the components whose fields hold those structs. The
 * strings are the names templates use, so renaming a C++ member is harmless while changing a
 * string breaks the templates that use it.
 */
#include "engine/vcam/scene/VcamTypes.h"

#include "engine/assets/Fields.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/ImpulseListenerComponent.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"

namespace engine {

// An explicit specialization must be declared before the first use that would instantiate it, so
// these tables stand above RegisterVcamTypes, whose Field calls take members of these enum types.
template <>
struct EnumNames<BlendDefinition::Style> {
    static const std::vector<std::pair<std::string, BlendDefinition::Style>>& Values() {
        using S = BlendDefinition::Style;
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid. Each row carries its own value, so the order of rows need not follow the
        // enum, but an enumerator without a row has no name.
        static const std::vector<std::pair<std::string, S>> values{{"Cut", S::Cut},
                                                                   {"EaseInOut", S::EaseInOut},
                                                                   {"EaseIn", S::EaseIn},
                                                                   {"EaseOut", S::EaseOut},
                                                                   {"Linear", S::Linear}};
        return values;
    }
};

template <>
struct EnumNames<ImpulseDefinition::Shape> {
    static const std::vector<std::pair<std::string, ImpulseDefinition::Shape>>& Values() {
        using S = ImpulseDefinition::Shape;
        static const std::vector<std::pair<std::string, S>> values{
            {"Recoil", S::Recoil}, {"Bump", S::Bump}, {"Explosion", S::Explosion}, {"Rumble", S::Rumble}};
        return values;
    }
};

template <>
struct EnumNames<ImpulseDefinition::RepeatModes> {
    static const std::vector<std::pair<std::string, ImpulseDefinition::RepeatModes>>& Values() {
        using R = ImpulseDefinition::RepeatModes;
        static const std::vector<std::pair<std::string, R>> values{{"Stretch", R::Stretch}, {"Loop", R::Loop}};
        return values;
    }
};

// These names select how the impulse fades with distance; "Linear" also appears in the blend
// styles, which is no clash because each enum type has its own table.
template <>
struct EnumNames<ImpulseDefinition::DissipationModes> {
    static const std::vector<std::pair<std::string, ImpulseDefinition::DissipationModes>>& Values() {
        using D = ImpulseDefinition::DissipationModes;
        static const std::vector<std::pair<std::string, D>> values{
            {"Linear", D::Linear}, {"Soft", D::Soft}, {"Exponential", D::Exponential}};
        return values;
    }
};

void RegisterVcamTypes() {
    using Def = ImpulseDefinition;
    // The template key is "Style" although the member is BlendStyle.
    StructFields<BlendDefinition>::Define("BlendDefinition", Field("Style", &BlendDefinition::BlendStyle),
                                          Field("Time", &BlendDefinition::Time));
    // The envelope is a struct nested in ImpulseDefinition and is described on its own, since the
    // TimeEnvelope field below holds one.
    StructFields<Def::Envelope>::Define("ImpulseEnvelope", Field("Attack", &Def::Envelope::Attack),
                                        Field("Sustain", &Def::Envelope::Sustain),
                                        Field("Decay", &Def::Envelope::Decay));
    StructFields<Def>::Define(
        "ImpulseDefinition", Field("ImpulseChannel", &Def::ImpulseChannel), Field("ImpulseShape", &Def::ImpulseShape),
        Field("ImpulseDuration", &Def::ImpulseDuration), Field("RepeatMode", &Def::RepeatMode),
        Field("Randomize", &Def::Randomize), Field("AmplitudeGain", &Def::AmplitudeGain),
        Field("FrequencyGain", &Def::FrequencyGain), Field("RotationAmplitude", &Def::RotationAmplitude),
        Field("TimeEnvelope", &Def::TimeEnvelope), Field("ImpactRadius", &Def::ImpactRadius),
        Field("DissipationMode", &Def::DissipationMode), Field("DissipationDistance", &Def::DissipationDistance),
        Field("PropagationSpeed", &Def::PropagationSpeed));

    using V = VirtualCameraComponent;
    Register<V>("VirtualCamera")
        .Base<Component>()
        .Field("Priority", &V::Priority)
        .Field("Follow", &V::Follow)
        .Field("FieldOfView", &V::FieldOfView)
        .Field("XDamping", &V::XDamping)
        .Field("YDamping", &V::YDamping)
        .Field("ZDamping", &V::ZDamping)
        .Field("TrackedObjectOffset", &V::TrackedObjectOffset)
        .Field("CameraDistance", &V::CameraDistance)
        .Field("ScreenX", &V::ScreenX)
        .Field("ScreenY", &V::ScreenY)
        .Field("Offset", &V::Offset)
        .Method("InvalidateState", &V::InvalidateState);

    using B = CameraBrainComponent;
    // FieldOfView is left out because it is an output: once a camera has been live, OnAfterFrame
    // overwrites it each frame.
    Register<B>("CameraBrain")
        .Base<Component>()
        .Field("DefaultBlend", &B::DefaultBlend)
        .Field("IgnoreTimeScale", &B::IgnoreTimeScale);

    using S = ImpulseSourceComponent;
    // The method names bind to the void wrappers, so a bound call to "GenerateImpulse" runs
    // Generate and the success flag is dropped.
    Register<S>("ImpulseSource")
        .Base<Component>()
        .Field("Definition", &S::Definition)
        .Field("DefaultVelocity", &S::DefaultVelocity)
        .Method("GenerateImpulse", &S::Generate)
        .Method("GenerateImpulseWithForce", &S::GenerateWithForce);

    using L = ImpulseListenerComponent;
    Register<L>("ImpulseListener")
        .Base<Component>()
        .Field("ChannelMask", &L::ChannelMask)
        .Field("Gain", &L::Gain)
        .Field("Use2DDistance", &L::Use2DDistance);
}

}  // namespace engine
