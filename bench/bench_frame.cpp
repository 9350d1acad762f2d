// One full headless frame of play: the game as the executable runs it (preloader, main scene, the largest
// shipped level, the built-in player fighting), and how a frame grows with bots and with cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "deform/EffectorVal.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/PrefsStore.h"
#include "frame/ServicesInitializer.h"
#include "gameplay/bots/CellImpactDamageHandler.h"

namespace {

constexpr float DT = 0.02f;

void Quiet() {
    engine::Log::SetConsoleEnabled(std::getenv("DM_BENCH_LOG") != nullptr);
    engine::Resources::SetRoot(DM_SOURCE_CONTENT_DIR);
    dunmarrow::RegisterGameTypes();
}

// The largest shipped level (level 5: three zones of 900 cells and three bot groups), played by the
// built-in player; measured once the fight is on.
void BM_LargestLevelFrame(benchmark::State& state) {
    Quiet();
    // The start-up runs once per process; each benchmark run is a fresh start.
    Quorlin::AppSDK::Services::ServicesInitializer::ResetProcessFlags();
    auto prefs = engine::PrefsStore::OpenInMemory();
    prefs->SetInt("clevel", 5);
    dunmarrow::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    engine::Engine engine;
    dunmarrow::GameSession session(engine, std::move(prefs), options, nullptr);
    engine.SetSceneSource(engine::MakeSceneSource());
    std::string err;
    if (!engine.LoadSceneNow("preloader", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (int i = 0; i < 400; ++i) {  // loading screen, main scene, then into the first fight
        session.FeedAutoplay();
        engine.Frame(DT);
    }
    for (auto _ : state) {
        session.FeedAutoplay();
        engine.Frame(DT);
    }
    state.counters["objects"] = double(engine.ActiveScene().ObjectCount());
}
BENCHMARK(BM_LargestLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// A field of `zones` 30 x 30 zones with an effector sweeping every one, and `bots` bots standing on it:
// the frame's cost as cells and bots grow.
void FieldFrame(benchmark::State& state, int zones, int bots) {
    Quiet();
    auto prefs = engine::PrefsStore::OpenInMemory();
    dunmarrow::AppOptions options;
    options.headless = true;
    engine::Engine engine;
    dunmarrow::GameSession session(engine, std::move(prefs), options, nullptr);
    auto zone = engine::Resources::Load("arena/zone_30x30");
    auto bot = engine::Resources::Load("bots/bot_grunt");
    if (!zone || !bot) {
        state.SkipWithError("zone or bot template missing");
        return;
    }
    engine::GameObject* effector = engine::GameObject::Create("Effector");
    auto* val = effector->AddComponent<EffectorVal>();
    val->FallOffCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    for (int z = 0; z < zones; ++z) {
        engine::GameObject* root =
            engine::Instantiate(zone, nullptr, engine::Vec3(float(z % 4) * 34.0f, 0, float(z / 4) * 40.0f));
        root->SetActive(true);
        if (engine::Transform* cells = root->transform().Find("Cells")) {
            auto* deformer = cells->gameObject().AddComponent<ObjectTransformEffectorDeformer>();
            deformer->TranslateY = 4;
            deformer->SetEffector(effector->transform());
            deformer->Activate(true);
        }
    }
    // The sweep heaves the cells under a band of the bots: were they hurt by it, that band would turn into
    // ragdolls and be cleared away after a few seconds, and the figure would depend on how many frames
    // the benchmark chose to run. They stand unharmed, so every frame carries the same bots.
    for (int b = 0; b < bots; ++b) {
        engine::GameObject* o = engine::Instantiate(
            bot, nullptr, engine::Vec3(float(b % 20) * 1.5f - 15.0f, 0.2f, 4.0f + float(b / 20) * 1.5f));
        if (auto* harm = o ? o->GetComponent<Quorlin::Dunmarrow::CellImpactDamageHandler>() : nullptr)
            harm->Tag.clear();
    }
    engine.RunFrames(3, DT);
    int frame = 0;
    for (auto _ : state) {
        float s = float(frame++ % 100) / 100.0f;
        effector->transform().SetPosition({s * 30.0f - 15.0f, 0, 15.0f});
        engine.Frame(DT);
    }
    state.counters["cells"] = double(zones * 900);
    state.counters["bots"] = double(bots);
}

void BM_FrameByBots(benchmark::State& state) { FieldFrame(state, 1, static_cast<int>(state.range(0))); }
BENCHMARK(BM_FrameByBots)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_FrameByCells(benchmark::State& state) { FieldFrame(state, static_cast<int>(state.range(0)), 25); }
BENCHMARK(BM_FrameByCells)->Arg(1)->Arg(4)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
