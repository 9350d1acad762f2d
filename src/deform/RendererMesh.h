#pragma once
// A renderer's mesh as editable data, for the shape deformers: its custom mesh if it has one, else the
// primitive or mesh resource its Mesh names. The copy belongs to the caller, who usually hands it back
// with SetCustomMesh so the renderer draws the edited shape.
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace engine {
class MeshRenderer;
}

class RendererMesh {
public:
    // nullptr (with the reason in `error`) when the renderer names no primitive and no loadable mesh.
    static std::shared_ptr<engine::MeshData> Copy(const engine::MeshRenderer& renderer, std::string* error);
};
