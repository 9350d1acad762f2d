#pragma once
// Authored meshes: JSON files (resource kind "mesh", e.g. content/meshes/gem.json) with
//   { "positions": [[x, y, z], ...], "indices": [0, 1, 2, ...],
//     "normals": [[x, y, z], ...] (optional: computed when left out), "uvs": [[u, v], ...] (optional) }
// Triangles wind clockwise seen from outside. Loaded without a renderer; uploaded on first draw.
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

class MeshAssets {
public:
    static constexpr const char* KIND = "mesh";

    static void RegisterKind();  // idempotent
    static std::shared_ptr<MeshData> ParseText(const std::string& text, const std::string& file, std::string* error);
    static std::shared_ptr<const MeshData> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
