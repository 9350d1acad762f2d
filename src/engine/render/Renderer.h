#pragma once
// The renderer: owns GPU meshes and textures and draws one frame at a time from what the scene submits.
//
// Per frame: BeginFrame(settings) with the camera, sun, fog and ambient; Submit(item, material) for every
// visible mesh renderer; SubmitLine / SubmitParticles for effects; 2D drawing through Canvas(); then
// EndFrame() draws everything into the renderer's own framebuffer (shadow pass, opaque batches,
// transparent batches far to near, effects, canvas) and returns the frame's statistics. Present() copies
// that framebuffer to the window; SaveScreenshot() reads it back, so hidden windows capture too.
// A frame marked ForWindow, of the size the window had at the last Present, is drawn straight into the
// window's framebuffer instead and Present has nothing to copy; a capture of it draws it again off screen.
// Items with the same mesh, shader kind, texture and shadow flag become one instanced draw call; instances
// outside the camera's view are left out of it, and out of the shadow pass unless they cast into the view.
// Spheres, capsules and cylinders small on screen draw through lighter copies whose outline differs from
// the full mesh's by under half a pixel.
// Needs a current OpenGL 3.3 context (see Window); GL stays inside the sources.
#include <memory>
#include <string>

#include "engine/render/Canvas2D.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderSettings.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct TextureOptions {
    bool Repeat = true;  // wrap (for scrolling offsets) rather than clamp
    bool Linear = true;  // bilinear filtering with mipmaps
};

struct FrameStats {
    int DrawCalls = 0;        // main pass: batches, effects and canvas batches
    int ShadowDrawCalls = 0;  // shadow map pass
    int Instances = 0;        // mesh instances drawn
    int CulledInstances = 0;  // submitted instances left out of the main pass: outside the camera's view
    int ShadowInstances = 0;  // instances drawn into the shadow map
    int LodInstances = 0;     // main-pass instances drawn through their mesh's lighter copy
    int Batches = 0;          // instanced mesh batches
    int EffectVertices = 0;   // line and particle vertices
};

// How much of the device's fill rate a frame may take. A phone's screen has several times the pixels of
// its CSS size, and software or mobile GPUs shade each one: the frame is then drawn at fewer pixels (same
// aspect) and scaled up to the window when presented. The interface keeps its layout (its coordinates
// are the frame's logical pixels); only the pixels it is drawn into are fewer.
struct RenderQuality {
    int MaxFramePixels = 0;  // 0: every pixel of the frame's size
    // Soft shadows take four filtered taps a pixel, hard ones one: a budget that cannot pay for four
    // draws soft shadows as hard.
    bool SoftShadowsAsHard = false;
    // The browser build's budget (a phone's browser); the desktop's is the default above.
    static RenderQuality ForPlatform();
};

class Renderer {
public:
    // Needs the GL context of a Window current on this thread; nullptr with the reason otherwise.
    static std::unique_ptr<Renderer> Create(std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    MeshId CreateMesh(const MeshData& mesh);  // NO_MESH when the data is invalid
    void DestroyMesh(MeshId mesh);
    MeshId Primitive(PrimitiveType type);  // built once, shared

    TextureId CreateTexture(int width, int height, const uint8_t* rgba, const TextureOptions& options = {});
    TextureId LoadTexture(const std::string& path, std::string* error = nullptr, const TextureOptions& options = {});
    void DestroyTexture(TextureId texture);

    // Framebuffer size in pixels (usually the window's drawable size).
    void BeginFrame(int width, int height, const FrameSettings& settings);
    void SetQuality(const RenderQuality& quality);
    // The pixels the last frame was drawn at (its size, or fewer under the quality's budget).
    int DrawnWidth() const;
    int DrawnHeight() const;
    void Submit(const DrawItem& item, const Material& material);
    void SubmitLine(const LineParams& line);
    void SubmitParticles(const ParticleSystem& system);
    Canvas2D& Canvas();  // cleared by BeginFrame, drawn over the scene by EndFrame
    FrameStats EndFrame();
    // Copies the frame to the window's framebuffer unless it was drawn there (see above).
    void Present(int windowWidth, int windowHeight);

    // Waits until the GPU has finished the submitted work (benchmarks, frame pacing measurements).
    void Finish();

    // The last frame, top row first.
    Image CaptureFrame() const;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
