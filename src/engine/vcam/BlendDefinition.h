#pragma once
// How the brain moves from one live camera to the next: a curve and a length.

namespace engine {

class BlendDefinition {
public:
    enum class Style { Cut, EaseInOut, EaseIn, EaseOut, Linear };

    static constexpr float DEFAULT_TIME = 2.0f;

    Style BlendStyle = Style::EaseInOut;
    float Time = DEFAULT_TIME;  // seconds

    // A cut (or a non-positive time) switches at once without blending.
    bool IsCut() const { return BlendStyle == Style::Cut || !(Time > 0.0f); }
    // The weight of the incoming camera at progress t (0..1, clamped).
    float Evaluate(float t) const;
};

}  // namespace engine
