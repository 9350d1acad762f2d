// Cost of one preferences write (a committed, synced transaction) and one read, on a temporary file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/PrefsStore.h"

namespace {

// A store in a fresh temporary folder, removed again when the benchmark ends.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dm-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) _dir = pattern;
        std::string error;
        _store = engine::PrefsStore::Open((_dir / "prefs.sqlite3").string(), &error);
    }
    ~TempStore() {
        _store.reset();
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    engine::PrefsStore* Get() const { return _store.get(); }

private:
    std::filesystem::path _dir;
    std::unique_ptr<engine::PrefsStore> _store;
};

const std::string SKINS = "10-2-1-1-0,11-1-1-0-0,12-1-1-0-0,13-3-1-1-1,21-1-1-0-0,22-1-1-0-0";

void BM_PrefsSetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.Get()) return state.SkipWithError("cannot open a store");
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(temp.Get()->SetInt("coins", ++value));
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetString(benchmark::State& state) {
    TempStore temp;
    if (!temp.Get()) return state.SkipWithError("cannot open a store");
    // A changed value each time: SQLite skips the sync when a row is rewritten byte for byte.
    int round = 0;
    for (auto _ : state) benchmark::DoNotOptimize(temp.Get()->SetString("skins", SKINS + std::to_string(++round)));
}
BENCHMARK(BM_PrefsSetString);

void BM_PrefsGetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.Get()) return state.SkipWithError("cannot open a store");
    for (int i = 0; i < 20; ++i) temp.Get()->SetInt("key" + std::to_string(i), i);
    temp.Get()->SetInt("coins", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(temp.Get()->GetInt("coins"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    TempStore temp;
    if (!temp.Get()) return state.SkipWithError("cannot open a store");
    temp.Get()->SetString("skins", SKINS);
    for (auto _ : state) benchmark::DoNotOptimize(temp.Get()->GetString("skins"));
}
BENCHMARK(BM_PrefsGetString);

// The same write without a disk under it: what the sync costs is the difference.
void BM_PrefsSetIntInMemory(benchmark::State& state) {
    auto store = engine::PrefsStore::OpenInMemory();
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("coins", ++value));
}
BENCHMARK(BM_PrefsSetIntInMemory);

}  // namespace

BENCHMARK_MAIN();
