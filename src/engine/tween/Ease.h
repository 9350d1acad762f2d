#pragma once
// Easing curves: tiny pure functions from linear progress t in [0, 1] to eased progress.
//
// Every curve maps 0 to 0 and 1 to 1. The Back and Elastic curves overshoot in between (below 0 or
// above 1), which value tweens follow and path tweens clamp. A tween that sets no ease uses
// DEFAULT_EASE (OutQuad: fast start, gentle arrival), the usual default of tweening libraries, so that
// code written against that habit looks the same here.
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The ease of every tween that does not set one.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// A caller-supplied curve; it should map 0 to 0 and 1 to 1 like the built-in ones.
using EaseFunction = std::function<float(float)>;

// Eased progress for linear progress t; t is clamped to [0, 1] first.
float EvaluateEase(Ease ease, float t);

// Every built-in ease, in declaration order (for tables, inspectors and tests).
std::span<const Ease> AllEases();

// The curve's name as written in templates ("OutQuad"), and back; nullopt for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
