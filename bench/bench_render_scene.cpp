// Cost of the render system's per-frame walk of the scene without GL: a zone of 900 cell renderers,
// each with its own material instance (as colouring by height gives them), plus 100 bots. This is the
// scene-side share of a frame; the GPU share is bench_render.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"

namespace {

using namespace engine;

void BM_CollectArena(benchmark::State& state) {
    Engine engine;
    engine.Input().SetScreenSize(540, 960);
    RenderSystem& system = RenderSystem::Install(engine, nullptr);
    GameObject::Create("Cam")->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    auto cellMaterial = std::make_shared<Material>();
    GameObject* cells = GameObject::Create("Cells");
    for (int i = 0; i < 900; ++i) {
        GameObject* o = GameObject::Create("Cell", &cells->transform());
        o->transform().SetLocalPosition({float(i % 30), 0, float(i / 30)});
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(cellMaterial);
        r->SetColor(Material::BASE_COLOR, math::Rgba(i / 900.0f, 0.5f, 0.5f));
    }
    for (int i = 0; i < 100; ++i) GameObject::Create("Bot")->AddComponent<MeshRenderer>()->Mesh = "Capsule";
    int frame = 0;
    for (auto _ : state) {
        // Cells move every frame, as the effector heaves them, so world matrices are recomputed.
        cells->transform().SetLocalPosition({0, float(frame++ % 2), 0});
        system.Collect();
        benchmark::DoNotOptimize(system.Draws().data());
    }
    state.counters["draws"] = static_cast<double>(system.Draws().size());
}
BENCHMARK(BM_CollectArena)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
