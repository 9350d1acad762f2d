/*
 * Turns the scene's enabled components into one frame of renderer calls. Render first has Collect
 * refill the settings and the draw list, then submits meshes, lines and particles between
 * BeginFrame and EndFrame. Mesh and texture ids are cached twice: in maps shared by the whole
 * system, and in a resolved state on each MeshRenderer, so an unchanged renderer skips the map
 * lookups. Custom meshes are tracked by weak reference and freed once their data is gone.
 */
#include "engine/render/scene/RenderSystem.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshAsset.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/render/scene/RenderEnvironment.h"
#include "engine/render/scene/RenderSceneTypes.h"
#include "engine/render/scene/SkyGradient.h"

namespace engine {
namespace {

// Ids start at 1 and differ between systems, which lets ResolveMesh spot state cached by another
// one.
unsigned NextSystemId() {
    static unsigned next = 0;
    return ++next;
}

// The match is exact and case-sensitive: "Cube" is found, "cube" is not. On false, out is left
// unwritten.
bool PrimitiveNamed(const std::string& name, PrimitiveType& out) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
    for (const auto& [n, type] : names)
        if (name == n) {
            out = type;
            return true;
        }
    return false;
}

}  // namespace

bool IsPrimitiveMeshName(const std::string& name) {
    PrimitiveType unused;
    return PrimitiveNamed(name, unused);
}

RenderSystem::RenderSystem(Renderer* renderer) : _renderer(renderer), _id(NextSystemId()) {}
RenderSystem::~RenderSystem() = default;

// If a system is already installed it is returned as it is, and the renderer passed here is
// ignored.
RenderSystem& RenderSystem::Install(Engine& engine, Renderer* renderer) {
    RegisterRenderTypes();
    if (RenderSystem* existing = engine.GetSystem<RenderSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<RenderSystem>(renderer));
}

void RenderSystem::Animate(float dtSec, float unscaledDtSec) {
    for (ParticleSystemComponent* p : ParticleSystemComponent::All())
        if (p->IsActiveAndEnabled()) p->Tick(dtSec, unscaledDtSec);
}

void RenderSystem::Collect() {
    Camera* camera = Camera::Main();
    _settings.Camera = camera ? camera->Params() : CameraParams{};
    if (Light* light = Light::Main()) {
        _settings.Light = light->Params();
    } else {
        // Default light parameters alone would not mean "no light", so the flag is cleared
        // explicitly.
        _settings.Light = DirectionalLightParams{};
        _settings.Light.Enabled = false;
    }
    _settings.Fog = RenderEnvironment::Fog;
    _settings.Ambient = RenderEnvironment::Ambient;
    const SkyGradient* sky = SkyGradient::Main();
    _settings.Sky = sky ? sky->Params() : SkyParams{};

    // Each draw points into its MeshRenderer and material, so the list must not be used after
    // either is destroyed; collect again first.
    _draws.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->IsActiveAndEnabled()) continue;
        MeshId mesh = NO_MESH;
        // Without a renderer nothing can be resolved, so the draw is still recorded, with NO_MESH.
        // With one, a mesh that fails to resolve drops the draw.
        if (_renderer) {
            mesh = ResolveMesh(*r);
            if (mesh == NO_MESH) continue;
            // Must follow ResolveMesh, which may reset the state that holds TextureDone.
            ResolveTexture(*r);
        }
        Draw& d = _draws.emplace_back();
        d.Item.Mesh = mesh;
        d.Item.Model = r->transform().LocalToWorld();
        d.Item.Tint = Color(1.0f);
        d.Item.SortingOrder = r->SortingOrder;
        d.Item.CastShadows = r->CastShadows;
        d.Mat = &r->CurrentMaterial();
        d.Source = r;
    }
}

void RenderSystem::Render() {
    if (!_renderer) return;
    Collect();
    int width = _viewportWidth, height = _viewportHeight;
    // One bad dimension replaces both: a viewport of 1280 x 0 takes the engine's width and height,
    // not 1280 with the engine's height.
    if (width <= 0 || height <= 0) {
        width = Engine::Current().Input().ScreenWidth();
        height = Engine::Current().Input().ScreenHeight();
    }
    if (width <= 0 || height <= 0) return;  // nothing to draw into yet
    // Works on a copy, so ForWindow does not leak into what Settings() returns.
    FrameSettings settings = _settings;
    settings.ForWindow = true;  // the caller presents it
    _renderer->BeginFrame(width, height, settings);
    for (const Draw& d : _draws) _renderer->Submit(d.Item, *d.Mat);
    // A line needs two points to have a segment.
    for (LineRenderer* line : LineRenderer::All())
        if (line->IsActiveAndEnabled() && line->Positions.size() >= 2) _renderer->SubmitLine(line->BuildParams());
    for (ParticleSystemComponent* p : ParticleSystemComponent::All())
        if (p->IsActiveAndEnabled() && !p->System().Particles().empty()) _renderer->SubmitParticles(p->System());
    if (_overlay) _overlay(_renderer->Canvas());
    _stats = _renderer->EndFrame();
    // Runs after EndFrame, so no mesh is destroyed between its submission and the end of the
    // frame.
    ReleaseDeadUploads();
}

MeshId RenderSystem::ResolveMesh(MeshRenderer& r) {
    MeshRenderer::Resolved& st = r.ResolvedState();
    // Mesh ids belong to the renderer that created them, so state left by another system is
    // discarded whole, including its TextureDone flag.
    if (st.By != _id) {
        st = MeshRenderer::Resolved{};
        st.By = _id;
    }
    if (const auto& custom = r.CustomMesh()) {
        const MeshData* data = custom.get();
        if (st.CustomData == data && st.CustomVersion == r.CustomMeshVersion() && st.Mesh != NO_MESH) return st.Mesh;
        // Keyed by the data's address, so renderers sharing one mesh share one upload. A new entry
        // starts with NO_MESH and is therefore created below.
        CustomUpload& up = _customMeshes[data];
        if (up.Mesh == NO_MESH || up.Version != r.CustomMeshVersion()) {
            if (up.Mesh != NO_MESH) _renderer->DestroyMesh(up.Mesh);
            up.Mesh = _renderer->CreateMesh(*data);
            up.Version = r.CustomMeshVersion();
            // Held weakly, so the upload does not keep the mesh data alive; ReleaseDeadUploads
            // watches for its expiry.
            up.Data = custom;
            if (up.Mesh == NO_MESH)
                Log::Error("MeshRenderer on '" + r.gameObject().name() + "': its custom mesh is invalid");
        }
        st.CustomData = data;
        st.CustomVersion = up.Version;
        st.MeshName.clear();
        st.Mesh = up.Mesh;
        return st.Mesh;
    }
    // A failed name counts as resolved, so it is not looked up every frame; assigning a different
    // name to Mesh tries again. CustomData being set means the cached id came from a custom mesh
    // since removed, so the name must be resolved afresh.
    if (!st.CustomData && st.MeshName == r.Mesh && (st.Mesh != NO_MESH || st.Failed)) return st.Mesh;

    st.CustomData = nullptr;
    st.MeshName = r.Mesh;
    st.Mesh = NO_MESH;
    PrimitiveType type;
    // Primitive names win over a mesh resource of the same name.
    if (PrimitiveNamed(r.Mesh, type)) {
        st.Mesh = _renderer->Primitive(type);
    } else if (auto it = _meshes.find(r.Mesh); it != _meshes.end()) {
        st.Mesh = it->second;
    } else {
        std::string error;
        // An empty name skips loading and goes straight to the error below.
        auto data = r.Mesh.empty() ? nullptr : MeshAssets::Load(r.Mesh, &error);
        if (data) st.Mesh = _renderer->CreateMesh(*data);
        if (st.Mesh == NO_MESH)
            Log::Error("MeshRenderer on '" + r.gameObject().name() + "': mesh '" + r.Mesh +
                       "' is neither a primitive (Cube, Sphere, Capsule, Cylinder, Plane, Quad) nor a loadable mesh" +
                       (error.empty() ? std::string() : ": " + error));
        _meshes[r.Mesh] = st.Mesh;  // a failure is remembered too, so it is reported once
    }
    st.Failed = st.Mesh == NO_MESH;
    return st.Mesh;
}

void RenderSystem::ResolveTexture(MeshRenderer& r) {
    MeshRenderer::Resolved& st = r.ResolvedState();
    if (st.TextureDone) return;
    // Set before the outcome is known, so a missing or failed texture is not retried for this
    // state.
    st.TextureDone = true;
    const std::string& path = r.TexturePath();
    if (path.empty()) return;
    TextureId texture = NO_TEXTURE;
    if (auto it = _textures.find(path); it != _textures.end()) {
        texture = it->second;
    } else {
        std::string error;
        texture = _renderer->LoadTexture(Resources::Root() + "/" + path, &error);
        if (texture == NO_TEXTURE) Log::Error("material texture '" + path + "': " + error);
        // Failures are stored as NO_TEXTURE too, so a bad path shared by ten renderers is loaded
        // and logged once.
        _textures[path] = texture;
    }
    if (texture == NO_TEXTURE) return;
    // Only fill in a missing texture: code that set one on purpose keeps it.
    if (const auto& shared = r.SharedMaterial(); shared && shared->MainTexture() == NO_TEXTURE)
        shared->SetMainTexture(texture);
    // The instance is a material separate from the shared one, so filling the shared one does not
    // reach it.
    if (r.HasMaterialInstance() && r.MaterialInstance().MainTexture() == NO_TEXTURE)
        r.MaterialInstance().SetMainTexture(texture);
}

void RenderSystem::ReleaseDeadUploads() {
    if (_customMeshes.empty()) return;
    for (auto it = _customMeshes.begin(); it != _customMeshes.end();) {
        if (it->second.Data.expired()) {
            if (it->second.Mesh != NO_MESH) _renderer->DestroyMesh(it->second.Mesh);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = _customMeshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
