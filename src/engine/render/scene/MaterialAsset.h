#pragma once
// Material assets: JSON files under content/materials/ (resource kind "material"), or the same object
// written inline in a MeshRenderer's Material field. See README.md in this folder for the format.
// Loading needs no renderer: the texture is kept as a path and turned into a texture by the render
// system the first time a renderer using it is drawn.
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "engine/render/Material.h"

namespace engine {

struct MaterialAsset {
    // Shared by every renderer that names this asset; editing it changes all of them that have not
    // made their own instance.
    std::shared_ptr<Material> Shared;
    std::string TexturePath;  // relative to the resource root, with extension; empty for none
    std::string Source;       // resource path, or "inline"
};

class MaterialAssets {
public:
    static constexpr const char* KIND = "material";

    // Registers the "material" resource kind (idempotent).
    static void RegisterKind();
    // Reads a material object; errors start with a JSON path ("/colors/_BaseColor: ...").
    static std::shared_ptr<MaterialAsset> Parse(const Value& value, const std::string& name, std::string* error);
    // From JSON text, errors prefixed with the file name.
    static std::shared_ptr<MaterialAsset> ParseText(const std::string& text, const std::string& file,
                                                    std::string* error);
    // Through the resource cache: the same path gives the same shared material.
    static std::shared_ptr<const MaterialAsset> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
