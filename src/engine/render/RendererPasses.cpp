// The GL passes of one frame: shadow map, scene batches, effects and the 2D canvas.
#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/RendererImpl.h"

namespace engine {

using namespace render_detail;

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
    FbWidth = ok ? w : 0;
    FbHeight = ok ? h : 0;
    return ok;
}

bool Renderer::Impl::EnsureShadowMap() {
    if (ShadowFbo) return true;
    glGenTextures(1, &ShadowTex);
    glBindTexture(GL_TEXTURE_2D, ShadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    // Linear filtering on a compare texture gives 2x2 percentage-closer filtering for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, ShadowTex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        glDeleteFramebuffers(1, &ShadowFbo);
        glDeleteTextures(1, &ShadowTex);
        ShadowFbo = ShadowTex = 0;
    }
    return ok;
}

Mat4 Renderer::Impl::LightViewProjection() const {
    const CameraParams& cam = Settings.Camera;
    const DirectionalLightParams& light = Settings.Light;
    float radius = std::max(1.0f, light.ShadowDistance * 0.6f);
    // Cover a sphere half way down the shadow distance in front of the camera.
    Vec3 centre = cam.Position + cam.Rotation * Vec3(0, 0, 1) * (light.ShadowDistance * 0.5f);
    Vec3 dir = light.Rotation * Vec3(0, 0, 1);
    Vec3 eye = centre - dir * (radius * 2.0f);
    Mat4 view = CameraMath::View(eye, light.Rotation);
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f);
    return proj * view;
}

void Renderer::Impl::BindInstances(size_t firstInstance, bool full) {
    glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
    // GL 3.3 has no base-instance draws, so the instance attributes are re-pointed at each batch's run.
    const size_t base = firstInstance * sizeof(InstanceData);
    GLuint count = full ? 7 : 4;
    for (GLuint a = 0; a < count; ++a) {
        size_t offset = a < 4 ? offsetof(InstanceData, Model) + a * sizeof(Vec4)
                        : a == 4 ? offsetof(InstanceData, BaseColor)
                        : a == 5 ? offsetof(InstanceData, Emission)
                                 : offsetof(InstanceData, UvScaleOffset);
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)(base + offset));
    }
}

void Renderer::Impl::DrawShadowPass(const std::vector<InstanceBatch*>& batches, const Mat4& lightViewProj,
                                    FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, ShadowFbo);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // planes and quads cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    Shadow.Use();
    Shadow.Set("uLightViewProj", lightViewProj);
    for (size_t i = 0; i < batches.size(); ++i) {
        const InstanceBatch& b = *batches[i];
        if (!b.Key.CastShadows || b.Key.Kind == ShaderKind::Transparent) continue;
        auto mesh = Meshes.find(b.Key.Mesh);
        if (mesh == Meshes.end()) continue;
        glBindVertexArray(mesh->second.Vao);
        BindInstances(BatchOffsets[i], false);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->second.IndexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.Instances.size()));
        ++stats.ShadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::SetFogUniforms(GlProgram& program) {
    const FogParams& fog = Settings.Fog;
    program.Set("uFog", fog.Enabled ? 1 : 0);
    program.Set("uFogColor", Vec3(fog.FogColor));
    program.Set("uFogRange", Vec2(fog.StartDistance, fog.EndDistance));
}

void Renderer::Impl::DrawScenePass(const std::vector<InstanceBatch*>& batches, const Mat4& lightViewProj,
                                   bool shadows, FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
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

    const CameraParams& cam = Settings.Camera;
    const DirectionalLightParams& light = Settings.Light;
    float aspect = float(FbWidth) / float(FbHeight);
    Scene.Use();
    Scene.Set("uViewProj", CameraMath::ViewProjection(cam, aspect));
    Scene.Set("uView", CameraMath::View(cam.Position, cam.Rotation));
    Scene.Set("uLightViewProj", lightViewProj);
    Scene.Set("uLightDir", glm::normalize(light.Rotation * Vec3(0, 0, 1)));
    Scene.Set("uLightColor", light.Enabled ? Vec3(light.LightColor) * light.Intensity : Vec3(0));
    Scene.Set("uAmbient", Vec3(Settings.Ambient));
    Scene.Set("uShadowMode", shadows ? (light.Shadows == ShadowType::Soft ? 2 : 1) : 0);
    Scene.Set("uShadowStrength", math::Clamp01(light.ShadowStrength));
    Scene.Set("uShadowTexel", Vec2(1.0f / SHADOW_MAP_SIZE));
    Scene.Set("uTex", 0);
    Scene.Set("uShadowMap", 1);
    SetFogUniforms(Scene);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? ShadowTex : 0);
    glActiveTexture(GL_TEXTURE0);

    bool blending = false;
    for (size_t i = 0; i < batches.size(); ++i) {
        const InstanceBatch& b = *batches[i];
        auto mesh = Meshes.find(b.Key.Mesh);
        if (mesh == Meshes.end()) continue;
        bool transparent = b.Key.Kind == ShaderKind::Transparent;
        if (transparent && !blending) {
            glEnable(GL_BLEND);
            SetBlend(false);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        Scene.Set("uLit", b.Key.Kind == ShaderKind::Unlit ? 0 : 1);
        auto tex = Textures.find(b.Key.Texture);
        bool textured = tex != Textures.end();
        Scene.Set("uUseTexture", textured ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textured ? tex->second : 0);
        glBindVertexArray(mesh->second.Vao);
        BindInstances(BatchOffsets[i], true);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->second.IndexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.Instances.size()));
        ++stats.DrawCalls;
        ++stats.Batches;
        stats.Instances += int(b.Instances.size());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::DrawEffects(FrameStats& stats) {
    if (EffectDraws.empty()) return;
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
    CanvasProgram.Use();
    CanvasProgram.Set("uCanvasSize", Vec2(float(FbWidth), float(FbHeight)));
    CanvasProgram.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const CanvasBatch& b : Canvas.Batches()) {
        if (b.Count == 0) continue;
        if (b.Clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(b.Clip.x), GLint(float(FbHeight) - (b.Clip.y + b.Clip.w)), GLsizei(b.Clip.z),
                      GLsizei(b.Clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (b.TextFont) {
            glBindTexture(GL_TEXTURE_2D, FontAtlasTexture(*b.TextFont));
            CanvasProgram.Set("uMode", 2);
            CanvasProgram.Set("uAtlasSize", float(b.TextFont->AtlasSize()));
        } else {
            auto tex = Textures.find(b.Texture);
            bool textured = tex != Textures.end();
            glBindTexture(GL_TEXTURE_2D, textured ? tex->second : 0);
            CanvasProgram.Set("uMode", textured ? 1 : 0);
        }
        glDrawArrays(GL_TRIANGLES, GLint(b.First), GLsizei(b.Count));
        ++stats.DrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
