#pragma once
// Template field codec for a skin catalogue named by resource path ("SkinsPreset": "skins/skins_catalogue").
// Internal to the skins module's registration; include it only where such a field is registered.
#include <memory>

#include "engine/assets/Fields.h"
#include "skins/SkinsConfigurationPreset.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<const Quorlin::Casual::SDK::SkinsConfigurationPreset>> {
    using Preset = Quorlin::Casual::SDK::SkinsConfigurationPreset;
    static std::string Describe() { return "skin catalogue (resource path)"; }
    static bool Read(const Value& v, std::shared_ptr<const Preset>& out, FieldContext& ctx, std::string* error) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        if (!v.IsString()) return fields::Fail(error, fields::Expected(Describe(), v));
        Preset::RegisterAsset();
        std::string err;
        auto loaded = ctx.ResolveResource(Preset::KIND, v.AsString(), &err);
        if (!loaded) return fields::Fail(error, "skin catalogue '" + v.AsString() + "': " + err);
        out = std::static_pointer_cast<const Preset>(loaded);
        return true;
    }
};

}  // namespace engine
