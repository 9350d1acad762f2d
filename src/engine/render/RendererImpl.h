#pragma once
// Internal to the renderer (includes GL): the state behind Renderer's pimpl, shared by Renderer.cpp
// (resources and frame flow) and RendererPasses.cpp (the GL passes).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewVolume.h"

namespace engine {

namespace render_detail {
// The shadow map fits what the camera sees of the ground (see ShadowFrustum), so a quarter of the texels
// of a map around a fixed circle keep about the same sharpness; a software rasterizer pays for every
// texel. Hard shadows take one filtered tap (2 x 2 comparisons by the hardware) on a finer map, since
// their edges show texels; soft ones four taps on a coarser map, which their filter hides.
inline int ShadowMapSize(ShadowType type) { return type == ShadowType::Soft ? 512 : 768; }

constexpr int SCENE_VARIANTS = 2 * 2 * 2 * 3;  // lit, textured, fog, shadow mode
constexpr GLuint INSTANCE_ATTRIB_FIRST = 3;    // model columns 3..6, colour 7, emission 8, uv 9

struct GpuMesh {
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    GLsizei IndexCount = 0;
    Vec3 BoundsCentre{0};  // bounding sphere in mesh space, for culling
    float BoundsRadius = 0;
    Vec3 BoundsHalf{0};    // half size of the mesh-space box around BoundsCentre
    GLuint ShadowVao = 0;  // a coarser copy drawn into the shadow map instead, when there is one
    GLsizei ShadowIndexCount = 0;
    GLuint LodVao = 0;  // a lighter copy drawn for instances too small on screen to show the difference
    GLsizei LodIndexCount = 0;
    // Closed and convex (the round primitives and the cube): the surface nearest the light always faces
    // it, so the shadow pass may drop the faces turned away and still write the same depths.
    bool Closed = false;
};

// The light copies of the curved primitives have 12 segments around: their outline strays from the
// full one by r (1 - cos 15 degrees), under half a pixel while the bounding radius covers at most this
// many pixels. A software rasterizer sets up every triangle on one thread, so small characters made of
// capsules and spheres cost far less through them.
constexpr float LOD_MAX_RADIUS_PX = 14.0f;

// Where one batch's instances sit in the frame's instance buffer: the shadow pass draws the first
// ShadowCount of them, the main pass the MainCount that start at MainFirst (the runs overlap where an
// instance is both seen and casting).
// Inside the main run, the LodCount instances from LodFirst draw through the mesh's light copy.
struct BatchRun {
    size_t ShadowFirst = 0, ShadowCount = 0, MainFirst = 0, MainCount = 0, LodFirst = 0, LodCount = 0;
};

struct FontTexture {
    GLuint Tex = 0;
    uint32_t Version = 0;
};

struct EffectDraw {
    size_t First = 0, Count = 0;
    ParticleBlend Blend = ParticleBlend::Alpha;
    int Shape = 0;  // as the effect shader's uShape
    TextureId Texture = NO_TEXTURE;
    int SortingOrder = 0;
    float DistanceSq = 0;
};

inline void SetBlend(bool additive) {
    // The destination alpha stays opaque so captured frames show what the window shows.
    if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace render_detail

struct Renderer::Impl {
    using GpuMesh = render_detail::GpuMesh;
    using FontTexture = render_detail::FontTexture;
    using EffectDraw = render_detail::EffectDraw;
    using BatchRun = render_detail::BatchRun;

    std::unique_ptr<GlProgram> SceneVariants[render_detail::SCENE_VARIANTS];
    GlProgram Shadow, Effect;
    GlProgram Sky;
    GLuint SkyVao = 0;
    bool SkyBroken = false;       // its shader did not build (logged once); frames keep the flat background
    GlProgram CanvasPrograms[3];  // solid, textured, glyph atlas
    std::unordered_map<MeshId, GpuMesh> Meshes;
    MeshId NextMesh = 1;
    std::unordered_map<TextureId, GLuint> Textures;
    TextureId NextTexture = 1;
    MeshId PrimitiveIds[6] = {};
    std::unordered_map<uint64_t, FontTexture> FontTextures;  // by Font::Serial()

    GLuint InstanceVbo = 0, EffectVao = 0, EffectVbo = 0, CanvasVao = 0, CanvasVbo = 0;
    GLuint Fbo = 0, ColorRb = 0, DepthRb = 0;
    int FbWidth = 0, FbHeight = 0;
    // The window's framebuffer as the last Present saw it; frames for the window of that size are drawn
    // straight into it (DrawnToWindow), and the off-screen one gets them only when a capture asks.
    int WindowWidth = 0, WindowHeight = 0;
    int WindowUsable = -1;  // unknown, 0 or 1: a depth buffer and no multisampling (it looks the same)
    bool DrawnToWindow = false;
    // Depth clamping is core on the desktop and an extension in WebGL2; without it the shadow box reaches
    // back to the casters nearest the light instead (see ShadowFrustum::ReachCaster).
    bool DepthClamp = true;
    const std::vector<InstanceBatch*>* FrameBatches = nullptr;  // the last frame's, until BeginFrame
    Mat4 FrameLightViewProj{1.0f};
    bool FrameShadows = false;
    GLuint ShadowFbo = 0, ShadowTex = 0;
    int ShadowSize = 0;
    ShadowFrustum ShadowBox;

    FrameSettings Settings;
    int Width = 1, Height = 1;  // the frame's logical size; the framebuffer may be smaller (Quality)
    RenderQuality Quality;
    DrawBatcher Batcher;
    std::vector<InstanceData> Staging;
    std::vector<BatchRun> Runs;
    std::vector<Vec4> Spheres;  // per instance of the frame: world bounding sphere (xyz centre, w radius)
    // Per instance of the frame: 1 seen, 2 casts into the shadow box, 4 small enough for the light copy.
    std::vector<uint8_t> Visibility;
    std::vector<EffectVertex> EffectVertices;
    std::vector<EffectDraw> EffectDraws;
    Canvas2D Canvas;

    ~Impl() {
        for (auto& [id, m] : Meshes) {
            glDeleteVertexArrays(1, &m.Vao);
            glDeleteBuffers(1, &m.Vbo);
            glDeleteBuffers(1, &m.Ibo);
        }
        for (auto& [id, t] : Textures) glDeleteTextures(1, &t);
        for (auto& [id, f] : FontTextures) glDeleteTextures(1, &f.Tex);
        GLuint buffers[] = {InstanceVbo, EffectVbo, CanvasVbo};
        glDeleteBuffers(3, buffers);
        GLuint vaos[] = {EffectVao, CanvasVao, SkyVao};
        glDeleteVertexArrays(3, vaos);
        if (Fbo) glDeleteFramebuffers(1, &Fbo);
        GLuint rbs[] = {ColorRb, DepthRb};
        glDeleteRenderbuffers(2, rbs);
        if (ShadowFbo) glDeleteFramebuffers(1, &ShadowFbo);
        if (ShadowTex) glDeleteTextures(1, &ShadowTex);
    }

    bool EnsureFramebuffer(int w, int h);
    bool EnsureShadowMap(int size);
    bool WindowFramebufferUsable();
    // Everything after the shadow map (scene, effects, canvas) into `target`; StageInstances and the
    // shadow pass have run.
    void DrawFrame(GLuint target, FrameStats& stats);
    void StageInstances(const std::vector<InstanceBatch*>& batches, bool shadows, FrameStats& stats);
    void BindInstances(size_t firstInstance, bool full);
    void DrawShadowPass(const std::vector<InstanceBatch*>& batches, const Mat4& lightViewProj, FrameStats& stats);
    void DrawScenePass(GLuint target, const std::vector<InstanceBatch*>& batches, const Mat4& lightViewProj,
                       bool shadows, FrameStats& stats);
    // The sky gradient wherever the opaque batches left the background (RendererSky.cpp): inside the
    // scene pass, after them and before the transparent ones, with its depth test on.
    void DrawSky(FrameStats& stats);
    void DrawEffects(FrameStats& stats);
    void DrawCanvas(FrameStats& stats);
    GLuint FontAtlasTexture(Font& font);
    void SetFogUniforms(GlProgram& program);
    // The scene program for one combination of features, built the first time a frame needs it;
    // nullptr (with the reason) if it does not compile.
    GlProgram* SceneVariant(bool lit, bool textured, bool fog, int shadowMode, std::string* error = nullptr);
    void SetSceneFrameUniforms(GlProgram& program, const Mat4& lightViewProj, bool shadows);
};

}  // namespace engine
