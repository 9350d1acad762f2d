#pragma once
// Tints the cells of a field by their height, so heaved cells shift towards MaxColor. Placed on a parent
// of cells; the mesh renderers of the active objects in its subtree (itself included) are taken when it
// starts. Every frame: h = clamp((world y + HeightOffset) / MaxHeight, 0, 1) and the renderer's own
// material instance gets DefaultColor + (MaxColor - DefaultColor) * h in the property ColorName.
//
// A MaxHeight of 0 or less has no height range: cells above -HeightOffset take MaxColor, the others
// DefaultColor. Renderers carry one material slot, so MatID must be 0; another index is reported once at
// start and tints nothing.
//
// A pass visits every renderer but reads the transform only of those that moved since their last visit
// (a MoveLog tells which); an unmoved one costs the check that its material is the one last tinted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MoveLog;
class MeshRenderer;
class Transform;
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

    ColorByHeight();
    ~ColorByHeight() override;
    void OnStart() override;
    void OnFrame() override;

private:
    // The settings a pass reads, kept bit for bit: while they stay, a cell that neither moved nor had its
    // material touched since its last visit would get what it already has.
    struct Settings {
        engine::Color DefaultColor{0.0f};
        engine::Color MaxColor{0.0f};
        float MaxHeight = 0.0f;
        float HeightOffset = 0.0f;
        bool Tint = false;  // MatID == 0
    };
    static bool SameBits(const Settings& a, const Settings& b);
    // What the last visit of a renderer left, read first by every pass: a settled field of thousands of
    // cells is skipped touching the transform's version, the renderer's slot and the material's revision.
    struct Visit {
        engine::MeshRenderer* Renderer = nullptr;  // nullptr once the renderer is gone
        const engine::Transform* Transform = nullptr;
        const engine::Material* Material = nullptr;  // what the last tint went to (or matched)
        uint64_t Revision = 0;                       // Material's revision right after it
        uint32_t Version = 0;                        // the transform's version after the height was read
        bool Seen = false;                           // Version holds a visit's reading
        bool Moved = false;                          // the log listed its transform since the last visit
        // The colour in the material equals (==) the colour the height gives: true unless a channel is NaN,
        // in which case every pass writes it again, as comparing tells it to.
        bool Stands = false;
    };
    // One renderer's full pass: height, colour and the write when it would change something.
    void Revisit(size_t i, bool tint);
    void ForgetDead();
    static void Prefetch(const Visit& v);

    std::unique_ptr<engine::MoveLog> _moves;  // the renderers' transforms; users are visit indices + 1
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    std::vector<Visit> _visits;                 // one per renderer
    std::vector<float> _heightValues;           // one per renderer
    std::vector<engine::Color> _writtenValues;  // one per renderer: the colour last written (or matched)
    std::string _writtenName;                   // the ColorName those writes went to
    Settings _settings;                         // what the last pass read
    bool _visited = false;                      // a pass ran since the renderers were taken
    uint64_t _checkedDeaths = 0;                // Component::DeathCount() when Renderer pointers were checked
    bool _init = false;
};

}  // namespace Quorlin::Dunmarrow
