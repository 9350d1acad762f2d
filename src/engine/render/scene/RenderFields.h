#pragma once
// Field plumbing for the render components: a field that goes through a setter (so assigning a
// material or a particle setting reaches the object that owns it), and the codecs of render values.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/scene/MaterialAsset.h"

namespace engine {

// A field read into a scratch value and handed to a setter; the check pass only reads.
template <class C, class V>
class SetterField final : public CheckedField {
public:
    using Setter = std::function<void(C&, V&&)>;
    SetterField(std::string name, Setter setter) : CheckedField(std::move(name)), _setter(std::move(setter)) {}
    std::string TypeDescription() const override { return FieldCodec<V>::Describe(); }
    bool Apply(Component& target, const Value& value, FieldContext& ctx, std::string* error) const override {
        C* self = dynamic_cast<C*>(&target);
        if (!self) return fields::Fail(error, "field '" + Name() + "' applied to a component of another type");
        V scratch{};
        if (!FieldCodec<V>::Read(value, scratch, ctx, error)) return false;
        _setter(*self, std::move(scratch));
        return true;
    }
    bool Check(const Value& value, FieldContext& ctx, std::string* error) const override {
        V scratch{};
        return FieldCodec<V>::Read(value, scratch, ctx, error);
    }

private:
    Setter _setter;
};

template <class C, class V>
std::unique_ptr<FieldInfo> MakeSetterField(std::string name, std::function<void(C&, V&&)> setter) {
    return std::make_unique<SetterField<C, V>>(std::move(name), std::move(setter));
}

template <>
struct EnumNames<ShadowType> {
    static const std::vector<std::pair<std::string, ShadowType>>& Values() {
        static const std::vector<std::pair<std::string, ShadowType>> values{
            {"None", ShadowType::None}, {"Hard", ShadowType::Hard}, {"Soft", ShadowType::Soft}};
        return values;
    }
};

// Prefixes every line of a multi-line error, so each still reads as one error of the field.
inline std::string PrefixLines(const std::string& prefix, const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        fields::Collect(out, prefix + text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A material: a resource path ("materials/red"), an inline material object, or null for none.
template <>
struct FieldCodec<std::shared_ptr<const MaterialAsset>> {
    static std::string Describe() { return "material (resource path or {kind, colors, texture})"; }
    static bool Read(const Value& v, std::shared_ptr<const MaterialAsset>& out, FieldContext& ctx, std::string* error) {
        if (v.IsNull()) {
            out = nullptr;
            return true;
        }
        if (v.IsString()) {
            MaterialAssets::RegisterKind();
            std::string err;
            auto r = ctx.ResolveResource(MaterialAssets::KIND, v.AsString(), &err);
            if (!r) return fields::Fail(error, PrefixLines("material '" + v.AsString() + "': ", err));
            out = std::static_pointer_cast<const MaterialAsset>(r);
            return true;
        }
        if (v.IsObject()) {
            auto asset = MaterialAssets::Parse(v, "inline", error);
            if (!asset) return false;
            out = std::move(asset);
            return true;
        }
        return fields::Fail(error, fields::Expected(Describe(), v));
    }
};

}  // namespace engine
