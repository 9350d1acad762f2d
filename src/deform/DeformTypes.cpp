/*
 * Enters the deformation components in the engine's type registry by calling each class's own
 * RegisterType in turn, behind a flag that lets the sequence run once per process.
 */
#include "deform/DeformTypes.h"

#include "deform/AnimationCurveField.h"
#include "deform/ColorByHeight.h"
#include "deform/CurveShapeDeformer.h"
#include "deform/DeformFieldNames.h"
#include "deform/EffectorVal.h"
#include "deform/MaterialOffsetAnimator.h"
#include "deform/ObjectRippleDeformer.h"
#include "deform/ObjectScaleEffectorDeformer.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "deform/ObjectTransformEffectorsDeformer.h"
#include "deform/ShapeSway.h"
#include "deform/SimpleBlendShape.h"
#include "engine/assets/Fields.h"

void RegisterDeformTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so even a call arriving while they run returns early and no
    // type is registered twice.
    done = true;
    using Quorlin::Casual::SDK::MaterialOffsetAnimator;
    using Quorlin::Dunmarrow::ColorByHeight;

    EffectorVal::RegisterType();

    ObjectTransformEffectorDeformer::RegisterType();

    ObjectTransformEffectorsDeformer::RegisterType();

    ObjectScaleEffectorDeformer::RegisterType();

    // Lives in Quorlin::Dunmarrow, hence the using-declaration above; the effector and curve
    // deformer classes are global and need none.
    ColorByHeight::RegisterType();

    MaterialOffsetAnimator::RegisterType();

    ObjectRippleDeformer::RegisterType();

    SimpleBlendShape::RegisterType();

    CurveShapeDeformer::RegisterType();

    ShapeSway::RegisterType();
}
