/*
 * Gives the caller a new mesh to edit, taken from the renderer's custom mesh, a primitive or the
 * mesh loader, tried in that order.
 */
#include "deform/RendererMesh.h"

#include "engine/render/Primitives.h"
#include "engine/render/scene/MeshAsset.h"
#include "engine/render/scene/MeshRenderer.h"

std::shared_ptr<engine::MeshData> RendererMesh::Copy(const engine::MeshRenderer& renderer, std::string* error) {
    using engine::Primitives;
    // Comes first, so a custom mesh wins over the Mesh name. Once a deformer has installed its own
    // mesh, a later Copy starts from that deformed shape.
    if (const auto& custom = renderer.CustomMesh()) return std::make_shared<engine::MeshData>(*custom);
    const std::string& name = renderer.Mesh;
    if (name == "Cube") return std::make_shared<engine::MeshData>(Primitives::Cube());
    if (name == "Sphere") return std::make_shared<engine::MeshData>(Primitives::Sphere());
    if (name == "Capsule") return std::make_shared<engine::MeshData>(Primitives::Capsule());
    if (name == "Cylinder") return std::make_shared<engine::MeshData>(Primitives::Cylinder());
    if (name == "Plane") return std::make_shared<engine::MeshData>(Primitives::Plane());
    if (name == "Quad") return std::make_shared<engine::MeshData>(Primitives::Quad());
    std::string loadError;
    // An empty name skips the loader, so the message below then carries no loader text.
    auto data = name.empty() ? nullptr : engine::MeshAssets::Load(name, &loadError);
    if (!data) {
        // The caller may pass nullptr for error; it is written only on failure.
        if (error)
            *error = "mesh '" + name + "' is neither a primitive nor a loadable mesh" +
                     (loadError.empty() ? "" : ": " + loadError);
        return nullptr;
    }
    return std::make_shared<engine::MeshData>(*data);
}
