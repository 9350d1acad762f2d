#pragma once
// Tints the cells of a field by their height, so heaved cells shift towards MaxColor. Placed on a parent
// of cells; the mesh renderers of the active objects in its subtree (itself included) are taken when it
// starts. Every frame: h = clamp((world y + HeightOffset) / MaxHeight, 0, 1) and the renderer's own
// material instance gets DefaultColor + (MaxColor - DefaultColor) * h in the property ColorName.
//
// A MaxHeight of 0 or less has no height range: cells above -HeightOffset take MaxColor, the others
// DefaultColor. Renderers carry one material slot, so MatID must be 0; another index is reported once at
// start and tints nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class ColorByHeight : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    int MatID = 0;                         // material slot of each renderer to tint
    std::string ColorName = "_BaseColor";  // colour property of that material
    engine::Color DefaultColor{1.0f};      // colour at height 0
    engine::Color MaxColor{1.0f};          // colour at MaxHeight and above
    float MaxHeight = 0.0f;                // world height (after HeightOffset) of full MaxColor
    float HeightOffset = 0.0f;             // added to each renderer's world y

    // Height factor (0..1) of a world y under this component's settings.
    float HeightFactor(float worldY) const;
    size_t RendererCount() const { return _meshRenderers.size(); }
    // Last height factor of renderer i.
    float HeightValue(size_t i) const { return _heightValues[i]; }

    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    std::vector<float> _heightValues;  // one per renderer
    // What this component last wrote to each renderer's material, and the material's revision right
    // after: a settled field of cells would otherwise rewrite thousands of unchanged colours a frame.
    struct Written {
        const engine::Material* Material = nullptr;
        uint64_t Revision = 0;
        engine::Color Value{0.0f};
    };
    std::vector<Written> _written;
    std::string _writtenName;  // the ColorName those writes went to
    bool _init = false;
};

}  // namespace Quorlin::Dunmarrow
