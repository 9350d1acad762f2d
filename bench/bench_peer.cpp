// The peer engine's field scenarios (see the peer's README) with the game's own objects, for a side by
// side figure: N cells (zone_30x30 fields, colliders and all) heaved by an effector that circles as the
// peer's does, and B grunts chasing the fighter through their group mover. A fixed number of frames at
// the game's own step; the time reported is per frame. Run the peer straight after, in the same sitting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/GameTypes.h"
#include "deform/EffectorVal.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "flow/GamesPlayedHelper.h"
#include "flow/LevelController.h"
#include "frame/GamePrefs.h"
#include "frame/GameSystems.h"
#include "frame/QuorlinAbTestManager.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/fighter/PlayerController.h"
#include "gameplay/zones/LevelZone.h"
#include "skins/SkinsController.h"

namespace {

using namespace Quorlin::Casual::SDK;
using Quorlin::AppSDK::CohortData;
using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::Core::GamePrefs;

constexpr float DT = 0.02f;  // the game's physics step, one per frame
constexpr int FRAMES = 300;  // as the peer's run.sh
constexpr float ZONE_PITCH = 34.0f;

void PeerField(benchmark::State& state, int zones, int bots) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(DM_SOURCE_CONTENT_DIR);
    RegisterGameTypes();
    double msPerFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine eng;
            eng.Input().SetScreenSize(540, 960);
            Quorlin::AppSDK::InstallGameSystems(eng);
            GamePrefs::UseInMemory();
            GamesPlayedHelper::ResetCache();
            CohortData cohort;
            cohort.CohortName = "Control";
            cohort.MainPreset = std::make_shared<CommonGameConfig>();
            auto levels = std::make_shared<LevelsPreset>();
            levels->Levels = {"peer_field"};
            cohort.LevelsPreset = levels;
            QuorlinAbTestManager::ActiveCohort = cohort;

            engine::GameObject* playerRoot = engine::GameObject::Create("PlayerRoot");
            playerRoot->transform().SetPosition({0, 0, 2});
            auto* skins = engine::GameObject::Create("Skins")->AddComponent<SkinsController>();
            std::string error;
            skins->SkinsPreset = SkinsConfigurationPreset::Load("skins/skins_catalogue", &error);
            skins->PlayerRootObj = playerRoot;
            if (!skins->SkinsPreset) {
                state.SkipWithError(error.c_str());
                return;
            }

            // The effector circles over the field as the peer's does.
            engine::GameObject* effector = engine::GameObject::Create("PeerEffector");
            effector->AddComponent<EffectorVal>();
            std::vector<ObjectTransformEffectorDeformer*> deformers;
            Quorlin::Dunmarrow::GroupMover* group = nullptr;
            auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            gm->Seams.InstantiateLevelRoot = [&](int index) {
                auto* root = engine::GameObject::Create("Level" + std::to_string(index));
                auto* controller = root->AddComponent<LevelController>();
                auto zone = engine::Resources::Load("arena/zone_30x30");
                for (int z = 0; z < zones; ++z) {
                    engine::Vec3 at(float(z % 4) * ZONE_PITCH, 0, float(z / 4) * ZONE_PITCH);
                    engine::GameObject* zoneObject = engine::Instantiate(zone, &root->transform(), at);
                    if (!zoneObject) continue;
                    if (auto* lz = zoneObject->GetComponent<Quorlin::Dunmarrow::LevelZone>())
                        controller->Zones.emplace_back(lz);
                    if (engine::Transform* cells = zoneObject->transform().Find("Cells")) {
                        auto* d = cells->gameObject().AddComponent<ObjectTransformEffectorDeformer>();
                        d->TranslateY = 10;
                        d->SetEffector(effector->transform());
                        d->Activate(true);
                        deformers.push_back(d);
                    }
                }
                // The grunts stand in rows across the far end of the first zones, out of reach of the
                // fighter (at z = 2, 21 m and more away at 3.2 m/s) for the whole run, so that every one of them chases
                // all the time. The peer's bots walk over its heaving cells unharmed; here a heaved cell would kill a
                // grunt and leave its ragdoll to the solver, which the peer has no counterpart of. So the field does
                // not hurt them: their triggers still meet the cells, nobody dies.
                engine::GameObject* bots_ = engine::GameObject::Create("Bots", &root->transform());
                group = bots_->AddComponent<Quorlin::Dunmarrow::GroupMover>();
                auto grunt = engine::Resources::Load("bots/bot_grunt");
                const int perRow = 20 * std::min(zones, 4);
                for (int b = 0; b < bots; ++b) {
                    float x = float(b % perRow) * 1.5f - 14.0f;
                    float z = 28.0f - float(b / perRow) * 1.25f;
                    engine::GameObject* bot = engine::Instantiate(grunt, &bots_->transform(), engine::Vec3(x, 0.2f, z));
                    if (auto* harm = bot ? bot->GetComponent<Quorlin::Dunmarrow::CellImpactDamageHandler>() : nullptr)
                        harm->Tag.clear();
                }
                return root;
            };
            gm->Seams.StartLevelReport = [](int, const Quorlin::AppSDK::Services::LevelInfo&) {};
            gm->Seams.EndLevelReport = [](const LevelEndReport&) {};
            eng.RunFrames(2, DT);
            gm->StartGame();
            eng.RunFrames(2, DT);
            if (!group || !gm->CurrentPlayerController) {
                state.SkipWithError("the field, its bots or the fighter did not come up");
                return;
            }
            group->Initialize(false);
            const int side = int(std::ceil(std::sqrt(float(zones * 900))));
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < FRAMES; ++f) {
                const float fx = float(side / 2 % 60) + 20.0f * std::sin(float(f) * 0.05f) - 15.0f;
                const float fz = 20.0f + 20.0f * std::cos(float(f) * 0.05f);
                effector->transform().SetPosition({fx, 0, fz});
                eng.Frame(DT);
            }
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            msPerFrame = spent.count() / FRAMES;
            int chasing = 0;
            for (const auto& mover : group->Bots()) chasing += mover ? 1 : 0;
            state.counters["bots_left"] = chasing;
            state.counters["lost"] = gm->GameOver ? 1 : 0;
        }
        state.ResumeTiming();
    }
    state.counters["cells"] = double(zones * 900);
    state.counters["bots"] = double(bots);
    state.counters["ms_per_frame"] = msPerFrame;
}

void BM_Peer_900_25(benchmark::State& s) { PeerField(s, 1, 25); }
void BM_Peer_3600_100(benchmark::State& s) { PeerField(s, 4, 100); }
void BM_Peer_9900_100(benchmark::State& s) { PeerField(s, 11, 100); }
void BM_Peer_3600_400(benchmark::State& s) { PeerField(s, 4, 400); }
BENCHMARK(BM_Peer_900_25)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_3600_100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_9900_100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_3600_400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
