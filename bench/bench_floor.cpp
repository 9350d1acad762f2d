// The floor under the game's frame: the bare work of bench_peer's field scenarios written as a plain
// loop over flat arrays, with no scene, no components and no physics engine. Per frame: the effector
// circles as bench_peer's does; every cell takes the deformer's rule (distance to the effector, the
// heave within reach, the step towards the goal at the recovery rate); each cell that moved gets its
// instance matrix written; every bot (a capsule) steps towards the fighter at the grunts' speed, under
// gravity, stands on the cell beneath it and is tested against the cells its foot covers, as its trigger
// would be. Run it beside bench_peer in the same sitting: the ratio is how much the game's frame costs
// over the work it has to do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float DT = 0.02f;          // the game's physics step, one per frame
constexpr int FRAMES = 300;          // as bench_peer
constexpr int ZONE_SIDE = 30;        // a zone_30x30 field
constexpr float ZONE_PITCH = 34.0f;  // zones apart, as bench_peer lays them out
constexpr float REACH = 3.0f;        // the effector's default reach
constexpr float HEAVE = 10.0f;       // bench_peer's TranslateY
constexpr float RECOVERY = 10.0f;    // the effector's default recovery rate, per second
constexpr float BOT_SPEED = 3.2f;    // a grunt's chase speed, world units per second
constexpr float BOT_RADIUS = 0.35f;
constexpr float CELL_HALF = 0.5f;  // a cell's box fills its 1 x 1 pitch
constexpr float GRAVITY = 9.81f;
// Where a zone_30x30 puts its cells, from the zone's origin: the first cell's centre, and their rest height.
constexpr float FIRST_X = -14.5f;
constexpr float FIRST_Z = 0.5f;
constexpr float REST_Y = -0.55f;

struct Field {
    int zones = 0;
    std::vector<float> restX, restZ;  // rest position of each cell (y is 0 at rest)
    std::vector<float> y;             // current offset from the rest height
    std::vector<float> matrices;      // 16 floats a cell: the instance buffer the renderer would upload
    int moved = 0;                    // cells written this frame

    explicit Field(int zoneCount) : zones(zoneCount) {
        const size_t n = static_cast<size_t>(zones) * ZONE_SIDE * ZONE_SIDE;
        restX.reserve(n);
        restZ.reserve(n);
        for (int z = 0; z < zones; ++z)
            for (int i = 0; i < ZONE_SIDE; ++i)
                for (int j = 0; j < ZONE_SIDE; ++j) {
                    restX.push_back(float(z % 4) * ZONE_PITCH + FIRST_X + float(j));
                    restZ.push_back(float(z / 4) * ZONE_PITCH + FIRST_Z + float(i));
                }
        y.assign(n, 0.0f);
        matrices.assign(n * 16, 0.0f);
        for (size_t c = 0; c < n; ++c) WriteMatrix(c);
    }

    void WriteMatrix(size_t c) {
        float* m = &matrices[c * 16];
        m[0] = 0.95f;
        m[5] = 1.0f;
        m[10] = 0.95f;
        m[12] = restX[c];
        m[13] = REST_Y + y[c];
        m[14] = restZ[c];
        m[15] = 1.0f;
    }

    // The deformer's rule on every cell, and a matrix for each one that moved.
    void Deform(float ex, float ez) {
        const float t = std::min(RECOVERY * DT, 1.0f);
        moved = 0;
        const size_t n = y.size();
        for (size_t c = 0; c < n; ++c) {
            const float dx = restX[c] - ex;
            const float dz = restZ[c] - ez;
            const float d2 = dx * dx + dz * dz;
            float goal = 0.0f;
            if (d2 < REACH * REACH) {
                const float f = 1.0f - std::sqrt(d2) / REACH;  // an ease-in-out falloff, as the default curve
                goal = HEAVE * f * f * (3.0f - 2.0f * f);
            }
            const float next = y[c] + (goal - y[c]) * t;
            if (next == y[c]) continue;
            y[c] = next;
            WriteMatrix(c);
            ++moved;
        }
    }

    // The top of cell c's box.
    float Top(size_t c) const { return REST_Y + y[c] + CELL_HALF; }

    // The cell under a point, or -1 off the field.
    int CellAt(float x, float z) const {
        const float gx = x - FIRST_X + CELL_HALF;
        const float gz = z - FIRST_Z + CELL_HALF;
        const int zx = static_cast<int>(std::floor(gx / ZONE_PITCH));
        const int zz = static_cast<int>(std::floor(gz / ZONE_PITCH));
        if (zx < 0 || zx >= 4 || zz < 0) return -1;
        const int zone = zz * 4 + zx;
        if (zone >= zones) return -1;
        const int j = static_cast<int>(std::floor(gx - float(zx) * ZONE_PITCH));
        const int i = static_cast<int>(std::floor(gz - float(zz) * ZONE_PITCH));
        if (i < 0 || i >= ZONE_SIDE || j < 0 || j >= ZONE_SIDE) return -1;
        return zone * ZONE_SIDE * ZONE_SIDE + i * ZONE_SIDE + j;
    }
};

struct Bots {
    std::vector<float> x, y, z, vy;
    int hits = 0;  // bot-cell overlaps this frame (what the cells' boxes would report to the triggers)

    Bots(int count, int zones) {
        const int perRow = 20 * std::min(zones, 4);
        for (int b = 0; b < count; ++b) {
            x.push_back(float(b % perRow) * 1.5f - 14.0f);
            z.push_back(28.0f - float(b / perRow) * 1.25f);
            y.push_back(0.2f);
            vy.push_back(0.0f);
        }
    }

    void Step(const Field& field, float tx, float tz) {
        hits = 0;
        for (size_t b = 0; b < x.size(); ++b) {
            // Chase: straight at the fighter at the grunts' speed.
            const float dx = tx - x[b];
            const float dz = tz - z[b];
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d > 1e-4f) {
                x[b] += dx / d * BOT_SPEED * DT;
                z[b] += dz / d * BOT_SPEED * DT;
            }
            // Fall, then stand on the cell beneath (its top is at its height plus half a box).
            vy[b] -= GRAVITY * DT;
            y[b] += vy[b] * DT;
            const int under = field.CellAt(x[b], z[b]);
            const float floor = under >= 0 ? field.Top(static_cast<size_t>(under)) : -100.0f;
            if (y[b] < floor) {
                y[b] = floor;
                vy[b] = 0.0f;
            }
            // The trigger test: every cell the capsule's foot covers whose box reaches the foot.
            for (int oz = -1; oz <= 1; ++oz)
                for (int ox = -1; ox <= 1; ++ox) {
                    const int c = field.CellAt(x[b] + float(ox) * BOT_RADIUS, z[b] + float(oz) * BOT_RADIUS);
                    if (c >= 0 && field.Top(static_cast<size_t>(c)) >= y[b] - BOT_RADIUS * 0.5f) ++hits;
                }
        }
    }
};

void Floor(benchmark::State& state, int zones, int bots) {
    double msPerFrame = 0;
    int moved = 0;
    int hits = 0;
    for (auto _ : state) {
        Field field(zones);
        Bots crowd(bots, zones);
        const int side = int(std::ceil(std::sqrt(float(zones * 900))));
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < FRAMES; ++f) {
            const float fx = float(side / 2 % 60) + 20.0f * std::sin(float(f) * 0.05f) - 15.0f;
            const float fz = 20.0f + 20.0f * std::cos(float(f) * 0.05f);
            field.Deform(fx, fz);
            crowd.Step(field, 0.0f, 2.0f);
            moved += field.moved;
            hits += crowd.hits;
        }
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        msPerFrame = spent.count() / FRAMES;
        benchmark::DoNotOptimize(field.matrices.data());
        benchmark::DoNotOptimize(crowd.y.data());
    }
    state.counters["cells"] = double(zones * 900);
    state.counters["bots"] = double(bots);
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["moved_per_frame"] = double(moved) / double(FRAMES) / double(state.iterations());
    state.counters["hits_per_frame"] = double(hits) / double(FRAMES) / double(state.iterations());
}

void BM_Floor_900_25(benchmark::State& s) { Floor(s, 1, 25); }
void BM_Floor_3600_100(benchmark::State& s) { Floor(s, 4, 100); }
void BM_Floor_9900_100(benchmark::State& s) { Floor(s, 11, 100); }
void BM_Floor_3600_400(benchmark::State& s) { Floor(s, 4, 400); }
BENCHMARK(BM_Floor_900_25)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_3600_100)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_9900_100)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_3600_400)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
