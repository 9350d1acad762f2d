// The animators of a crowd of grunts alone: N bots (content/bots/bot_grunt), each with its humanoid rig
// driven by the bot controller, half of them running and half idling at spread-out cycle offsets. Only
// the animate step is timed; between steps the rigs' world matrices are read back (untimed), as physics
// and rendering do every frame, so each pose write meets clean transforms as it does in the game.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/AnimatorSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/PrefsStore.h"

namespace {

constexpr float DT = 0.02f;

void CollectTransforms(engine::Transform& t, std::vector<engine::Transform*>& out) {
    out.push_back(&t);
    for (engine::GameObject* child : t.Children()) CollectTransforms(child->transform(), out);
}

void BM_AnimateGrunts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(DM_SOURCE_CONTENT_DIR);
    dunmarrow::RegisterGameTypes();
    auto prefs = engine::PrefsStore::OpenInMemory();
    dunmarrow::AppOptions options;
    options.headless = true;
    engine::Engine engine;
    dunmarrow::GameSession session(engine, std::move(prefs), options, nullptr);
    auto bot = engine::Resources::Load("bots/bot_grunt");
    if (!bot) {
        state.SkipWithError("bot template missing");
        return;
    }
    const int bots = static_cast<int>(state.range(0));
    std::vector<engine::Animator*> animators;
    std::vector<engine::Transform*> rigs;
    for (int b = 0; b < bots; ++b) {
        engine::GameObject* o =
            engine::Instantiate(bot, nullptr, engine::Vec3(float(b % 20) * 1.5f, 0.2f, float(b / 20) * 1.5f));
        auto* animator = o ? o->GetComponentInChildren<engine::Animator>() : nullptr;
        if (!animator) {
            state.SkipWithError("grunt without an animator");
            return;
        }
        animators.push_back(animator);
        CollectTransforms(animator->gameObject().transform(), rigs);
    }
    auto* system = engine.GetSystem<engine::AnimatorSystem>();
    if (!system) {
        state.SkipWithError("no animator system");
        return;
    }
    for (size_t i = 0; i < animators.size(); ++i) {
        animators[i]->SetFloat("Offset", float(i % 17) / 17.0f);
        animators[i]->SetFloat("Speed", i % 2 == 0 ? 3.2f : 0.0f);
    }
    for (int i = 0; i < 20; ++i) system->Animate(DT, DT);  // past the crossfades into Run
    for (auto _ : state) {
        system->Animate(DT, DT);
        state.PauseTiming();
        for (engine::Transform* t : rigs) benchmark::DoNotOptimize(t->LocalToWorld());
        state.ResumeTiming();
    }
    state.counters["bots"] = double(bots);
    // Seconds of animate step per bot.
    state.counters["per_bot"] =
        benchmark::Counter(double(bots), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateGrunts)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
