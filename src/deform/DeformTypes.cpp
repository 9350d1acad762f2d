#include "deform/DeformTypes.h"

#include "deform/AnimationCurveField.h"
#include "deform/ColorByHeight.h"
#include "deform/CurveShapeDeformer.h"
#include "deform/EffectorVal.h"
#include "deform/MaterialOffsetAnimator.h"
#include "deform/ObjectRippleDeformer.h"
#include "deform/ObjectScaleEffectorDeformer.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "deform/ObjectTransformEffectorsDeformer.h"
#include "deform/SimpleBlendShape.h"
#include "engine/assets/Fields.h"

namespace engine {

template <>
struct EnumNames<EffectorsMode> {
    static const std::vector<std::pair<std::string, EffectorsMode>>& Values() {
        static const std::vector<std::pair<std::string, EffectorsMode>> v = {{"summary", EffectorsMode::Summary},
                                                                             {"nearest", EffectorsMode::Nearest}};
        return v;
    }
};

template <>
struct EnumNames<Quorlin::Casual::SDK::OffsetAxis> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::OffsetAxis>>& Values() {
        using A = Quorlin::Casual::SDK::OffsetAxis;
        static const std::vector<std::pair<std::string, A>> v = {{"X", A::X}, {"Y", A::Y}};
        return v;
    }
};

template <>
struct EnumNames<CurveShapeDeformer::Axis> {
    static const std::vector<std::pair<std::string, CurveShapeDeformer::Axis>>& Values() {
        using A = CurveShapeDeformer::Axis;
        static const std::vector<std::pair<std::string, A>> v = {{"X", A::X}, {"Y", A::Y}, {"Z", A::Z}};
        return v;
    }
};

}  // namespace engine

void RegisterDeformTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using Quorlin::Casual::SDK::MaterialOffsetAnimator;
    using Quorlin::Dunmarrow::ColorByHeight;

    engine::Register<EffectorVal>("EffectorVal")
        .Field("EffectorDistance", &EffectorVal::EffectorDistance)
        .Field("EffectorRecoverySpeed", &EffectorVal::EffectorRecoverySpeed)
        .Field("Inverted", &EffectorVal::Inverted)
        .Field("FallOffCurve", &EffectorVal::FallOffCurve);

    using OTED = ObjectTransformEffectorDeformer;
    engine::Register<OTED>("ObjectTransformEffectorDeformer")
        .Field("TranslateX", &OTED::TranslateX)
        .Field("TranslateY", &OTED::TranslateY)
        .Field("TranslateZ", &OTED::TranslateZ)
        .Field("Effector", &OTED::Effector)
        .Method("Activate", &OTED::Activate);

    using OTESD = ObjectTransformEffectorsDeformer;
    engine::Register<OTESD>("ObjectTransformEffectorsDeformer")
        .Field("TranslateX", &OTESD::TranslateX)
        .Field("TranslateY", &OTESD::TranslateY)
        .Field("TranslateZ", &OTESD::TranslateZ)
        .Field("Effectors", &OTESD::Effectors)
        .Field("EffectorsMode", &OTESD::Mode);

    using OSED = ObjectScaleEffectorDeformer;
    engine::Register<OSED>("ObjectScaleEffectorDeformer")
        .Field("ScaleX", &OSED::ScaleX)
        .Field("ScaleY", &OSED::ScaleY)
        .Field("ScaleZ", &OSED::ScaleZ)
        .Field("UseAsMultiplier", &OSED::UseAsMultiplier)
        .Field("Effector", &OSED::Effector);

    engine::Register<ColorByHeight>("ColorByHeight")
        .Field("MatID", &ColorByHeight::MatID)
        .Field("ColorName", &ColorByHeight::ColorName)
        .Field("DefaultColor", &ColorByHeight::DefaultColor)
        .Field("MaxColor", &ColorByHeight::MaxColor)
        .Field("MaxHeight", &ColorByHeight::MaxHeight)
        .Field("HeightOffset", &ColorByHeight::HeightOffset);

    engine::Register<MaterialOffsetAnimator>("MaterialOffsetAnimator")
        .Field("Axis", &MaterialOffsetAnimator::Axis)
        .Field("Speed", &MaterialOffsetAnimator::Speed)
        .Field("MaterialIndex", &MaterialOffsetAnimator::MaterialIndex)
        .Field("Paused", &MaterialOffsetAnimator::Paused)
        .Method("PauseAnim", &MaterialOffsetAnimator::PauseAnim);

    engine::Register<ObjectRippleDeformer>("ObjectRippleDeformer")
        .Field("Amplitude", &ObjectRippleDeformer::Amplitude)
        .Field("Wavelength", &ObjectRippleDeformer::Wavelength)
        .Field("Speed", &ObjectRippleDeformer::Speed)
        .Field("Damping", &ObjectRippleDeformer::Damping)
        .Field("Center", &ObjectRippleDeformer::Center)
        .Field("Axis", &ObjectRippleDeformer::Axis);

    engine::Register<SimpleBlendShape>("SimpleBlendShape")
        .Field("IsStatic", &SimpleBlendShape::IsStatic)
        .Field("TargetMeshObject", &SimpleBlendShape::TargetMeshObject)
        .Field("Weight", &SimpleBlendShape::Weight);

    engine::Register<CurveShapeDeformer>("CurveShapeDeformer")
        .Field("DeformAxis", &CurveShapeDeformer::DeformAxis)
        .Field("Refinecurve", &CurveShapeDeformer::Refinecurve)
        .Field("Multiplier", &CurveShapeDeformer::Multiplier)
        .Field("RecalculateNormals", &CurveShapeDeformer::RecalculateNormals)
        .Field("IsStatic", &CurveShapeDeformer::IsStatic);
}
