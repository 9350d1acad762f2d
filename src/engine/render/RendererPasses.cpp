// The GL passes of one frame: shadow map, scene batches, effects and the 2D canvas.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/RendererImpl.h"

namespace engine {

using namespace render_detail;

namespace {
// Depth texels as the dialect takes them: ES 3.0 accepts a 24-bit depth texture only from unsigned ints.
constexpr GLenum DEPTH_TEXEL = GL_IS_ES ? GL_UNSIGNED_INT : GL_FLOAT;
}  // namespace

// Sizes the GL targets and draws one frame into them. StageInstances sorts the instances into
// contiguous runs, and the shadow and scene passes look those runs up by batch index, so all three
// need the same batches in the same order. Run positions count instances in Staging, so
// InstanceVbo must hold the same sequence before either pass draws. Both target sizes must be set
// before staging, which divides by the frame height and snaps the shadow box to the map's texels.
// Effects and canvas bind no framebuffer of their own: they draw over whatever the scene pass left
// bound, and effects also test against its depth.
bool Renderer::Impl::EnsureFramebuffer(int w, int h) {
    if (Fbo && FbWidth == w && FbHeight == h) return true;
    if (!Fbo) {
        glGenFramebuffers(1, &Fbo);
        glGenRenderbuffers(1, &ColorRb);
        glGenRenderbuffers(1, &DepthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, ColorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, DepthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ColorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthRb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The size is recorded only for a complete framebuffer. After a failure it is 0 by 0, so the
    // next request for a real size misses the early return and allocates again.
    FbWidth = ok ? w : 0;
    FbHeight = ok ? h : 0;
    return ok;
}

bool Renderer::Impl::EnsureShadowMap(int size) {
    if (ShadowFbo && ShadowSize == size) return true;
    if (ShadowFbo) {
        // A preset with another resolution: the same texture takes the new size, the attachment stays.
        glBindTexture(GL_TEXTURE_2D, ShadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, DEPTH_TEXEL, nullptr);
        ShadowSize = size;
        return true;
    }
    glGenTextures(1, &ShadowTex);
    glBindTexture(GL_TEXTURE_2D, ShadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, DEPTH_TEXEL, nullptr);
    // Linear filtering on a compare texture gives 2x2 percentage-closer filtering for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#if GL_IS_ES
    // ES 3.0 has no border colour; the scene shader treats every point outside the map as lit already,
    // so the edge texels are only ever read from inside.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, ShadowTex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        glDeleteFramebuffers(1, &ShadowFbo);
        glDeleteTextures(1, &ShadowTex);
        ShadowFbo = ShadowTex = 0;
    }
    ShadowSize = ok ? size : 0;
    return ok;
}

void Renderer::Impl::StageInstances(const std::vector<InstanceBatch*>& batches, bool shadows, FrameStats& stats) {
    const CameraParams& cam = Settings.Camera;
    const float aspect = float(FbWidth) / float(FbHeight);
    const ViewVolume view = ViewVolume::FromMatrix(CameraMath::ViewProjection(cam, aspect));
    if (shadows) ShadowBox.Fit(cam, aspect, Settings.Light.Rotation, Settings.Light.ShadowDistance);
    // A bounding radius r at depth z covers r * pixelsPerUnit / z pixels of the frame's height.
    const Vec3 forward = cam.Rotation * Vec3(0, 0, 1);
    const float pixelsPerUnit =
        float(FbHeight) / (2.0f * std::tan(glm::radians(std::max(cam.FieldOfViewDeg, 1.0f)) * 0.5f));
    // First what the camera sees (which also bounds the shadow box), then what casts into that box.
    Spheres.clear();
    Visibility.clear();
    for (const InstanceBatch* b : batches) {
        auto mesh = Meshes.find(b->Key.Mesh);
        const Vec3 centre = mesh == Meshes.end() ? Vec3(0) : mesh->second.BoundsCentre;
        const float radius = mesh == Meshes.end() ? 0.0f : mesh->second.BoundsRadius;
        const Vec3 half = mesh == Meshes.end() ? Vec3(0) : mesh->second.BoundsHalf;
        const bool receives = shadows && b->Key.Kind != ShaderKind::Unlit;
        const bool hasLod = mesh != Meshes.end() && mesh->second.LodVao != 0;
        for (const InstanceData& d : b->Instances) {
            const Mat4& m = d.Model;
            Vec4 sphere(Vec3(m * Vec4(centre, 1.0f)), 0.0f);
            sphere.w = radius * std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                                                    glm::dot(Vec3(m[2]), Vec3(m[2]))}));
            const bool seen = view.Intersects(Vec3(sphere), sphere.w);
            if (seen && receives)
                ShadowBox.AddReceiver(
                    Vec3(sphere), sphere.w,
                    std::abs(m[0][1]) * half.x + std::abs(m[1][1]) * half.y + std::abs(m[2][1]) * half.z);
            // The nearest point of the sphere sets its size on screen (conservative towards the edges).
            const float depth = glm::dot(Vec3(sphere) - cam.Position, forward) - sphere.w;
            const bool small = hasLod && seen && depth > 0 && sphere.w * pixelsPerUnit < LOD_MAX_RADIUS_PX * depth;
            Spheres.push_back(sphere);
            Visibility.push_back(uint8_t((seen ? 1 : 0) | (small ? 4 : 0)));
        }
    }
    if (shadows) ShadowBox.Finish(ShadowSize);

    Staging.clear();
    Runs.clear();
    size_t at = 0;  // this batch's first instance in Spheres and Visibility
    for (const InstanceBatch* b : batches) {
        BatchRun& run = Runs.emplace_back();
        run.ShadowFirst = run.MainFirst = Staging.size();
        const size_t n = b->Instances.size();
        if (shadows && b->Key.CastShadows && b->Key.Kind != ShaderKind::Transparent)
            for (size_t i = 0; i < n; ++i)
                if (ShadowBox.CastsInto(Vec3(Spheres[at + i]), Spheres[at + i].w)) {
                    Visibility[at + i] |= 2;
                    if (!DepthClamp) ShadowBox.ReachCaster(Vec3(Spheres[at + i]), Spheres[at + i].w);
                }
        if (!Meshes.count(b->Key.Mesh)) {
            // Nothing to draw it with: counted as left out.
        } else if (b->Key.Kind == ShaderKind::Transparent) {
            // Blending needs the far-to-near order kept: only the leading run of small (far) instances
            // takes the light copy.
            run.LodFirst = Staging.size();
            bool leading = true;
            for (size_t i = 0; i < n; ++i) {
                if (!(Visibility[at + i] & 1)) continue;
                leading = leading && (Visibility[at + i] & 4);
                if (leading) ++run.LodCount;
                Staging.push_back(b->Instances[i]);
            }
        } else {
            // Shadow-only instances, then those both seen and casting, then those only seen: each pass
            // draws one contiguous run. The small ones among the seen gather in the middle of the main run
            // (last of the casting, first of the rest), so the light copy draws them in one call too.
            auto stage = [&](uint8_t want, bool small) {
                for (size_t i = 0; i < n; ++i)
                    if ((Visibility[at + i] & 3) == want && bool(Visibility[at + i] & 4) == small)
                        Staging.push_back(b->Instances[i]);
            };
            stage(2, false);
            run.MainFirst = Staging.size();
            stage(3, false);
            run.LodFirst = Staging.size();
            stage(3, true);
            run.ShadowCount = Staging.size() - run.ShadowFirst;
            stage(1, true);
            run.LodCount = Staging.size() - run.LodFirst;
            stage(1, false);
        }
        run.MainCount = Staging.size() - run.MainFirst;
        stats.CulledInstances += int(n - run.MainCount);
        stats.LodInstances += int(run.LodCount);
        at += n;
    }
}

// The caller must bind the vertex array first, because attribute pointers are stored in it. The
// shadow pass passes full as false and gets only the four model matrix columns.
void Renderer::Impl::BindInstances(size_t firstInstance, bool full) {
    glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
    // GL 3.3 has no base-instance draws, so the instance attributes are re-pointed at each batch's run.
    const size_t base = firstInstance * sizeof(InstanceData);
    GLuint count = full ? 7 : 4;
    for (GLuint a = 0; a < count; ++a) {
        // A matrix attribute takes one location per column: a = 2 is the third column, at location
        // 5 and 32 bytes into Model. Colour, emission and UV transform follow at locations 7 to 9.
        size_t offset = a < 4    ? offsetof(InstanceData, Model) + a * sizeof(Vec4)
                        : a == 4 ? offsetof(InstanceData, BaseColor)
                        : a == 5 ? offsetof(InstanceData, Emission)
                                 : offsetof(InstanceData, UvScaleOffset);
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)(base + offset));
    }
}

void Renderer::Impl::DrawShadowPass(const std::vector<InstanceBatch*>& batches, const Mat4& lightViewProj,
                                    FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, ShadowFbo);
    glViewport(0, 0, ShadowSize, ShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Planes, quads and loaded meshes cast from both sides; closed primitives only through the faces
    // turned to the light, which halves the triangles a software rasterizer sets up and fills (cells
    // are cubes). The light's view keeps the camera's winding (see CameraMath.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    bool culling = false;
    glDisable(GL_CULL_FACE);
    // Casters between the sun and the fitted box are flattened onto its near plane, still in front of
    // every receiver (see ShadowFrustum).
    if (DepthClamp) glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    Shadow.Use();
    Shadow.Set("uLightViewProj", lightViewProj);
    for (size_t i = 0; i < batches.size(); ++i) {
        const InstanceBatch& b = *batches[i];
        if (!b.Key.CastShadows || b.Key.Kind == ShaderKind::Transparent || Runs[i].ShadowCount == 0) continue;
        auto mesh = Meshes.find(b.Key.Mesh);
        if (mesh == Meshes.end()) continue;
        const GpuMesh& m = mesh->second;
        if (m.Closed != culling) {
            culling = m.Closed;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(m.ShadowVao ? m.ShadowVao : m.Vao);
        BindInstances(Runs[i].ShadowFirst, false);
        glDrawElementsInstanced(GL_TRIANGLES, m.ShadowVao ? m.ShadowIndexCount : m.IndexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(Runs[i].ShadowCount));
        ++stats.ShadowDrawCalls;
        stats.ShadowInstances += int(Runs[i].ShadowCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (DepthClamp) glDisable(GL_DEPTH_CLAMP);
    glDisable(GL_CULL_FACE);
}

// Here fog is a run-time switch, used by the effect program; scene programs have it compiled in
// through SceneVariant.
void Renderer::Impl::SetFogUniforms(GlProgram& program) {
    const FogParams& fog = Settings.Fog;
    program.Set("uFog", fog.Enabled ? 1 : 0);
    program.Set("uFogColor", Vec3(fog.FogColor));
    program.Set("uFogRange", Vec2(fog.StartDistance, fog.EndDistance));
}

// Builds a scene program on first request and keeps it. A failed build keeps its slot too, so
// later requests return null at once instead of compiling and logging again on each frame.
GlProgram* Renderer::Impl::SceneVariant(bool lit, bool textured, bool fog, int shadowMode, std::string* error) {
    // Unlit surfaces take no shadows, so their shadow modes share one program.
    if (!lit) shadowMode = 0;
    // Packs the options into a distinct index, lit in the lowest bit. Shadow mode 1 with fog, no
    // texture and lit gives ((1*2+1)*2+0)*2+1 = 13; the largest, with mode 2 and everything on, is
    // 23. Modes above 2 would run past that.
    const int index = ((shadowMode * 2 + (fog ? 1 : 0)) * 2 + (textured ? 1 : 0)) * 2 + (lit ? 1 : 0);
    std::unique_ptr<GlProgram>& slot = SceneVariants[index];
    if (slot) return slot->Built() ? slot.get() : nullptr;
    slot = std::make_unique<GlProgram>();
    const std::string defines = std::string("#define LIT ") + (lit ? "1" : "0") + "\n#define TEXTURED " +
                                (textured ? "1" : "0") + "\n#define FOG " + (fog ? "1" : "0") +
                                "\n#define SHADOW_MODE " + std::to_string(shadowMode) + "\n";
    std::string why;
    if (!slot->Build(GlSources::SCENE_VS, GlSources::SCENE_FS, &why, defines)) {
        if (error) *error = why;
        Log::Error("Renderer: scene shader (" + defines + ") does not build: " + why);
        return nullptr;
    }
    return slot.get();
}

// Uniform values belong to a program, so each one needs this after it is put in use. The texture
// units 0 and 1 given here must match those DrawScenePass binds.
void Renderer::Impl::SetSceneFrameUniforms(GlProgram& program, const Mat4& lightViewProj, bool shadows) {
    const CameraParams& cam = Settings.Camera;
    const DirectionalLightParams& light = Settings.Light;
    program.Set("uViewProj", CameraMath::ViewProjection(cam, float(FbWidth) / float(FbHeight)));
    program.Set("uView", CameraMath::View(cam.Position, cam.Rotation));
    program.Set("uLightViewProj", lightViewProj);
    program.Set("uLightDir", glm::normalize(light.Rotation * Vec3(0, 0, 1)));
    // A disabled light becomes black, so no separate program variant is needed for it.
    program.Set("uLightColor", light.Enabled ? Vec3(light.LightColor) * light.Intensity : Vec3(0));
    program.Set("uAmbient", Vec3(Settings.Ambient));
    program.Set("uTex", 0);
    program.Set("uFogColor", Vec3(Settings.Fog.FogColor));
    program.Set("uFogRange", Vec2(Settings.Fog.StartDistance, Settings.Fog.EndDistance));
    if (!shadows) return;
    program.Set("uShadowStrength", math::Clamp01(light.ShadowStrength));
    program.Set("uShadowTexel", Vec2(1.0f / float(std::max(ShadowSize, 1))));
    // The comparison bias in depth-buffer units: a fixed world distance over the box's depth, so a
    // shallow box does not bring back acne nor a deep one detach shadows from their casters.
    float range = std::max(ShadowBox.DepthRange(), 1.0f);
    // With a box 50 units deep the two values become 0.00154 and 0.0048.
    program.Set("uShadowBias", Vec2(0.077f, 0.24f) / range);
    program.Set("uShadowMap", 1);
}

void Renderer::Impl::DrawScenePass(GLuint target, const std::vector<InstanceBatch*>& batches, const Mat4& lightViewProj,
                                   bool shadows, FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, FbWidth, FbHeight);
    const Color& bg = Settings.Camera.Background;
    glClearColor(bg.x, bg.y, bg.z, Settings.KeepBackgroundAlpha ? bg.w : 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see CameraMath.h: clockwise world faces stay clockwise on screen
    glDisable(GL_BLEND);

    const int shadowMode = shadows ? (Settings.Light.Shadows == ShadowType::Soft ? 2 : 1) : 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? ShadowTex : 0);
    glActiveTexture(GL_TEXTURE0);

    GlProgram* current = nullptr;
    bool blending = false;
    for (size_t i = 0; i < batches.size(); ++i) {
        const InstanceBatch& b = *batches[i];
        if (Runs[i].MainCount == 0) continue;
        auto mesh = Meshes.find(b.Key.Mesh);
        if (mesh == Meshes.end()) continue;
        auto tex = Textures.find(b.Key.Texture);
        const bool textured = tex != Textures.end();
        GlProgram* program = SceneVariant(b.Key.Kind != ShaderKind::Unlit, textured, Settings.Fog.Enabled, shadowMode);
        if (!program) continue;
        if (program != current) {
            program->Use();
            SetSceneFrameUniforms(*program, lightViewProj, shadows);
            current = program;
        }
        bool transparent = b.Key.Kind == ShaderKind::Transparent;
        if (transparent && !blending) {
            // The sky goes behind the opaque scene and under the transparent one.
            if (Settings.Sky.Enabled) {
                DrawSky(stats);
                program->Use();
            }
            glEnable(GL_BLEND);
            SetBlend(false);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        glBindTexture(GL_TEXTURE_2D, textured ? tex->second : 0);
        // In staging order: the full mesh before the light run, the light run, the full mesh after it.
        const GpuMesh& m = mesh->second;
        const BatchRun& run = Runs[i];
        const size_t lodEnd = run.LodFirst + run.LodCount, mainEnd = run.MainFirst + run.MainCount;
        auto draw = [&](GLuint vao, GLsizei indexCount, size_t first, size_t end) {
            if (end <= first) return;
            glBindVertexArray(vao);
            BindInstances(first, true);
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - first));
            ++stats.DrawCalls;
        };
        if (run.LodCount == 0) {
            draw(m.Vao, m.IndexCount, run.MainFirst, mainEnd);
        } else {
            draw(m.Vao, m.IndexCount, run.MainFirst, run.LodFirst);
            draw(m.LodVao, m.LodIndexCount, run.LodFirst, lodEnd);
            draw(m.Vao, m.IndexCount, lodEnd, mainEnd);
        }
        ++stats.Batches;
        stats.Instances += int(Runs[i].MainCount);
    }
    if (!blending && Settings.Sky.Enabled) DrawSky(stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Vertices are uploaded in one piece and each draw picks its part by First and Count, so sorting
// reorders the draws without moving vertices.
void Renderer::Impl::DrawEffects(FrameStats& stats) {
    if (EffectDraws.empty()) return;
    // Lower sorting orders are drawn first, and within one order the farther effect. Orders and
    // squared distances (0, 4), (0, 9), (1, 100) are drawn as 9, 4, 100. Exact ties keep their
    // submission order, so they do not swap between frames.
    std::stable_sort(EffectDraws.begin(), EffectDraws.end(), [](const EffectDraw& a, const EffectDraw& b) {
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
        return a.DistanceSq > b.DistanceSq;
    });
    glBindVertexArray(EffectVao);
    glBindBuffer(GL_ARRAY_BUFFER, EffectVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(EffectVertices.size() * sizeof(EffectVertex)), EffectVertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);  // effects are seen through each other but still hide behind walls
    glDisable(GL_CULL_FACE);
    const CameraParams& cam = Settings.Camera;
    Effect.Use();
    Effect.Set("uViewProj", CameraMath::ViewProjection(cam, float(FbWidth) / float(FbHeight)));
    Effect.Set("uView", CameraMath::View(cam.Position, cam.Rotation));
    Effect.Set("uTex", 0);
    SetFogUniforms(Effect);
    glActiveTexture(GL_TEXTURE0);
    for (const EffectDraw& d : EffectDraws) {
        bool additive = d.Blend == ParticleBlend::Additive;
        SetBlend(additive);
        Effect.Set("uAdditive", additive ? 1 : 0);
        auto tex = Textures.find(d.Texture);
        // Shape 2 samples a texture and falls back to shape 1 when that texture is not found,
        // which also keeps the tex->second below from reading the end iterator.
        int shape = d.Shape == 2 && tex == Textures.end() ? 1 : d.Shape;
        Effect.Set("uShape", shape);
        glBindTexture(GL_TEXTURE_2D, shape == 2 ? tex->second : 0);
        glDrawArrays(GL_TRIANGLES, GLint(d.First), GLsizei(d.Count));
        ++stats.DrawCalls;
    }
    stats.EffectVertices = int(EffectVertices.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Keeps one texture per font serial and uploads the pixels again only when the atlas version has
// changed. The texture is left bound on the active unit, which DrawCanvas relies on.
GLuint Renderer::Impl::FontAtlasTexture(Font& font) {
    FontTexture& ft = FontTextures[font.Serial()];
    if (!ft.Tex) {
        glGenTextures(1, &ft.Tex);
        glBindTexture(GL_TEXTURE_2D, ft.Tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, ft.Tex);
    if (ft.Version != font.AtlasVersion()) {
        // Rows are tightly packed at one byte per texel. Under GL's default alignment of 4, a
        // width such as 510 would be read as rows of 512 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasSize(), font.AtlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.AtlasPixels().data());
        ft.Version = font.AtlasVersion();
    }
    return ft.Tex;
}

void Renderer::Impl::DrawCanvas(FrameStats& stats) {
    const std::vector<CanvasVertex>& verts = Canvas.Vertices();
    if (verts.empty()) return;
    glBindVertexArray(CanvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, CanvasVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(CanvasVertex)), verts.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    SetBlend(false);
    for (GlProgram& program : CanvasPrograms) {
        program.Use();
        // The canvas's coordinates are the frame's logical pixels, whatever the framebuffer's size.
        program.Set("uCanvasSize", Vec2(float(Width), float(Height)));
        program.Set("uTex", 0);
    }
    int mode = -1;
    auto useMode = [&](int m) {
        if (m != mode) CanvasPrograms[m].Use();
        mode = m;
    };
    glActiveTexture(GL_TEXTURE0);
    for (const CanvasBatch& b : Canvas.Batches()) {
        if (b.Count == 0) continue;
        if (b.Clipped) {
            glEnable(GL_SCISSOR_TEST);
            const float sx = float(FbWidth) / float(Width), sy = float(FbHeight) / float(Height);
            glScissor(GLint(b.Clip.x * sx), GLint(float(FbHeight) - (b.Clip.y + b.Clip.w) * sy), GLsizei(b.Clip.z * sx),
                      GLsizei(b.Clip.w * sy));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (b.TextFont) {
            glBindTexture(GL_TEXTURE_2D, FontAtlasTexture(*b.TextFont));
            useMode(2);
            CanvasPrograms[2].Set("uAtlasSize", float(b.TextFont->AtlasSize()));
        } else {
            auto tex = Textures.find(b.Texture);
            bool textured = tex != Textures.end();
            glBindTexture(GL_TEXTURE_2D, textured ? tex->second : 0);
            useMode(textured ? 1 : 0);
        }
        glDrawArrays(GL_TRIANGLES, GLint(b.First), GLsizei(b.Count));
        ++stats.DrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
