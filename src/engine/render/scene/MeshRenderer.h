#pragma once
// Draws one mesh with one material slot at its object's world transform ("MeshRenderer").
//
// Mesh is a primitive name (Cube, Sphere, Capsule, Cylinder, Plane, Quad) or a mesh resource path; the
// render system uploads it on first draw. The material slot points at a shared material until code asks
// for MaterialInstance() (or SetColor / SetMainTextureOffset): from then on this renderer has its own
// copy, so tinting one cell leaves the rest alone. Disabling the component hides it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/scene/EnabledList.h"
#include "engine/render/scene/MaterialAsset.h"

namespace engine {

struct MeshData;

class MeshRenderer : public Component {
public:
    std::string Mesh = "Cube";
    int SortingOrder = 0;  // transparent draws: lower first
    bool CastShadows = true;

    // Every enabled mesh renderer of active objects.
    static const std::vector<MeshRenderer*>& All() { return EnabledList<MeshRenderer>::Items(); }

    ~MeshRenderer() override;

    // The material every renderer naming it shares (may be null: a default lit material draws).
    const std::shared_ptr<Material>& SharedMaterial() const { return _slot.Shared(); }
    // Replaces the shared material and drops this renderer's own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // From an asset: also remembers its texture path for the render system to load.
    void SetMaterialAsset(const std::shared_ptr<const MaterialAsset>& asset);
    // Loads a material resource ("materials/red"); false (logged, material unchanged) when it fails.
    bool SetMaterial(const std::string& resourcePath);
    // This renderer's own material, copied from the shared one on first use.
    Material& MaterialInstance() { return _slot.Instance(); }
    bool HasMaterialInstance() const { return _slot.HasInstance(); }
    // What draws: the instance if any, else the shared material, else a default lit material.
    const Material& CurrentMaterial() const { return _slot.Current(); }
    MaterialSlot& Slot() { return _slot; }

    // Conveniences that edit this renderer's own instance.
    void SetColor(const std::string& property, const Color& color) { _slot.Instance().SetColor(property, color); }
    Color GetColor(const std::string& property, const Color& fallback = Color(1.0f)) const {
        return _slot.Current().GetColor(property, fallback);
    }
    void SetMainTextureOffset(const Vec2& offset) { _slot.Instance().SetMainTextureOffset(offset); }

    // A mesh built by code (deformers, generated shapes); replaces Mesh until cleared with nullptr.
    // Call MarkMeshChanged after editing the data so the renderer uploads it again.
    void SetCustomMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& CustomMesh() const { return _customMesh; }
    void MarkMeshChanged() { ++_customMeshVersion; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- render system bookkeeping ----
    size_t& ListSlot() { return _listSlot; }
    struct Resolved {
        unsigned By = 0;       // id of the render system that resolved it
        std::string MeshName;  // Mesh when it was resolved
        unsigned CustomVersion = 0;
        const MeshData* CustomData = nullptr;
        MeshId Mesh = NO_MESH;
        bool Failed = false;  // resolving failed: logged once, skipped until Mesh changes
        bool TextureDone = false;
    };
    Resolved& ResolvedState() { return _resolved; }
    const std::string& TexturePath() const { return _texturePath; }
    unsigned CustomMeshVersion() const { return _customMeshVersion; }

private:
    MaterialSlot _slot;
    std::string _texturePath;  // from the material asset; loaded by the render system
    std::shared_ptr<const MeshData> _customMesh;
    unsigned _customMeshVersion = 0;
    Resolved _resolved;
    size_t _listSlot = EnabledList<MeshRenderer>::NOT_LISTED;
};

}  // namespace engine
