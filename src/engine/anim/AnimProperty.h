#pragma once
// The properties a clip can animate on an object of the animated hierarchy, and the value shape of each.
#include <optional>
#include <string_view>

namespace engine {

enum class AnimProperty {
    LocalPosition,     // transform, Vec3
    LocalRotation,     // transform, Quat (authored as Euler degrees x, y, z)
    LocalScale,        // transform, Vec3
    AnchoredPosition,  // rect transform, Vec2
    SizeDelta,         // rect transform, Vec2
    Alpha,             // canvas group alpha, float
    FillAmount,        // image fill amount, float
    Color,             // image or renderer colour, Color (rgba)
    Active,            // object active flag, bool
};

inline constexpr int ANIM_PROPERTY_COUNT = 9;

// How a property's value is carried (and which AnimTarget factory the bindings must use for it).
enum class AnimValueKind { Float, Vec2, Vec3, Quat, Color, Bool };

AnimValueKind ValueKindOf(AnimProperty property);
// Number of authored float components: 3 for rotation (Euler), 4 for colour, 1 for bool.
int ComponentCountOf(AnimProperty property);
// The JSON name ("position", "rotation", "scale", "anchoredPosition", "sizeDelta", "alpha", "fillAmount",
// "color", "active").
std::string_view PropertyName(AnimProperty property);
std::optional<AnimProperty> PropertyFromName(std::string_view name);
// Component suffix letter index: "x"/"r" 0, "y"/"g" 1, "z"/"b" 2, "a" 3 (colour uses r g b a, the others x y z).
std::optional<int> ComponentFromSuffix(AnimProperty property, std::string_view suffix);

}  // namespace engine
