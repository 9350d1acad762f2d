// Cost of one physics step of a full level: 4 zones of 30 x 30 kinematic cells heaving up and down,
// 100 dynamic capsule bots running over them, each bot carrying a sphere trigger that the cells enter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int CELLS_PER_SIDE = 30;
constexpr int BOTS = 100;
constexpr float STEP_SEC = 0.02f;
constexpr int CELL_LAYER = 8;
constexpr int BOT_LAYER = 9;

// Cells and CellBase are filled together and share an index, so Step can place each cell from its
// rest position and the wave never accumulates drift.
struct Arena {
    PhysicsWorld World;
    std::vector<BodyId> Cells;
    std::vector<Vec3> CellBase;
    std::vector<BodyId> Bots;
    float TimeSec = 0.0f;
    size_t Events = 0;

    explicit Arena(int zones) {
        for (int z = 0; z < zones; ++z) {
            for (int i = 0; i < CELLS_PER_SIDE; ++i) {
                for (int j = 0; j < CELLS_PER_SIDE; ++j) {
                    BodyDesc cell;
                    cell.Type = BodyType::Kinematic;
                    // Zones repeat every 40 units along z while cell centres span 29, so zone 0
                    // ends at 29 and zone 1 starts at 40.
                    cell.Position = {float(i), -0.5f, float(j) + 40.0f * float(z)};
                    BodyId id = World.CreateBody(cell);
                    ColliderDesc box;
                    box.Geometry = ColliderGeometry::Box({0, 0, 0}, {1, 1, 1});
                    box.Tag = "Cell";
                    box.Layer = CELL_LAYER;
                    World.CreateCollider(id, box);
                    Cells.push_back(id);
                    CellBase.push_back(cell.Position);
                }
            }
        }
        for (int b = 0; b < BOTS; ++b) {
            // Bots are dealt out round robin, which needs at least one zone: 25 per zone with
            // four, all 100 with one.
            int zone = b % zones;
            BodyDesc bot;
            // The remainders keep x within 3 to 26, inside the field's edges. With four zones, bot
            // 5 starts at x = 3 + 11 = 14 and z = 3 + 7 + 40 = 50.
            bot.Position = {3.0f + float((b * 7) % 24), 0.9f, 3.0f + float((b * 11) % 24) + 40.0f * float(zone)};
            bot.Constraints = FREEZE_ROTATION;
            BodyId id = World.CreateBody(bot);
            ColliderDesc capsule;
            capsule.Geometry = ColliderGeometry::Capsule({0, 0, 0}, 0.3f, 1.6f);
            capsule.Layer = BOT_LAYER;
            World.CreateCollider(id, capsule);
            ColliderDesc sensor;
            sensor.Geometry = ColliderGeometry::Sphere({0, -0.5f, 0}, 0.5f);
            sensor.IsTrigger = true;
            sensor.Layer = BOT_LAYER;
            World.CreateCollider(id, sensor);
            Bots.push_back(id);
        }
    }

    void Step() {
        TimeSec += STEP_SEC;
        for (size_t i = 0; i < Cells.size(); ++i) {
            Vec3 p = CellBase[i];
            // The phase grows with x + z, so the heave travels diagonally, and cell centres move
            // between -1 and 0.
            p.y += 0.5f * std::sin(TimeSec * 3.0f + 0.35f * (p.x + p.z));
            World.MovePosition(Cells[i], p);
        }
        for (size_t b = 0; b < Bots.size(); ++b) {
            // Chase a point circling the zone, as bots chase the fighter.
            Vec3 at = World.GetPosition(Bots[b]);
            // The 0.125 shifts each zone's band back by 5 units, so a bot slightly off the near
            // edge keeps its zone: z = -3 gives 0, z = 50 gives 40.
            float zoneZ = 40.0f * std::floor(at.z / 40.0f + 0.125f);
            Vec3 target{15.0f + 8.0f * std::cos(TimeSec), 0.0f, zoneZ + 15.0f + 8.0f * std::sin(TimeSec)};
            Vec3 flat{target.x - at.x, 0.0f, target.z - at.z};
            float len = glm::length(flat);
            // Close to the target the direction is undefined, so the bot stops rather than
            // dividing by zero.
            Vec3 v = len > 1e-3f ? flat / len * 3.0f : Vec3(0.0f);
            // Only the horizontal velocity is steered; the vertical part carries over from the
            // previous step.
            v.y = World.GetLinearVelocity(Bots[b]).y;
            World.SetLinearVelocity(Bots[b], v);
        }
        Events += World.Step(STEP_SEC).size();
    }
};

void BM_PhysicsStepArena(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) arena.Step();  // settle bots and fill the pair cache
    // Warm-up events are dropped because the total is divided by the timed iterations alone.
    arena.Events = 0;
    // The timing includes moving the cells and steering the bots as well as the world step.
    for (auto _ : state) arena.Step();
    state.counters["cells"] = double(arena.Cells.size());
    state.counters["trigger_events_per_step"] = double(arena.Events) / double(state.iterations());
    state.counters["trigger_pairs"] = double(arena.World.TriggerPairCount());
}
BENCHMARK(BM_PhysicsStepArena)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
