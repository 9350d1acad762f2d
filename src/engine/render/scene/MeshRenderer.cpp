/*
 * Changes a renderer's material and mesh and marks what the render system has to resolve again.
 */
#include "engine/render/scene/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

MeshRenderer::~MeshRenderer() { EnabledList<MeshRenderer>::Remove(_listSlot); }

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::Add(this, _listSlot); }
void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(_listSlot); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _slot.SetShared(std::move(material));
    // Forgets the path from an earlier asset, so its texture is not loaded for the new material.
    _texturePath.clear();
    _resolved.TextureDone = false;
}

void MeshRenderer::SetMaterialAsset(const std::shared_ptr<const MaterialAsset>& asset) {
    // A null asset clears both the shared material and the texture path.
    _slot.SetShared(asset ? asset->Shared : nullptr);
    _texturePath = asset ? asset->TexturePath : std::string();
    _resolved.TextureDone = false;
}

bool MeshRenderer::SetMaterial(const std::string& resourcePath) {
    std::string error;
    auto asset = MaterialAssets::Load(resourcePath, &error);
    // Returns before touching the slot, so the old material stays in use.
    if (!asset) {
        Log::Error("MeshRenderer on '" + gameObject().name() + "': material '" + resourcePath + "': " + error);
        return false;
    }
    SetMaterialAsset(asset);
    return true;
}

void MeshRenderer::SetCustomMesh(std::shared_ptr<const MeshData> mesh) {
    _customMesh = std::move(mesh);
    // Counts up even for the same pointer or nullptr, so comparing versions reveals each call.
    ++_customMeshVersion;
}

}  // namespace engine
