/*
 * Supplies the default envelope and sets all of a preset's values in one call.
 */
#include "camera/ShakePreset.h"

#include <numbers>

namespace Quorlin::Dunmarrow {

engine::AnimationCurve ShakePreset::DefaultBlendOverLifetime() {
    // Free makes the curve use the key's own tangent of 4 pi, about 12.6; a straight line to 1 at
    // 0.2 would rise at only 5.
    engine::Keyframe start{0.0f, 0.0f, 0.0f, 4.0f * std::numbers::pi_v<float>, engine::CurveInterpolation::Free};
    return engine::AnimationCurve({start, engine::Keyframe{0.2f, 1.0f}, engine::Keyframe{1.0f, 0.0f}});
}

void ShakePreset::Init(float amplitude_, float frequency_, float duration_, engine::AnimationCurve blend,
                       Target target_) {
    amplitude = amplitude_;
    frequency = frequency_;
    duration = duration_;
    blendOverLifetime = std::move(blend);
    target = target_;
}

}  // namespace Quorlin::Dunmarrow
