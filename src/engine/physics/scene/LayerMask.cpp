/*
 * Translates between layer names, layer numbers and bit masks, and reads mask fields from
 * templates. One small table serves the lookups in both directions and the name suggestions in
 * error messages. Reading builds the mask in a local and assigns the result only on success, so a
 * failed read leaves the caller's mask as it was.
 */
#include "engine/physics/scene/LayerMask.h"

#include <array>
#include <utility>

namespace engine {

namespace {

struct NamedLayer {
    const char* Name;
    int Layer;
};

// Adding a layer here makes its name readable in templates; the size in the type must be raised
// with it.
constexpr std::array<NamedLayer, 11> NAMED_LAYERS{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Cell", 8},
    {"Bot", 9},
    {"Player", 10},
    {"Wall", 11},
    {"Ragdoll", 12},
    {"Trigger", 13},
}};

std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (const NamedLayer& l : NAMED_LAYERS) names.emplace_back(l.Name);
    return names;
}

// Adds to the mask rather than replacing it, so that a list can call this once per name; on
// failure the mask is unchanged.
bool ReadLayerName(const Value& v, uint32_t& mask, std::string* error) {
    int layer = LayerMask::NameToLayer(v.AsString());
    if (layer < 0)
        return fields::Fail(error,
                            "unknown layer '" + v.AsString() + "'" + fields::CloseNames(v.AsString(), LayerNames()));
    mask |= LayerBit(layer);
    return true;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const NamedLayer& l : NAMED_LAYERS)
        if (name == l.Name) return l.Layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const NamedLayer& l : NAMED_LAYERS)
        if (layer == l.Layer) return l.Name;
    return {};
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
    return GetMask(std::vector<std::string>(names));
}

uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    // An unknown name arrives as -1, so this relies on LayerBit giving no bits for it.
    for (const std::string& n : names) mask |= LayerBit(NameToLayer(n));
    return mask;
}

bool FieldCodec<LayerMask>::Read(const Value& v, LayerMask& out, FieldContext& ctx, std::string* error) {
    if (v.IsNumber()) {
        // Read as 64 bits so that negative and oversized numbers can be told apart before
        // narrowing to 32.
        int64_t raw = 0;
        if (!FieldCodec<int64_t>::Read(v, raw, ctx, error)) return false;
        // -1 is the usual spelling of Everything; any other value must fit the 32 layers.
        if (raw == -1) raw = ALL_LAYERS;
        if (raw < 0 || raw > int64_t(ALL_LAYERS))
            return fields::Fail(error, "layer mask " + v.ToText() + " is out of range");
        out = LayerMask(static_cast<uint32_t>(raw));
        return true;
    }
    uint32_t mask = 0;
    if (v.IsString()) {
        if (!ReadLayerName(v, mask, error)) return false;
        out = LayerMask(mask);
        return true;
    }
    if (!v.IsArray()) return fields::Fail(error, fields::Expected(Describe(), v));
    std::string all;
    // Goes through the whole list even after a bad item, so one message reports each mistake with
    // its index. ["Wall", "Cell"] sets bits 11 and 8; an empty list is accepted and gives mask 0.
    for (size_t i = 0; i < v.AsArray().size(); ++i) {
        const Value& item = v.AsArray()[i];
        std::string err;
        if (!item.IsString()) err = fields::Expected("layer name", item);
        else if (ReadLayerName(item, mask, &err)) continue;
        fields::Collect(all, fields::Nest(std::to_string(i), err));
    }
    if (!all.empty()) return fields::Fail(error, all);
    out = LayerMask(mask);
    return true;
}

}  // namespace engine
