/*
 * Turns linear blend progress into the incoming camera's weight along the chosen curve: at t =
 * 0.5, EaseIn gives 0.25 and EaseOut 0.75.
 */
#include "engine/vcam/BlendDefinition.h"

#include "engine/vcam/VcamMath.h"

namespace engine {

float BlendDefinition::Evaluate(float t) const {
    t = math::Clamp01(t);
    switch (BlendStyle) {
        case Style::Cut: return 1.0f;
        case Style::EaseInOut: return vcam::SmoothStep01(t);
        case Style::EaseIn: return t * t;
        case Style::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case Style::Linear: return t;
    }
    // Reached only when BlendStyle holds a value outside the enumerators.
    return t;
}

}  // namespace engine
