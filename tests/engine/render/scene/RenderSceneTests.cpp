// Render components without GL: what the render system collects from a scene, per-renderer material
// instances, material assets and their errors, the camera's window projection and particle playback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MaterialAsset.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/render/scene/RenderEnvironment.h"
#include "engine/render/scene/RenderSceneTypes.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/vcam/scene/CameraBrainComponent.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One frame at 60 frames per second, so the particle test below can count time in frames: 2 are
// about 0.033 s and 60 are one second.
constexpr float DT = 1.0f / 60.0f;

// A throwaway resource root holding the given files; the test content root comes back afterwards.
class TempContent {
public:
    // The process id in the directory name keeps test processes running at the same time out of
    // each other's files. The resource root is one global setting, so keep a single TempContent
    // alive at a time.
    explicit TempContent(const std::string& name)
        : _dir(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        // Clears leftovers of an earlier run that ended without its destructor, so a test sees
        // only the files it wrote itself.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Resources::SetRoot(_dir.string());
    }
    // The root moves back before the directory goes, so it never names a deleted one. This also
    // runs when a failed ASSERT leaves the test early.
    ~TempContent() {
        Resources::SetRoot(DM_TEST_CONTENT_DIR);
        fs::remove_all(_dir);
    }
    // Parent directories are made on demand, so callers can pass paths such as
    // "materials/red.json". The temporary stream closes at the end of its statement, which flushes
    // the text before anything loads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative) << text;
    }

private:
    fs::path _dir;
};

// Each test gets its own engine and a render system without a renderer. The usual course is to
// build objects, call Collect, then read Draws() and Settings(); changes made to the scene after a
// Collect are checked only after another one.
class RenderScene : public ::testing::Test {
protected:
    // Types are registered before any template is parsed, since templates name components by type
    // string. The environment is static, so it is put back to its defaults here as well as in
    // TearDown.
    void SetUp() override {
        RegisterRenderTypes();
        RenderEnvironment::Reset();
        engine.Input().SetScreenSize(540, 960);
        // The null renderer is what keeps these tests off GL: Collect still gathers draws and
        // frame settings.
        system = &RenderSystem::Install(engine, nullptr);
    }
    // Fog and ambient set by one test would otherwise carry over into whatever runs next in the
    // same process.
    void TearDown() override { RenderEnvironment::Reset(); }

    // Leaves the mesh and the other fields at their defaults. A null parent makes a root object.
    // The returned pointer is not owned by the caller and dies with its object.
    MeshRenderer* AddRenderer(const std::string& name, std::shared_ptr<Material> shared, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(shared));
        return r;
    }
    // Finds a draw by the renderer it came from; null means the last Collect left that renderer
    // out. The result points into the system's own list, so look it up again after each Collect.
    const RenderSystem::Draw* DrawOf(const MeshRenderer* r) const {
        for (const auto& d : system->Draws())
            if (d.Source == r) return &d;
        return nullptr;
    }

    Engine engine;
    // Not owned: the address of what Install returned for the engine above.
    RenderSystem* system = nullptr;
};

TEST_F(RenderScene, CollectsActiveEnabledRenderersWithWorldMatrices) {
    auto shared = std::make_shared<Material>();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    MeshRenderer* child = AddRenderer("Child", shared, &parent->transform());
    child->transform().SetLocalPosition({0, 2, 0});
    MeshRenderer* hiddenObject = AddRenderer("Inactive", shared);
    hiddenObject->gameObject().SetActive(false);
    MeshRenderer* disabled = AddRenderer("Disabled", shared);
    disabled->SetEnabled(false);
    // Active and enabled itself, but its parent is inactive, which must be enough to keep it out.
    MeshRenderer* underInactiveParent = AddRenderer("UnderInactive", shared, &hiddenObject->transform());
    child->SortingOrder = 3;
    child->CastShadows = false;

    system->Collect();
    // Four renderers exist, and only the child is enabled with an active chain of parents.
    ASSERT_EQ(system->Draws().size(), 1u);
    const auto* d = DrawOf(child);
    ASSERT_NE(d, nullptr);
    // Column 3 of the model matrix is the translation: the parent's (10, 0, 0) plus the child's
    // local (0, 2, 0).
    EXPECT_EQ(Vec3(d->Item.Model[3]), Vec3(10, 2, 0));
    EXPECT_EQ(d->Item.SortingOrder, 3);
    EXPECT_FALSE(d->Item.CastShadows);
    // Without an instance the draw refers to the shared material itself, not to an equal copy.
    EXPECT_EQ(d->Mat, shared.get());
    EXPECT_EQ(DrawOf(underInactiveParent), nullptr);

    // Switching back on brings them back; destroying one drops it.
    hiddenObject->gameObject().SetActive(true);
    // Together with reactivating the object above, this makes four draws: that activation alone
    // restores two, the object's own renderer and the one parented under it.
    disabled->SetEnabled(true);
    system->Collect();
    EXPECT_EQ(system->Draws().size(), 4u);
    // The pointer named disabled dangles from here on, so it must not be passed to DrawOf.
    engine.DestroyImmediate(disabled->gameObject());
    system->Collect();
    EXPECT_EQ(system->Draws().size(), 3u);
}

// Writing a property through a renderer gives it a private material; writing to the shared
// material directly does not. The test follows both routes and checks which renderers see each
// change.
TEST_F(RenderScene, MaterialInstancesArePerRendererAndLeaveTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit, "cells");
    shared->SetColor(Material::BASE_COLOR, math::Rgba(0.5f, 0.5f, 0.5f));
    MeshRenderer* a = AddRenderer("A", shared);
    MeshRenderer* b = AddRenderer("B", shared);

    // The first write through the renderer creates its instance, and the texture offset below goes
    // into the same one. The shared material keeps its grey and its zero offset.
    a->SetColor(Material::BASE_COLOR, math::Rgba(1, 0, 0));
    a->SetMainTextureOffset({0.25f, 0});
    EXPECT_TRUE(a->HasMaterialInstance());
    EXPECT_FALSE(b->HasMaterialInstance());
    EXPECT_EQ(a->GetColor(Material::BASE_COLOR), math::Rgba(1, 0, 0));
    EXPECT_EQ(b->GetColor(Material::BASE_COLOR), math::Rgba(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(shared->BaseColor(), math::Rgba(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(shared->MainTextureOffset(), Vec2(0, 0));

    // Editing the shared material reaches every renderer without an instance, and only those.
    shared->SetColor(Material::BASE_COLOR, math::Rgba(0, 0, 1));
    system->Collect();
    // The instance keeps its own red although the shared material has since turned blue.
    EXPECT_EQ(DrawOf(a)->Mat->BaseColor(), math::Rgba(1, 0, 0));
    EXPECT_EQ(DrawOf(a)->Mat->MainTextureOffset(), Vec2(0.25f, 0));
    EXPECT_EQ(DrawOf(b)->Mat->BaseColor(), math::Rgba(0, 0, 1));
    EXPECT_EQ(DrawOf(b)->Mat, shared.get());

    // Assigning a shared material drops the instance, as a material swap should.
    auto dead = std::make_shared<Material>(ShaderKind::Transparent);
    a->SetSharedMaterial(dead);
    EXPECT_FALSE(a->HasMaterialInstance());
    // Compares addresses, so an equal copy of the new material would fail.
    EXPECT_EQ(&a->CurrentMaterial(), dead.get());
}

TEST_F(RenderScene, TemplateFieldsBuildRenderersThatShareMaterialsByPath) {
    TempContent content("dm_renderscene_tpl");
    content.Write("materials/red.json",
                  R"({"kind": "Unlit", "colors": {"_BaseColor": "#FF0000"}, "texture": "tex/a.png"})");
    // A and B name the same material file, while C carries its material inline and uses the key
    // _Color with an array instead of _BaseColor with a hex string. B leaves out Mesh so that the
    // default is tested too.
    content.Write("templates/pair.json", R"({
      "children": [
        { "name": "A", "components": [ { "type": "MeshRenderer", "Mesh": "Sphere", "Material": "materials/red",
                                         "SortingOrder": 2, "CastShadows": false } ] },
        { "name": "B", "components": [ { "type": "MeshRenderer", "Material": "materials/red" } ] },
        { "name": "C", "components": [ { "type": "MeshRenderer",
            "Material": { "kind": "Transparent", "colors": { "_Color": [0, 1, 0, 0.5] } } } ] },
        { "name": "Sun", "rotation": [50, 0, 0],
          "components": [ { "type": "Light", "Color": "#FFEEDD", "Intensity": 1.5, "Shadows": "Soft" } ] },
        { "name": "Cam", "components": [ { "type": "Camera", "FieldOfView": 40, "BackgroundColor": "#102030" } ] }
      ] })");
    std::vector<std::string> errors;
    auto tpl = Resources::Load("templates/pair", &errors);
    ASSERT_TRUE(tpl) << (errors.empty() ? "" : errors[0]);
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    auto* a = root->transform().Find("A")->gameObject().GetComponent<MeshRenderer>();
    auto* b = root->transform().Find("B")->gameObject().GetComponent<MeshRenderer>();
    auto* c = root->transform().Find("C")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(a->Mesh, "Sphere");
    EXPECT_EQ(b->Mesh, "Cube");
    EXPECT_EQ(a->SortingOrder, 2);
    EXPECT_FALSE(a->CastShadows);
    ASSERT_TRUE(a->SharedMaterial());
    // Pointer equality: both paths resolve to one material object, so an edit to it reaches both
    // renderers.
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    EXPECT_EQ(a->SharedMaterial()->Kind(), ShaderKind::Unlit);
    EXPECT_EQ(a->TexturePath(), "tex/a.png");
    EXPECT_EQ(c->CurrentMaterial().Kind(), ShaderKind::Transparent);
    // The color written as _Color is read back as the base color.
    EXPECT_EQ(c->CurrentMaterial().BaseColor(), math::Rgba(0, 1, 0, 0.5f));

    system->Collect();
    const FrameSettings& s = system->Settings();
    EXPECT_FLOAT_EQ(s.Camera.FieldOfViewDeg, 40.0f);
    // The blue byte of #102030 is 0x30, so 48 / 255, about 0.188.
    EXPECT_NEAR(s.Camera.Background.z, 0x30 / 255.0f, 1e-4f);
    EXPECT_TRUE(s.Light.Enabled);
    EXPECT_EQ(s.Light.Shadows, ShadowType::Soft);
    EXPECT_FLOAT_EQ(s.Light.Intensity, 1.5f);
    // Light travels along the rotated +z axis. A pitch of 50 degrees gives y = -sin(50), about
    // -0.77, which passes the -0.7 bound; a pitch with the wrong sign would point up.
    Vec3 lightDir = s.Light.Rotation * Vec3(0, 0, 1);
    EXPECT_LT(lightDir.y, -0.7f);  // pitched 50 degrees down
}

TEST_F(RenderScene, BadRenderFieldsFailTheTemplateWithTheirPath) {
    TempContent content("dm_renderscene_bad");
    // Three faults in one file: the kind, a color and an unknown key. Three cases below load it
    // and each looks for a different one, so parsing has to report them all and not stop at the
    // first.
    content.Write("materials/broken.json", R"({"kind": "Shiny", "colors": {"_BaseColor": "red"}, "tex": 1})");
    struct Case {
        const char* component;
        const char* expected;  // fragment of the error
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "Mesh": "Cub"})", "/components/0/Mesh: mesh 'Cub' is no primitive"},
        {R"({"type": "MeshRenderer", "Material": "materials/missing"})",
         "/components/0/Material: material 'materials/missing'"},
        {R"({"type": "MeshRenderer", "Material": "materials/broken"})",
         "broken.json: /kind: unknown shader kind 'Shiny'"},
        {R"({"type": "MeshRenderer", "Material": "materials/broken"})", "broken.json: /colors/_BaseColor"},
        {R"({"type": "MeshRenderer", "Material": "materials/broken"})", "broken.json: /tex: unknown key 'tex'"},
        {R"({"type": "MeshRenderer", "Material": {"texture": "../secret.png"}})", "/Material/texture: texture path"},
        {R"({"type": "Light", "Shadows": "Sharp"})", "/components/0/Shadows: unknown value 'Sharp'"},
        {R"({"type": "ParticleSystem", "StartSize": [2, 1]})", "/components/0/StartSize: range minimum above"},
        {R"({"type": "ParticleSystem", "ColorOverLifetime": [[0, "blue"]]})", "/components/0/ColorOverLifetime/0/1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "templates/bad" + std::to_string(n++);
        // The component becomes the only entry of the array, which is why the expected paths start
        // at /components/0. The number in the name gives each case a template of its own.
        content.Write(name + ".json", std::string(R"({"components": [)") + c.component + "]}");
        std::vector<std::string> errors;
        EXPECT_FALSE(Resources::Load(name, &errors)) << c.component;
        // The errors are joined because the wanted one may stand at any position in the list.
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << "wanted '" << c.expected << "' in:\n" << all;
        // The template must be named too, even where the fault lies in a material file it refers
        // to.
        EXPECT_NE(all.find(name), std::string::npos) << all;
    }
}

TEST_F(RenderScene, ShippedMaterialsLoad) {
    Resources::SetRoot(DM_TEST_CONTENT_DIR);
    for (const char* path :
         {"materials/default", "materials/unlit_white", "materials/ground", "materials/transparent_white"}) {
        std::string error;
        auto asset = MaterialAssets::Load(path, &error);
        ASSERT_TRUE(asset) << path << ": " << error;
        EXPECT_TRUE(asset->Shared->HasColor(Material::BASE_COLOR)) << path;
    }
    // Dereferenced without a check because the loop above has already asserted that this path
    // loads.
    EXPECT_EQ(MaterialAssets::Load("materials/transparent_white")->Shared->Kind(), ShaderKind::Transparent);
}

TEST_F(RenderScene, CameraProjectsToWindowFractionsHeadless) {
    GameObject* o = GameObject::Create("Cam");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 5, -10});
    auto* cam = o->AddComponent<Camera>();
    // A point straight along the view axis projects to the centre at any distance; 7 is arbitrary.
    Vec3 ahead = o->transform().Position() + o->transform().Forward() * 7.0f;
    Vec2 centre = cam->WorldToWindowFraction(ahead);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    Vec2 rightUp = cam->WorldToWindowFraction(ahead + Vec3(1, 1, 0));
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_LT(rightUp.y, 0.5f);  // window fractions grow downwards
    // A negative z marks a point behind the camera, which x and y alone would not reveal.
    EXPECT_LT(cam->WorldToViewport(o->transform().Position() - o->transform().Forward()).z, 0.0f);

    // The same world offset lands further out on a narrower lens, which a CameraBrain drives.
    auto* brain = o->AddComponent<CameraBrainComponent>();
    // The brain's value takes precedence over the camera's own field of view, both for projection
    // and for the collected frame settings.
    brain->FieldOfView = 30.0f;
    EXPECT_FLOAT_EQ(cam->EffectiveFieldOfView(), 30.0f);
    EXPECT_GT(cam->WorldToWindowFraction(ahead + Vec3(1, 1, 0)).x, rightUp.x);
    system->Collect();
    EXPECT_FLOAT_EQ(system->Settings().Camera.FieldOfViewDeg, 30.0f);
}

TEST_F(RenderScene, MainCameraPrefersTheTagAndFrameSettingsFollowTheEnvironment) {
    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    // With no tagged camera in the scene, an untagged one serves as the main camera.
    EXPECT_EQ(Camera::Main(), first);
    GameObject* tagged = GameObject::Create("Tagged");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    // The tag counts only while its object is active, so the choice falls back to the first
    // camera.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);

    system->Collect();
    EXPECT_FALSE(system->Settings().Light.Enabled);  // no sun in the scene
    RenderEnvironment::Fog.Enabled = true;
    RenderEnvironment::Fog.EndDistance = 42.0f;
    RenderEnvironment::Ambient = math::Rgba(0.1f, 0.2f, 0.3f);
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    light->Shadows = ShadowType::Hard;
    // The light and the environment values were set after the previous Collect, so a new one is
    // needed before reading the settings.
    system->Collect();
    EXPECT_TRUE(system->Settings().Fog.Enabled);
    EXPECT_FLOAT_EQ(system->Settings().Fog.EndDistance, 42.0f);
    EXPECT_EQ(system->Settings().Ambient, math::Rgba(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(system->Settings().Light.Shadows, ShadowType::Hard);
}

TEST_F(RenderScene, ParticlesPlayOnEnableAndSimulateAtTheirObject) {
    GameObject* o = GameObject::Create("Fx");
    o->transform().SetPosition({3, 0, 0});
    // Adding the component to an inactive object keeps it from playing until its settings are
    // filled in; SetActive(true) below starts it.
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleSystemComponent>();
    fx->Settings().Looping = false;
    fx->Settings().DurationSec = 0.5f;
    // With no continuous emission, the burst at time 0 is the only source and the count is exactly
    // 5.
    fx->Settings().RateOverTime = 0;
    fx->Settings().Bursts = {{0.0f, 5}};
    // Equal minimum and maximum take the randomness out of the lifetime, and likewise out of the
    // speed below.
    fx->Settings().StartLifetimeMinSec = fx->Settings().StartLifetimeMaxSec = 0.3f;
    fx->Settings().Space = ParticleSpace::World;
    fx->Settings().StartSpeedMin = fx->Settings().StartSpeedMax = 0;
    // With zero radius and zero speed, particles are born at the object's origin and stay there,
    // so their world position must be (3, 0, 0).
    fx->Settings().Radius = 0;
    EXPECT_FALSE(fx->IsPlaying());

    o->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    engine.RunFrames(2, DT);
    ASSERT_EQ(fx->System().Particles().size(), 5u);
    EXPECT_NEAR(glm::distance(fx->System().WorldPosition(fx->System().Particles()[0]), Vec3(3, 0, 0)), 0.0f, 1e-3f);
    // One more second outlasts both the 0.5 s duration and the 0.3 s lifetime, so nothing is left
    // to play or to fade.
    engine.RunFrames(60, DT);
    EXPECT_FALSE(fx->IsAlive());  // a spent one-shot effect can be destroyed

    // Emit adds particles at once, without a frame in between, even after the effect has run out.
    fx->Emit(2);
    EXPECT_EQ(fx->System().Particles().size(), 2u);
    // Deactivating clears live particles instead of freezing them until the object returns.
    o->SetActive(false);
    EXPECT_TRUE(fx->System().Particles().empty());
}

TEST_F(RenderScene, LineParamsFollowTheObjectInLocalSpace) {
    GameObject* o = GameObject::Create("Aim");
    o->transform().SetPosition({0, 1, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->Positions = {{0, 0, 0}, {0, 0, 5}};
    line->SetWidth(0.3f);
    // In world space, the default, the points pass through unchanged although the object sits at y
    // = 1.
    EXPECT_EQ(line->BuildParams().Points[1], Vec3(0, 0, 5));
    line->UseWorldSpace = false;
    const LineParams& p = line->BuildParams();
    // Now the object's position is added: (0, 0, 5) becomes (0, 1, 5).
    EXPECT_EQ(p.Points[1], Vec3(0, 1, 5));
    EXPECT_FLOAT_EQ(p.EndWidth, 0.3f);
}

}  // namespace
}  // namespace engine
