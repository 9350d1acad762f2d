#pragma once
// A material: a shader kind plus named colour properties and a main texture with offset and scale.
// Colour names follow the authoring convention (`_BaseColor`, `_Color`, `_EmissionColor`, ...); the shader
// reads the base colour from `_BaseColor`, falling back to `_Color`, and adds `_EmissionColor`.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Material {
public:
    static constexpr const char* BASE_COLOR = "_BaseColor";
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";

    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = {});

    ShaderKind Kind() const { return _kind; }
    void SetKind(ShaderKind kind) { _kind = kind; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetColor(const std::string& property, const Color& value);
    // The property's value, or `fallback` when the material has no such property.
    Color GetColor(const std::string& property, const Color& fallback = Color(1.0f)) const;
    bool HasColor(const std::string& property) const;

    // What the shaders use: `_BaseColor`, else `_Color`, else white; emission defaults to black.
    Color BaseColor() const;
    Color EmissionColor() const;

    TextureId MainTexture() const { return _mainTexture; }
    void SetMainTexture(TextureId texture) { _mainTexture = texture; }
    Vec2 MainTextureOffset() const { return _offset; }
    void SetMainTextureOffset(const Vec2& offset) { _offset = offset; }
    Vec2 MainTextureScale() const { return _scale; }
    void SetMainTextureScale(const Vec2& scale) { _scale = scale; }

private:
    ShaderKind _kind;
    std::string _name;
    std::vector<std::pair<std::string, Color>> _colors;  // few properties: a flat list beats a map
    TextureId _mainTexture = NO_TEXTURE;
    Vec2 _offset{0, 0};
    Vec2 _scale{1, 1};
};

}  // namespace engine
