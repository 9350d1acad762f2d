/*
 * Turns linear progress into eased progress through one compile-time table that ties each Ease to
 * its name and curve function. EvaluateEase settles both ends itself, then uses the enum value as
 * the table index and calls the curve found there, so curves reached this way see only 0 < t < 1.
 * The name lookups and AllEases read the same table. Adding an ease means changing the enum, the
 * table and its size together, and the static_assert stops the build when they disagree.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

using Curve = float (*)(float);

constexpr float PI = math::PI;
constexpr float BACK_C1 = 1.70158f;          // the classic 10 % overshoot of the Back curves
constexpr float BACK_C2 = BACK_C1 * 1.525f;  // the same overshoot spread over both halves of InOutBack
// One more than BACK_C1, so that InBack ends at BACK_C3 - BACK_C1 = 1.
constexpr float BACK_C3 = BACK_C1 + 1.0f;
// The elastic curves multiply t by 10 before this factor, so one sine swing takes 3 / 10 = 0.3 of
// the tween.
constexpr float ELASTIC_C4 = 2.0f * PI / 3.0f;
// InOutElastic multiplies t by 20, so a swing there takes 4.5 / 20 = 0.225 of the tween.
constexpr float ELASTIC_C5 = 2.0f * PI / 4.5f;

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * PI / 2.0f); }
float OutSine(float t) { return std::sin(t * PI / 2.0f); }
float InOutSine(float t) { return -(std::cos(PI * t) - 1.0f) / 2.0f; }
float InQuad(float t) { return t * t; }
// The Out curves mirror their In curves as 1 - In(1 - t): here t = 0.5 gives 1 - 0.25 = 0.75.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// Each half is the In curve at half size, the second one turned around: t = 0.25 gives 0.125 and t
// = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
// The factor 4 makes the first half reach 4 * 0.125 = 0.5 at the middle, where the second half
// takes over.
float InOutCubic(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; }
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1.0f - std::pow(1.0f - t, 4.0f); }
float InOutQuart(float t) {
    return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
}
float InQuint(float t) { return std::pow(t, 5.0f); }
float OutQuint(float t) { return 1.0f - std::pow(1.0f - t, 5.0f); }
// For a power n the first half needs the factor 2^(n-1) to meet the second at 0.5: 16 here, 8 for
// the quartic and 4 for the cubic.
float InOutQuint(float t) {
    return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}
// The exponential curves are pinned at the ends: the formula alone misses 0 and 1 by about 0.001.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Both halves give 0.5 at the middle, as the exponent is 0 there: 1 / 2 and (2 - 1) / 2.
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
// A quarter circle. With t beyond 1 the root would be of a negative number and give NaN, so t must
// stay in range.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}
// Below zero until t = BACK_C1 / BACK_C3, about 0.63; t = 0.5 gives 0.338 - 0.425, about -0.088.
float InBack(float t) { return BACK_C3 * t * t * t - BACK_C1 * t * t; }
float OutBack(float t) { return 1.0f + BACK_C3 * std::pow(t - 1.0f, 3.0f) + BACK_C1 * std::pow(t - 1.0f, 2.0f); }
// The halves meet at 0.5 whatever BACK_C2 is, because it cancels out at t = 0.5.
float InOutBack(float t) {
    return t < 0.5f
               ? (std::pow(2.0f * t, 2.0f) * ((BACK_C2 + 1.0f) * 2.0f * t - BACK_C2)) / 2.0f
               : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BACK_C2 + 1.0f) * (t * 2.0f - 2.0f) + BACK_C2) + 2.0f) / 2.0f;
}
float InElastic(float t) {
    // The formula alone starts at about -0.0005 instead of 0, so the ends are fixed here.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC_C4);
}
float OutElastic(float t) {
    // The formula alone would end at about 1.0005 instead of 1.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC_C4) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_C5)) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_C5)) / 2.0f + 1.0f;
}
// Four parabolas with the same curvature, touching 1 at t = 1/2.75, 2/2.75, 2.5/2.75 and 1. N1 is
// D1 squared, so the first arc arrives exactly: 7.5625 / 2.75^2 = 1.
float OutBounce(float t) {
    constexpr float N1 = 7.5625f;
    constexpr float D1 = 2.75f;
    if (t < 1.0f / D1) return N1 * t * t;
    if (t < 2.0f / D1) {
        // Centres t on the lowest point of this arc. Its edges lie 0.5/2.75 away, where the value
        // is 0.25 + 0.75 = 1, so it joins its neighbours without a jump.
        t -= 1.5f / D1;
        return N1 * t * t + 0.75f;
    }
    if (t < 2.5f / D1) {
        t -= 2.25f / D1;
        return N1 * t * t + 0.9375f;
    }
    // The last arc is 0.125/2.75 wide on either side, and 0.015625 + 0.984375 = 1 at t = 1.
    t -= 2.625f / D1;
    return N1 * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
// Each half rescales t to 0..1 for OutBounce: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 -
// 0.765625) / 2, about 0.117.
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// The ease is stored beside its own index only so that TableMatchesEnum can check the order.
struct EaseEntry {
    Ease ease;
    std::string_view name;
    Curve curve;
};

// Indexed by the enum's value; the static_assert below keeps the two in step.
constexpr std::array<EaseEntry, 31> EASES = {{
    {Ease::Linear, "Linear", Linear},
    {Ease::InSine, "InSine", InSine},
    {Ease::OutSine, "OutSine", OutSine},
    {Ease::InOutSine, "InOutSine", InOutSine},
    {Ease::InQuad, "InQuad", InQuad},
    {Ease::OutQuad, "OutQuad", OutQuad},
    {Ease::InOutQuad, "InOutQuad", InOutQuad},
    {Ease::InCubic, "InCubic", InCubic},
    {Ease::OutCubic, "OutCubic", OutCubic},
    {Ease::InOutCubic, "InOutCubic", InOutCubic},
    {Ease::InQuart, "InQuart", InQuart},
    {Ease::OutQuart, "OutQuart", OutQuart},
    {Ease::InOutQuart, "InOutQuart", InOutQuart},
    {Ease::InQuint, "InQuint", InQuint},
    {Ease::OutQuint, "OutQuint", OutQuint},
    {Ease::InOutQuint, "InOutQuint", InOutQuint},
    {Ease::InExpo, "InExpo", InExpo},
    {Ease::OutExpo, "OutExpo", OutExpo},
    {Ease::InOutExpo, "InOutExpo", InOutExpo},
    {Ease::InCirc, "InCirc", InCirc},
    {Ease::OutCirc, "OutCirc", OutCirc},
    {Ease::InOutCirc, "InOutCirc", InOutCirc},
    {Ease::InBack, "InBack", InBack},
    {Ease::OutBack, "OutBack", OutBack},
    {Ease::InOutBack, "InOutBack", InOutBack},
    {Ease::InElastic, "InElastic", InElastic},
    {Ease::OutElastic, "OutElastic", OutElastic},
    {Ease::InOutElastic, "InOutElastic", InOutElastic},
    {Ease::InBounce, "InBounce", InBounce},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutBounce, "InOutBounce", InOutBounce},
}};

constexpr bool TableMatchesEnum() {
    for (std::size_t i = 0; i < EASES.size(); ++i) {
        if (static_cast<std::size_t>(EASES[i].ease) != i) return false;
    }
    // The loop alone would pass a table cut short at its end; this demands that it reach
    // InOutBounce.
    return EASES.back().ease == Ease::InOutBounce;
}
static_assert(TableMatchesEnum(), "EASES must list every Ease in declaration order");

constexpr std::array<Ease, EASES.size()> AllEaseValues() {
    std::array<Ease, EASES.size()> all{};
    for (std::size_t i = 0; i < EASES.size(); ++i) all[i] = EASES[i].ease;
    return all;
}
// Lives in static storage, so the span that AllEases returns stays valid.
constexpr std::array<Ease, EASES.size()> ALL_EASES = AllEaseValues();

const EaseEntry& Entry(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A value outside the enum falls back to DEFAULT_EASE. A negative one becomes a huge index in
    // the unsigned cast, so one comparison covers both directions.
    return index < EASES.size() ? EASES[index] : EASES[static_cast<std::size_t>(DEFAULT_EASE)];
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // NaN reads as the start: a broken progress value must not teleport a tween to its end.
    if (!(t > 0.0f)) return 0.0f;
    // Gives exactly 1 at the end, free of rounding in the curves, and also takes in infinity.
    if (t >= 1.0f) return 1.0f;
    return Entry(ease).curve(t);
}

std::span<const Ease> AllEases() { return ALL_EASES; }

std::string_view EaseName(Ease ease) { return Entry(ease).name; }

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseEntry& entry : EASES) {
        if (entry.name == name) return entry.ease;
    }
    return std::nullopt;
}

}  // namespace engine
