#pragma once
// Draws the scene each frame (the engine's render step) and simulates particle effects (its animate
// step). Without a renderer (headless runs) it still simulates particles and can collect the frame, but
// draws nothing.
//
// Render(): the main camera (Camera::Main), the first light, RenderEnvironment's fog and ambient, every
// enabled MeshRenderer of an active object with its world matrix and current material, every line and
// particle system; then the overlay callback draws 2D on top (the interface, through the renderer's
// canvas), and EndFrame. The caller presents the frame (Renderer::Present) and swaps buffers.
// Meshes and textures named by renderers are uploaded once, on first draw.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer;

class RenderSystem : public EngineSystem {
public:
    // One mesh draw of the frame; the material lives in the renderer that submitted it.
    struct Draw {
        DrawItem Item;
        const Material* Mat = nullptr;
        MeshRenderer* Source = nullptr;
    };

    explicit RenderSystem(Renderer* renderer);
    ~RenderSystem() override;
    // Adds one to the engine unless it has one (also registers the render component types).
    static RenderSystem& Install(Engine& engine, Renderer* renderer);

    // Framebuffer size in pixels; until set (or when 0) the engine's screen size is used.
    void SetViewportSize(int width, int height) {
        _viewportWidth = width;
        _viewportHeight = height;
    }
    // Drawn after the scene, before EndFrame (the interface system draws through it).
    void SetOverlay(std::function<void(Canvas2D&)> overlay) { _overlay = std::move(overlay); }

    void Animate(float dtSec, float unscaledDtSec) override;
    void Render() override;

    // Renders the scene (no overlay) from `camera` into a width x height image off screen, the
    // background keeping its alpha when keepBackgroundAlpha. Empty without a renderer. The next
    // Render() draws at the viewport size again.
    Image RenderCameraImage(const CameraParams& camera, int width, int height, bool keepBackgroundAlpha);

    // Gathers this frame's settings and draws without submitting (Render calls it; tests read it).
    void Collect();
    const FrameSettings& Settings() const { return _settings; }
    const std::vector<Draw>& Draws() const { return _draws; }
    FrameStats LastStats() const { return _stats; }
    Renderer* GetRenderer() const { return _renderer; }

private:
    struct CustomUpload {
        std::weak_ptr<const MeshData> Data;
        MeshId Mesh = NO_MESH;
        unsigned Version = 0;
    };
    MeshId ResolveMesh(MeshRenderer& r);
    void ResolveTexture(MeshRenderer& r);
    void ReleaseDeadUploads();

    Renderer* _renderer;
    unsigned _id;  // tells this system's cached resolutions on renderers from another system's
    std::function<void(Canvas2D&)> _overlay;
    int _viewportWidth = 0, _viewportHeight = 0;
    FrameSettings _settings;
    std::vector<Draw> _draws;  // reused every frame
    FrameStats _stats;
    std::unordered_map<std::string, MeshId> _meshes;       // mesh resource path -> upload
    std::unordered_map<std::string, TextureId> _textures;  // texture path -> upload (NO_TEXTURE: failed)
    std::unordered_map<const MeshData*, CustomUpload> _customMeshes;
};

}  // namespace engine
