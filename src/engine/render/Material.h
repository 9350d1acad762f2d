#pragma once
// A material: a shader kind plus named colour properties and a main texture with offset and scale.
// Colour names follow the authoring convention (`_BaseColor`, `_Color`, `_EmissionColor`, ...); the shader
// reads the base colour from `_BaseColor`, falling back to `_Color`, and adds `_EmissionColor`.
#include <cstdint>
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
    void SetKind(ShaderKind kind) {
        _kind = kind;
        _revision.Next();
    }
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
    void SetMainTexture(TextureId texture) {
        _mainTexture = texture;
        _revision.Next();
    }
    Vec2 MainTextureOffset() const { return _offset; }
    void SetMainTextureOffset(const Vec2& offset) {
        _offset = offset;
        _revision.Next();
    }
    Vec2 MainTextureScale() const { return _scale; }
    void SetMainTextureScale(const Vec2& scale) {
        _scale = scale;
        _revision.Next();
    }

    // Moves on every change of what the material draws with. Numbers are never reused, by this material
    // or another (a copy takes a new one), so a writer that kept (material, Revision()) after its own
    // write and sees both again knows its write still stands and need not be repeated.
    uint64_t Revision() const { return _revision.Value; }

private:
    struct RevisionCounter {
        uint64_t Value = Take();
        RevisionCounter() = default;
        RevisionCounter(const RevisionCounter&) : Value(Take()) {}
        RevisionCounter& operator=(const RevisionCounter&) {
            Next();
            return *this;
        }
        ~RevisionCounter() = default;
        void Next() { Value = Take(); }
        static uint64_t Take() {
            static uint64_t last = 0;
            return ++last;
        }
    };

    ShaderKind _kind;
    std::string _name;
    std::vector<std::pair<std::string, Color>> _colors;  // few properties: a flat list beats a map
    TextureId _mainTexture = NO_TEXTURE;
    Vec2 _offset{0, 0};
    Vec2 _scale{1, 1};
    RevisionCounter _revision;
};

}  // namespace engine
