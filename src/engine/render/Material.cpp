/*
 * Keeps named colours in a flat list that SetColor updates in place or extends, so a name occurs
 * at most once and lookups can stop at the first match. SetColor takes a new revision even when
 * the value is unchanged, while the lookups leave it alone.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(ShaderKind kind, std::string name) : _kind(kind), _name(std::move(name)) {}

void Material::SetColor(const std::string& property, const Color& value) {
    for (auto& entry : _colors) {
        if (entry.first == property) {
            entry.second = value;
            _revision.Next();
            return;
        }
    }
    _colors.emplace_back(property, value);
    _revision.Next();
}

Color Material::GetColor(const std::string& property, const Color& fallback) const {
    for (const auto& entry : _colors)
        if (entry.first == property) return entry.second;
    return fallback;
}

bool Material::HasColor(const std::string& property) const {
    for (const auto& entry : _colors)
        if (entry.first == property) return true;
    return false;
}

Color Material::BaseColor() const {
    // Searched directly because GetColor's fallback could not tell a missing entry from one
    // holding that same colour.
    for (const auto& entry : _colors)
        if (entry.first == BASE_COLOR) return entry.second;
    return GetColor(COLOR, Color(1.0f));
}

Color Material::EmissionColor() const { return GetColor(EMISSION_COLOR, Color(0, 0, 0, 0)); }

}  // namespace engine
