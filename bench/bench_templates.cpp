// Template instantiation cost: a 1,000-object level (a 30 x 1 x 30 repeat of a cell template with a
// component and a reference, 97 markers, 3 holders) instantiated and destroyed each iteration; and
// parsing + validating it from its files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Its two members cover the plain-value and the object-reference kinds of field, so instantiation
// pays for both on each of the 900 cells.
struct BenchCell : engine::Component {
    float Height = 0;
    engine::Ref<engine::GameObject> Visual;
};

const char* CELL = R"({ "name": "Cell", "scale": [1, 0.5, 1],
  "components": [ { "type": "BenchCell", "Height": 1, "Visual": { "$ref": "." } } ] })";
// The counts add up to 30 x 1 x 30 = 900 cells, 97 markers and the 3 holders Level, Cells and
// Markers: 1,000 objects.
const char* LEVEL = R"({ "name": "Level", "children": [
  { "name": "Cells", "children": [ { "template": "bench/cell", "repeat": { "count": [30, 1, 30], "step": [1, 0, 1] } } ] },
  { "name": "Markers", "children": [ { "name": "M{i}", "repeat": { "count": [97, 1, 1], "step": [1, 0, 0] } } ] } ] })";

std::string Root() {
    // The static initialiser runs once, so the files are written and BenchCell is registered a
    // single time although both benchmarks call this.
    static std::string root = [] {
        std::string dir = "/tmp/dm_bench_templates";
        std::system(("mkdir -p " + dir + "/bench").c_str());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens it.
        std::ofstream(dir + "/bench/cell.json") << CELL;
        std::ofstream(dir + "/bench/level.json") << LEVEL;
        engine::Register<BenchCell>("BenchCell")
            .Field("Height", &BenchCell::Height)
            .Field("Visual", &BenchCell::Visual);
        return dir;
    }();
    return root;
}

void BM_InstantiateDestroy1000(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(Root());
    engine::Engine e;
    // Loaded outside the timed loop, so only instantiating and destroying are measured.
    engine::TemplateRef level = engine::Resources::Load("bench/level");
    if (!level) {
        state.SkipWithError("level template refused");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* root = engine::Instantiate(level);
        benchmark::DoNotOptimize(root);
        // Destroyed within the iteration, so objects do not pile up and each pass starts from the
        // same scene.
        e.DestroyImmediate(*root);
    }
    state.counters["objects"] = static_cast<double>(level->ObjectCount());
    // Turns the reported rate into objects per second rather than levels per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(level->ObjectCount()));
}
BENCHMARK(BM_InstantiateDestroy1000)->Unit(benchmark::kMillisecond);

void BM_ParseAndValidate1000(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    std::string root = Root();
    for (auto _ : state) {
        // A new loader each time, so nothing cached by the previous iteration's loader can spare
        // the parsing.
        engine::TemplateLoader loader(root);
        benchmark::DoNotOptimize(loader.Load("bench/level"));
    }
}
BENCHMARK(BM_ParseAndValidate1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
