// Per-cell cost of the field deformers over one zone's 30 x 30 field of cells: one frame's work of each
// deformer, with the effector sweeping across the field so that cells keep rising and settling.
// Reported as items (cells) per second; the time per frame is for the whole field. The allocs counter is
// the heap allocations per timed frame (counted by the operator new below), which should read 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "deform/ColorByHeight.h"
#include "deform/EffectorVal.h"
#include "deform/ObjectRippleDeformer.h"
#include "deform/ObjectScaleEffectorDeformer.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "deform/ObjectTransformEffectorsDeformer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/scene/MeshRenderer.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Out of line, so the compiler does not pair the inlined malloc with the free below (a false warning).
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vec3;

constexpr int DEFAULT_SIDE = 30;
constexpr float DT = 1.0f / 60.0f;

// An engine with one field (cells one unit apart, a renderer on each) and three effectors.
struct Field {
    engine::Engine Eng;
    engine::GameObject* Root = nullptr;
    std::vector<EffectorVal*> Effectors;

    int Side;
    int Cells() const { return Side * Side; }

    explicit Field(int side = DEFAULT_SIDE) : Side(side) {
        engine::Log::SetConsoleEnabled(false);
        Root = engine::GameObject::Create("Cells");
        for (int x = 0; x < Side; ++x)
            for (int z = 0; z < Side; ++z) {
                auto* cell = engine::GameObject::Create("Cell", &Root->transform());
                cell->transform().SetPosition({float(x), 0, float(z)});
                cell->AddComponent<engine::MeshRenderer>();
            }
        for (int i = 0; i < 3; ++i) {
            auto* e = engine::GameObject::Create("Effector")->AddComponent<EffectorVal>();
            e->FallOffCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
            Effectors.push_back(e);
        }
    }
    // Starts what was added and fixes the frame time the deformers read.
    void Start() {
        Eng.RunFrames(1, DT);
        Eng.Time().deltaTime = DT;
    }
    // Moves the effectors one step along their sweeps over the field.
    void Sweep(int frame) {
        for (size_t i = 0; i < Effectors.size(); ++i) {
            const float s = float((frame + int(i) * 40) % 120) / 120.0f;
            Effectors[i]->transform().SetPosition({s * Side, 0, float(Side) * (0.25f + 0.25f * float(i))});
        }
    }
};

template <class D>
void RunDeformer(benchmark::State& state, Field& field, D& deformer) {
    field.Start();
    int frame = 0;
    long long allocations = 0;
    for (auto _ : state) {
        field.Sweep(frame++);
        const long long before = g_allocations.load(std::memory_order_relaxed);
        deformer.OnFrame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.SetItemsProcessed(state.iterations() * field.Cells());
    state.counters["ns_per_cell"] = benchmark::Counter(
        double(field.Cells()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_TransformDeformer(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    auto* d = field.Root->AddComponent<ObjectTransformEffectorDeformer>();
    d->TranslateY = 10;
    d->SetEffector(field.Effectors[0]->transform());
    d->Activate(true);
    RunDeformer(state, field, *d);
}
// 900, 3,600 and 10,000 cells.
BENCHMARK(BM_TransformDeformer)->Arg(30)->Arg(60)->Arg(100);

// The floor for the same work: a plain loop over the same positions in a flat array, with the same
// distance, falloff and move-towards steps but no scene objects.
void BM_PlainLoop(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<Vec3> rest, pos;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) rest.push_back({float(x), 0, float(z)});
    pos = rest;
    const auto curve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    int frame = 0;
    for (auto _ : state) {
        const float s = float(frame++ % 120) / 120.0f;
        const Vec3 effector{s * side, 0, side * 0.25f};
        for (size_t i = 0; i < pos.size(); ++i) {
            const float d = glm::length(rest[i] - effector) / 3.0f;
            const float lift = d < 1.0f ? curve.Evaluate(d) * 10.0f : 0.0f;
            const Vec3 target = rest[i] + Vec3(0, lift, 0);
            pos[i] = engine::math::MoveTowards(pos[i], target, 20.0f * DT);
        }
        benchmark::DoNotOptimize(pos.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    state.counters["ns_per_cell"] = benchmark::Counter(
        double(side * side), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoop)->Arg(30)->Arg(60)->Arg(100);

void BM_EffectorsDeformerSummary3(benchmark::State& state) {
    Field field;
    auto* d = field.Root->AddComponent<ObjectTransformEffectorsDeformer>();
    for (auto* e : field.Effectors) d->Effectors.emplace_back(e);
    d->Mode = EffectorsMode::Summary;
    RunDeformer(state, field, *d);
}
BENCHMARK(BM_EffectorsDeformerSummary3);

void BM_EffectorsDeformerNearest(benchmark::State& state) {
    Field field;
    auto* d = field.Root->AddComponent<ObjectTransformEffectorsDeformer>();
    for (auto* e : field.Effectors) d->Effectors.emplace_back(e);
    d->Mode = EffectorsMode::Nearest;
    RunDeformer(state, field, *d);
}
BENCHMARK(BM_EffectorsDeformerNearest);

void BM_ScaleDeformer(benchmark::State& state) {
    Field field;
    auto* d = field.Root->AddComponent<ObjectScaleEffectorDeformer>();
    d->SetEffector(field.Effectors[0]->transform());
    RunDeformer(state, field, *d);
}
BENCHMARK(BM_ScaleDeformer);

void BM_ColorByHeight(benchmark::State& state) {
    Field field;
    auto* heave = field.Root->AddComponent<ObjectTransformEffectorDeformer>();
    heave->SetEffector(field.Effectors[0]->transform());
    heave->Activate(true);
    auto* c = field.Root->AddComponent<Quorlin::Dunmarrow::ColorByHeight>();
    c->MaxHeight = 1;
    c->MaxColor = {1, 0, 0, 1};
    field.Start();
    c->OnFrame();  // the first tint gives each renderer its own material instance
    int frame = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.Sweep(frame++);
        heave->OnFrame();  // the cells move, as in play; only the tinting is timed
        state.ResumeTiming();
        const long long before = g_allocations.load(std::memory_order_relaxed);
        c->OnFrame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.SetItemsProcessed(state.iterations() * field.Cells());
    state.counters["ns_per_cell"] = benchmark::Counter(
        double(field.Cells()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColorByHeight);

void BM_RippleDeformer(benchmark::State& state) {
    Field field;
    auto* d = field.Root->AddComponent<ObjectRippleDeformer>();
    d->Center = {15, 0, 15};
    RunDeformer(state, field, *d);
}
BENCHMARK(BM_RippleDeformer);

}  // namespace

BENCHMARK_MAIN();
