#pragma once
// Layers by name and masks of layers.
//
// The project's named layers (a fixed table; other numbers up to 31 are usable unnamed):
//   0 Default, 1 TransparentFX, 2 Ignore Raycast, 4 Water, 5 UI,
//   8 Cell (arena cells), 9 Bot, 10 Player, 11 Wall (reflecting and blocking walls),
//   12 Ragdoll (bones), 13 Trigger (zone volumes, jumpers, end triggers, collectibles).
// A LayerMask field reads a number (the bit mask), a layer name, or a list of layer names:
//   "RaycastLayerMask": ["Wall", "Cell"]
// An unknown name is an error naming it, so a typo in a template cannot turn into an empty mask.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct LayerMask {
    uint32_t value = ALL_LAYERS;  // Everything unless a template says otherwise

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t mask) : value(mask) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return (value & LayerBit(layer)) != 0; }

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string> names);
    static uint32_t GetMask(const std::vector<std::string>& names);
};

// Layers rays skip unless asked for: "Ignore Raycast".
constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~LayerBit(2);

template <>
struct FieldCodec<LayerMask> {
    static std::string Describe() { return "layer mask (number, layer name or list of layer names)"; }
    static bool Read(const Value& v, LayerMask& out, FieldContext& ctx, std::string* error);
};

}  // namespace engine
