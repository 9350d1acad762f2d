/*
 * Answers questions about an animated property from one constant table. Lookups by property index
 * the table directly, while the lookup by name scans it. Suffix parsing takes the component count
 * from the same table to bound the letter it is given.
 */
#include "engine/anim/AnimProperty.h"

#include <array>

namespace engine {

namespace {
struct PropertyInfo {
    AnimProperty Property;
    std::string_view Name;
    AnimValueKind Kind;
    int Components;
};
// Row i must describe the enumerator whose value is i, because the lookups index by the enum's
// integer and do not check the Property field. A new property needs its row at the matching
// position.
constexpr std::array<PropertyInfo, ANIM_PROPERTY_COUNT> PROPERTIES{{
    {AnimProperty::LocalPosition, "position", AnimValueKind::Vec3, 3},
    {AnimProperty::LocalRotation, "rotation", AnimValueKind::Quat, 3},
    {AnimProperty::LocalScale, "scale", AnimValueKind::Vec3, 3},
    {AnimProperty::AnchoredPosition, "anchoredPosition", AnimValueKind::Vec2, 2},
    {AnimProperty::SizeDelta, "sizeDelta", AnimValueKind::Vec2, 2},
    {AnimProperty::Alpha, "alpha", AnimValueKind::Float, 1},
    {AnimProperty::FillAmount, "fillAmount", AnimValueKind::Float, 1},
    {AnimProperty::Color, "color", AnimValueKind::Color, 4},
    {AnimProperty::Active, "active", AnimValueKind::Bool, 1},
}};
}  // namespace

AnimValueKind ValueKindOf(AnimProperty property) { return PROPERTIES[static_cast<int>(property)].Kind; }

int ComponentCountOf(AnimProperty property) { return PROPERTIES[static_cast<int>(property)].Components; }

std::string_view PropertyName(AnimProperty property) { return PROPERTIES[static_cast<int>(property)].Name; }

std::optional<AnimProperty> PropertyFromName(std::string_view name) {
    for (const PropertyInfo& info : PROPERTIES) {
        if (info.Name == name) return info.Property;
    }
    return std::nullopt;
}

std::optional<int> ComponentFromSuffix(AnimProperty property, std::string_view suffix) {
    int count = ComponentCountOf(property);
    // A single-float property has no suffix at all, so "x" on alpha gives nothing.
    if (count == 1) return std::nullopt;
    constexpr std::string_view XYZ = "xyz";
    constexpr std::string_view RGBA = "rgba";
    std::string_view letters = property == AnimProperty::Color ? RGBA : XYZ;
    if (suffix.size() != 1) return std::nullopt;
    size_t index = letters.find(suffix[0]);
    // The letter must also lie within the count: "z" has index 2, which fits scale with 3
    // components but not sizeDelta with 2.
    if (index == std::string_view::npos || static_cast<int>(index) >= count) return std::nullopt;
    return static_cast<int>(index);
}

}  // namespace engine
