// Frame cost of the renderer on an arena-sized scene: four zones of 30 x 30 cells (each with its own
// colour, as colouring by height gives them) plus 100 capsule characters, lit, fogged, with and without
// shadows. Run under `xvfb-run -a` for Mesa's llvmpipe; the counters report draw calls and instances.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MaterialSlot.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;

struct Arena {
    std::unique_ptr<Window> Win;
    std::unique_ptr<Renderer> Gfx;
    std::shared_ptr<Material> CellMaterial = std::make_shared<Material>(ShaderKind::Lit, "Cell");
    Material BotMaterial{ShaderKind::Lit, "Bot"};
    std::vector<MaterialSlot> Cells;
    std::vector<Mat4> CellModels, BotModels;
    std::string Error;

    Arena() {
        WindowOptions options;
        options.Hidden = true;
        options.VSync = false;
        Win = Window::Create(options, &Error);
        if (!Win) return;
        Gfx = Renderer::Create(&Error);
        BotMaterial.SetColor(Material::BASE_COLOR, math::Rgba(0.9f, 0.3f, 0.2f));
        for (int zone = 0; zone < 4; ++zone)
            for (int i = 0; i < 900; ++i) {
                Vec3 p(float(i % 30) - 15.0f, 0, float(zone * 32 + i / 30));
                CellModels.push_back(glm::translate(Mat4(1.0f), p) * glm::scale(Mat4(1.0f), Vec3(0.95f, 1, 0.95f)));
                Cells.emplace_back(CellMaterial);
            }
        for (int b = 0; b < 100; ++b)
            BotModels.push_back(glm::translate(Mat4(1.0f), Vec3(float(b % 10) * 2 - 9, 1.5f, float(b / 10) * 2 + 5)));
    }
};

Arena& SharedArena() {
    static Arena arena;  // one GL context for every benchmark in the run
    return arena;
}

void BM_ArenaFrame(benchmark::State& state) {
    Arena& a = SharedArena();
    if (!a.Gfx) {
        state.SkipWithError(("no GL context: " + a.Error).c_str());
        return;
    }
    FrameSettings settings;
    settings.Camera.Position = {0, 14, -10};
    settings.Camera.Rotation = math::Euler({45, 0, 0});
    settings.Light.Rotation = math::Euler({50, -30, 0});
    settings.Light.Shadows = static_cast<ShadowType>(state.range(0));
    settings.Fog = {true, math::Rgba(0.6f, 0.7f, 0.8f), 20.0f, 90.0f};
    settings.ForWindow = true;  // as the game's frames: drawn into the window they are presented to
    MeshId cube = a.Gfx->Primitive(PrimitiveType::Cube), capsule = a.Gfx->Primitive(PrimitiveType::Capsule);
    int w = a.Win->DrawableWidth(), h = a.Win->DrawableHeight();
    FrameStats stats;
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        a.Gfx->BeginFrame(w, h, settings);
        for (size_t i = 0; i < a.Cells.size(); ++i) {
            // A moving colour per cell, the way colouring by height touches every renderer every frame.
            float k = 0.5f + 0.5f * std::sin(t + float(i) * 0.01f);
            a.Cells[i].Instance().SetColor(Material::BASE_COLOR, math::Rgba(0.2f + 0.6f * k, 0.5f, 0.8f - 0.5f * k));
            a.Gfx->Submit({cube, a.CellModels[i], Color(1.0f), 0, true}, a.Cells[i].Current());
        }
        for (const Mat4& m : a.BotModels) a.Gfx->Submit({capsule, m, Color(1.0f), 0, true}, a.BotMaterial);
        stats = a.Gfx->EndFrame();
        a.Gfx->Present(w, h);
        a.Gfx->Finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["shadow_draw_calls"] = stats.ShadowDrawCalls;
    state.counters["instances"] = stats.Instances;
    state.counters["culled"] = stats.CulledInstances;
    state.counters["shadow_instances"] = stats.ShadowInstances;
}
BENCHMARK(BM_ArenaFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
