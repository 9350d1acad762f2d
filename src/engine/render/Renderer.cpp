/*
 * Collects one frame's meshes, lines, particles and canvas drawing, renders them with GL, and then
 * shows the result in the window or reads it back. A frame runs BeginFrame, then the submissions,
 * then EndFrame, which batches and uploads the instances and draws the shadow map, if wanted,
 * before the scene; Present or CaptureFrame follows. The state lives in Impl: ids map to GL
 * objects there, and the inputs of the last frame stay until the next BeginFrame so that it can be
 * drawn again. Meshes, textures and primitives are created apart from this cycle.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/Primitives.h"
#include "engine/render/RendererImpl.h"

#if GL_IS_ES
#include <emscripten/html5.h>
#endif

namespace engine {

using namespace render_detail;

// Needs a current GL context. The chain of || stops at the first program that fails, so `why`
// holds that one's log, and the result is then null.
std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    // The fullest and the plainest scene variants are built now, so a shader that does not compile shows
    // at start-up; the rest are built when first drawn.
    if (!impl->SceneVariant(true, true, true, 2, &why) || !impl->SceneVariant(false, false, false, 0, &why) ||
        !impl->Shadow.Build(GlSources::SHADOW_VS, GlSources::SHADOW_FS, &why) ||
        !impl->Effect.Build(GlSources::EFFECT_VS, GlSources::EFFECT_FS, &why) ||
        !impl->CanvasPrograms[0].Build(GlSources::CANVAS_VS, GlSources::CANVAS_FS, &why, "#define MODE 0\n") ||
        !impl->CanvasPrograms[1].Build(GlSources::CANVAS_VS, GlSources::CANVAS_FS, &why, "#define MODE 1\n") ||
        !impl->CanvasPrograms[2].Build(GlSources::CANVAS_VS, GlSources::CANVAS_FS, &why, "#define MODE 2\n")) {
        if (error) *error = "Renderer shaders: " + why;
        return nullptr;
    }
#if GL_IS_ES
    impl->DepthClamp = emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "EXT_depth_clamp");
#endif
    impl->Quality = RenderQuality::ForPlatform();
    glGenBuffers(1, &impl->InstanceVbo);

    glGenVertexArrays(1, &impl->EffectVao);
    glGenBuffers(1, &impl->EffectVbo);
    // A VAO stores each attribute's pointer together with the array buffer bound at that moment,
    // so the buffer must be bound before the pointers are set. The buffer can be refilled later
    // without repeating this.
    glBindVertexArray(impl->EffectVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->EffectVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), (void*)offsetof(EffectVertex, Position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), (void*)offsetof(EffectVertex, Uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), (void*)offsetof(EffectVertex, VertexColor));

    glGenVertexArrays(1, &impl->CanvasVao);
    glGenBuffers(1, &impl->CanvasVbo);
    glBindVertexArray(impl->CanvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->CanvasVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), (void*)offsetof(CanvasVertex, Position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), (void*)offsetof(CanvasVertex, Uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), (void*)offsetof(CanvasVertex, VertexColor));
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "Renderer: GL error while creating buffers";
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Renderer::~Renderer() = default;

// Returns NO_MESH for a mesh that is invalid or has no indices. The loop below relies on that
// check, as it indexes Normals, and Uvs when present, by vertex.
MeshId Renderer::CreateMesh(const MeshData& mesh) {
    if (!mesh.IsValid() || mesh.Indices.empty()) return NO_MESH;
    std::vector<float> interleaved;
    interleaved.reserve(mesh.VertexCount() * 8);
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3& p = mesh.Positions[i];
        const Vec3& n = mesh.Normals[i];
        Vec2 uv = mesh.Uvs.empty() ? Vec2(0) : mesh.Uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.Vao);
    glGenBuffers(1, &g.Vbo);
    glGenBuffers(1, &g.Ibo);
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    // A vertex takes 32 bytes: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
    // The index buffer binding is part of the VAO, so this must happen while g.Vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices.size() * sizeof(uint32_t)), mesh.Indices.data(),
                 GL_STATIC_DRAW);
    // Instance attributes advance once per instance; their pointers are set per draw (see BindInstances).
    glBindBuffer(GL_ARRAY_BUFFER, _impl->InstanceVbo);
    for (GLuint a = INSTANCE_ATTRIB_FIRST; a < INSTANCE_ATTRIB_FIRST + 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), nullptr);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.IndexCount = GLsizei(mesh.Indices.size());
    // For x running from -1 to 3 the centre is 1 and the half size 2. The radius comes from the
    // vertices rather than the box corners, which is tighter for round shapes: 0.5 instead of
    // about 0.87 for a sphere of diameter 1.
    g.BoundsCentre = 0.5f * (mesh.BoundsMin() + mesh.BoundsMax());
    g.BoundsHalf = 0.5f * (mesh.BoundsMax() - mesh.BoundsMin());
    for (const Vec3& p : mesh.Positions) g.BoundsRadius = std::max(g.BoundsRadius, glm::length(p - g.BoundsCentre));
    MeshId id = _impl->NextMesh++;
    _impl->Meshes.emplace(id, g);
    return id;
}

void Renderer::DestroyMesh(MeshId mesh) {
    auto it = _impl->Meshes.find(mesh);
    if (it == _impl->Meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.Vao);
    glDeleteBuffers(1, &it->second.Vbo);
    glDeleteBuffers(1, &it->second.Ibo);
    _impl->Meshes.erase(it);
}

// Builds a primitive on first request and returns the cached id afterwards. Up to three meshes are
// made: the full one, a welded shadow caster and a lighter version with fewer segments.
MeshId Renderer::Primitive(PrimitiveType type) {
    MeshId& slot = _impl->PrimitiveIds[int(type)];
    if (slot != NO_MESH) return slot;
    switch (type) {
        case PrimitiveType::Cube: slot = CreateMesh(Primitives::Cube()); break;
        case PrimitiveType::Sphere: slot = CreateMesh(Primitives::Sphere()); break;
        case PrimitiveType::Capsule: slot = CreateMesh(Primitives::Capsule()); break;
        case PrimitiveType::Cylinder: slot = CreateMesh(Primitives::Cylinder()); break;
        case PrimitiveType::Plane: slot = CreateMesh(Primitives::Plane()); break;
        case PrimitiveType::Quad: slot = CreateMesh(Primitives::Quad()); break;
    }
    // The shadow map is a few texels per world unit: curved primitives cast through coarser copies of
    // themselves, which a software rasterizer sets up in a fraction of the time.
    // They are welded too, since the depth pass needs positions only: a cube casts through its 8 corners.
    MeshId coarse = NO_MESH;
    switch (type) {
        case PrimitiveType::Cube: coarse = CreateMesh(Primitives::Welded(Primitives::Cube())); break;
        case PrimitiveType::Sphere: coarse = CreateMesh(Primitives::Welded(Primitives::Sphere(10, 6))); break;
        case PrimitiveType::Capsule: coarse = CreateMesh(Primitives::Welded(Primitives::Capsule(10, 3))); break;
        case PrimitiveType::Cylinder: coarse = CreateMesh(Primitives::Welded(Primitives::Cylinder(10))); break;
        case PrimitiveType::Plane: coarse = CreateMesh(Primitives::Welded(Primitives::Plane(1))); break;
        default: break;
    }
    MeshId light = NO_MESH;  // see LOD_MAX_RADIUS_PX
    // These keep their separate vertices, because welding would merge normals that lighting needs.
    // A sphere of 12 x 8 has about a quarter of the triangles of the default 24 x 16.
    switch (type) {
        case PrimitiveType::Sphere: light = CreateMesh(Primitives::Sphere(12, 8)); break;
        case PrimitiveType::Capsule: light = CreateMesh(Primitives::Capsule(12, 3)); break;
        case PrimitiveType::Cylinder: light = CreateMesh(Primitives::Cylinder(12)); break;
        default: break;
    }
    // Looked up only now, since each CreateMesh inserts into Meshes and an insertion may
    // invalidate an iterator taken earlier.
    auto mesh = _impl->Meshes.find(slot);
    if (mesh == _impl->Meshes.end()) return slot;
    mesh->second.Closed = type != PrimitiveType::Plane && type != PrimitiveType::Quad;
    // The primitive borrows the VAO name, while the coarse mesh stays in Meshes under an id that
    // is not kept; the lighter mesh below is shared in the same way.
    if (auto shadow = _impl->Meshes.find(coarse); shadow != _impl->Meshes.end()) {
        mesh->second.ShadowVao = shadow->second.Vao;
        mesh->second.ShadowIndexCount = shadow->second.IndexCount;
    }
    if (auto lod = _impl->Meshes.find(light); lod != _impl->Meshes.end()) {
        mesh->second.LodVao = lod->second.Vao;
        mesh->second.LodIndexCount = lod->second.IndexCount;
    }
    return slot;
}

// `rgba` must hold width * height * 4 bytes, and its first row becomes v = 0. A size of zero or
// less, or a null pointer, gives NO_TEXTURE.
TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba, const TextureOptions& options) {
    if (width <= 0 || height <= 0 || !rgba) return NO_TEXTURE;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = options.Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (options.Linear) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; as none are generated on this path,
        // leaving it would make the texture incomplete and unusable for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    TextureId id = _impl->NextTexture++;
    _impl->Textures.emplace(id, tex);
    return id;
}

TextureId Renderer::LoadTexture(const std::string& path, std::string* error, const TextureOptions& options) {
    Image img = Image::Load(path, error);
    if (img.Empty()) return NO_TEXTURE;
    // Texture rows go bottom-up in GL, so v = 0 is the bottom of the picture as authored uvs expect.
    img.FlipRows();
    return CreateTexture(img.Width, img.Height, img.Rgba.data(), options);
}

void Renderer::DestroyTexture(TextureId texture) {
    auto it = _impl->Textures.find(texture);
    if (it == _impl->Textures.end()) return;
    glDeleteTextures(1, &it->second);
    _impl->Textures.erase(it);
}

// Must precede the submissions, because lines and particles read the camera from these settings. A
// size of zero becomes 1 x 1, so the frame has at least one pixel.
void Renderer::BeginFrame(int width, int height, const FrameSettings& settings) {
    _impl->Width = std::max(1, width);
    _impl->Height = std::max(1, height);
    _impl->Settings = settings;
    _impl->FrameBatches = nullptr;  // the batcher's lists are refilled from here on
    _impl->Batcher.Clear();
    _impl->EffectVertices.clear();
    _impl->EffectDraws.clear();
    _impl->Canvas.Clear();
}

void Renderer::Submit(const DrawItem& item, const Material& material) { _impl->Batcher.Add(item, material); }

// Appends the line's geometry to the shared vertex array and records its range as one draw. A line
// that yields no vertices leaves no record, and that return comes before the division by the
// number of points.
void Renderer::SubmitLine(const LineParams& line) {
    size_t first = _impl->EffectVertices.size();
    EffectGeometry::BuildLine(line, _impl->Settings.Camera.Position, _impl->EffectVertices);
    if (_impl->EffectVertices.size() == first) return;
    Vec3 centre(0);
    for (const Vec3& p : line.Points) centre += p;
    centre /= float(line.Points.size());
    // Only the squared distance to the mean point is kept: it orders draws as the distance would,
    // without a square root. A centre 10 units away gives 100.
    Vec3 d = centre - _impl->Settings.Camera.Position;
    _impl->EffectDraws.push_back(
        {first, _impl->EffectVertices.size() - first, line.Blend, 0, NO_TEXTURE, line.SortingOrder, glm::dot(d, d)});
}

// The camera's rotated x and y axes are passed in so that the billboards face the viewer. Distance
// is taken from the emitter's position, not from single particles, so a system has one place in
// the order.
void Renderer::SubmitParticles(const ParticleSystem& system) {
    size_t first = _impl->EffectVertices.size();
    const Quat& rot = _impl->Settings.Camera.Rotation;
    EffectGeometry::BuildParticles(system, rot * Vec3(1, 0, 0), rot * Vec3(0, 1, 0), _impl->EffectVertices);
    if (_impl->EffectVertices.size() == first) return;
    Vec3 d = system.Position() - _impl->Settings.Camera.Position;
    int shape = system.Settings.Texture != NO_TEXTURE ? 2 : 1;
    _impl->EffectDraws.push_back({first, _impl->EffectVertices.size() - first, system.Settings.Blend, shape,
                                  system.Settings.Texture, 0, glm::dot(d, d)});
}

Canvas2D& Renderer::Canvas() { return _impl->Canvas; }

RenderQuality RenderQuality::ForPlatform() {
    RenderQuality q;
#if GL_IS_ES
    // About a phone's CSS pixels at a density of 1.4: a 390 x 844 screen at scale 2 draws 540 x 1170.
    q.MaxFramePixels = 640000;
    q.SoftShadowsAsHard = true;
#endif
    return q;
}

void Renderer::SetQuality(const RenderQuality& quality) { _impl->Quality = quality; }

int Renderer::DrawnWidth() const { return _impl->FbWidth; }
int Renderer::DrawnHeight() const { return _impl->FbHeight; }

// Returns empty stats and draws nothing if the framebuffer cannot be made. FrameBatches is cleared
// first and set again only once the instances are uploaded, so CaptureFrame never replays a frame
// that was not prepared.
FrameStats Renderer::EndFrame() {
    FrameStats stats;
    Impl& r = *_impl;
    r.DrawnToWindow = false;
    r.FrameBatches = nullptr;
    int drawW = r.Width, drawH = r.Height;
    if (const double budget = r.Quality.MaxFramePixels, pixels = double(drawW) * double(drawH);
        budget > 0 && pixels > budget) {
        // Scaling both sides by the root of the ratio keeps the aspect. With a budget of 640000,
        // 1920 x 1080 has 2073600 pixels, the scale is about 0.556 and the frame becomes 1067 x
        // 600; rounding can overshoot the budget slightly.
        const double scale = std::sqrt(budget / pixels);
        drawW = std::max(1, int(std::lround(drawW * scale)));
        drawH = std::max(1, int(std::lround(drawH * scale)));
    }
    if (!r.EnsureFramebuffer(drawW, drawH)) return stats;

    const std::vector<InstanceBatch*>& batches = r.Batcher.Build(r.Settings.Camera.Position);
    DirectionalLightParams& light = r.Settings.Light;
    // Changes the stored settings, so the later steps see the hard type; BeginFrame replaces them
    // for the next frame.
    if (r.Quality.SoftShadowsAsHard && light.Shadows == ShadowType::Soft) light.Shadows = ShadowType::Hard;
    // The map is requested last, so a frame without shadows does not ask for one, and a failure
    // there only turns shadows off.
    bool shadows = light.Enabled && light.Shadows != ShadowType::None && light.ShadowStrength > 0 &&
                   r.EnsureShadowMap(ShadowMapSize(light.Shadows));
    // All instances of the frame that reach a pixel or a shadow texel go up in one buffer.
    r.StageInstances(batches, shadows, stats);
    glBindBuffer(GL_ARRAY_BUFFER, r.InstanceVbo);
    // Passing null gives the buffer new storage, so the upload need not wait for draws still
    // reading the previous frame's instances.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.Staging.size() * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    if (!r.Staging.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(r.Staging.size() * sizeof(InstanceData)), r.Staging.data());

    // Kept beyond this call for CaptureFrame. The pointer refers to the batcher's list and holds
    // until BeginFrame resets it.
    r.FrameBatches = &batches;
    r.FrameLightViewProj = r.ShadowBox.ViewProjection();
    r.FrameShadows = shadows;
    if (shadows) r.DrawShadowPass(batches, r.FrameLightViewProj, stats);
    // Transparent captures need the alpha the window's framebuffer may not have.
    r.DrawnToWindow = r.Settings.ForWindow && !r.Settings.KeepBackgroundAlpha && r.FbWidth == r.WindowWidth &&
                      r.FbHeight == r.WindowHeight && r.WindowFramebufferUsable();
    r.DrawFrame(r.DrawnToWindow ? 0 : r.Fbo, stats);
    return stats;
}

// Effects go over the finished scene and the canvas over both. The shadow map is not redrawn here:
// a repeated call uses the one EndFrame left.
void Renderer::Impl::DrawFrame(GLuint target, FrameStats& stats) {
    DrawScenePass(target, *FrameBatches, FrameLightViewProj, FrameShadows, stats);
    DrawEffects(stats);
    DrawCanvas(stats);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// WindowUsable is negative until the first call, then caches 0 or 1. Direct drawing needs at least
// 24 depth bits, 8 red bits and no multisampling; a window with 4 samples, say, gets its frames by
// blit instead.
bool Renderer::Impl::WindowFramebufferUsable() {
    if (WindowUsable < 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint depth = 0, red = 0, samples = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
        // ES names the default colour buffer GL_BACK; desktop GL wants the left one of a possible stereo pair.
#if GL_IS_ES
        const GLenum colour = GL_BACK;
#else
        const GLenum colour = GL_BACK_LEFT;
#endif
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
        glGetIntegerv(GL_SAMPLES, &samples);
        WindowUsable = glGetError() == GL_NO_ERROR && depth >= 24 && red == 8 && samples == 0 ? 1 : 0;
    }
    return WindowUsable == 1;
}

// Stores the window size, which the next EndFrame compares with the frame's to decide whether it
// can draw directly. No buffers are swapped here.
void Renderer::Present(int windowWidth, int windowHeight) {
    Impl& r = *_impl;
    r.WindowWidth = windowWidth;
    r.WindowHeight = windowHeight;
    // A frame drawn into the window is there already (if the window has been resized since, the next
    // frame takes the new size).
    if (!r.Fbo || r.DrawnToWindow) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy texel for texel; linear filtering is for stretching, such as 1067 x 600 to
    // 1920 x 1080.
    glBlitFramebuffer(0, 0, r.FbWidth, r.FbHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      (windowWidth == r.FbWidth && windowHeight == r.FbHeight) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Finish() { glFinish(); }

// Gives an empty image before the first framebuffer exists. Although const, it can change renderer
// state, since constness does not reach through the _impl pointer.
Image Renderer::CaptureFrame() const {
    Image img;
    Impl& r = *_impl;
    if (!r.Fbo) return img;
    if (r.DrawnToWindow && r.FrameBatches) {
        // The window's back buffer is undefined once presented: the frame, all of whose inputs the
        // renderer still holds, is drawn again off screen, through the same passes to the same pixels.
        FrameStats unused;
        r.DrawFrame(r.Fbo, unused);
        // The frame now lies in Fbo, so another capture reads it directly and Present would blit
        // it.
        r.DrawnToWindow = false;
    }
    img.Width = r.FbWidth;
    img.Height = r.FbHeight;
    img.Rgba.resize(size_t(img.Width) * size_t(img.Height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.Fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.Width, img.Height, GL_RGBA, GL_UNSIGNED_BYTE, img.Rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    img.FlipRows();
    return img;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) const {
    Image img = CaptureFrame();
    if (img.Empty()) {
        if (error) *error = "Screenshot " + path + ": no frame has been rendered yet";
        return false;
    }
    return img.SavePng(path, error);
}

}  // namespace engine
