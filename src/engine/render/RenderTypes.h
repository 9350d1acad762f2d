#pragma once
// Handles to GPU resources owned by the Renderer. Zero means "none"; handles are never reused within one
// renderer, so a stale handle draws nothing instead of drawing the wrong thing.
#include <cstdint>

namespace engine {

using MeshId = uint32_t;
using TextureId = uint32_t;
constexpr MeshId NO_MESH = 0;
constexpr TextureId NO_TEXTURE = 0;

enum class ShaderKind {
    Lit,          // diffuse sun light, ambient, shadows and fog
    Unlit,        // colour and texture only (fog still applies)
    Transparent,  // lit, alpha blended, drawn after opaque geometry, far to near
};

}  // namespace engine
