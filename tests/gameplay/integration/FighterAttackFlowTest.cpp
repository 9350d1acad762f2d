// The shipped fighter on the shipped 30x30 zone, played through the joystick: run, release, and the
// attack animation's events stop the fighter, send the effector down the predicted path so the cells
// near it heave and settle, and free the fighter again.
#include <algorithm>
#include <cmath>
#include <vector>

#include "deform/EffectorVal.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/anim/scene/Animator.h"
#include "engine/physics/scene/Collider.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/vcam/scene/ImpulseListenerComponent.h"
#include "flow/GameEndHelper.h"
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/attacks/EffectorAttack.h"
#include "gameplay/attacks/EffectorWithPathAttack.h"
#include "gameplay/attacks/RayPredictor.h"
#include "gameplay/attacks/RingAttack.h"
#include "gameplay/attacks/WaveAttack.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/FighterFixture.h"
#include "gameplay/zones/CharacterBridgeHandler.h"
#include "gameplay/zones/CharacterJumper.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelEffectorInitializer.h"

namespace arenaplay {

using fightertest::FighterArenaFixture;
using namespace Quorlin::Casual::SDK;
using Quorlin::AppSDK::Core::GamePrefs;

using namespace Quorlin::Dunmarrow;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 UP_THE_SCREEN{0.5f, 0.38f};  // world +z, into the field
constexpr float RISEN = 0.5f;               // how far above rest a heaved cell must come
constexpr float SETTLED = 0.05f;

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// Distance in the ground plane from p to the polyline.
float DistanceToPath(const Vec3& p, const std::vector<Vec3>& path) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = Flat(path[i]), b = Flat(path[i + 1]), q = Flat(p);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(q - (a + ab * t)));
    }
    return best;
}
}  // namespace

TEST_F(FighterArenaFixture, TheFighterTemplateIsWiredForAttacksAndTraversal) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    engine::GameObject& root = player->gameObject();
    EXPECT_EQ(root.tag(), PlayerController::PLAYER_TAG);

    auto* attack = root.GetComponent<CharacterAttack>();
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->Attacks.size(), 2u);
    EXPECT_NE(dynamic_cast<EffectorWithPathAttack*>(attack->Attacks[attack->DefaultAttackID].Get()), nullptr);
    EXPECT_NE(dynamic_cast<RingAttack*>(attack->Attacks[attack->PowerAttackID].Get()), nullptr);
    // The handler must sit where the animator fires the clips' events, and both listeners must hear it.
    ASSERT_NE(attack->CharacterAnimatorHandler, nullptr);
    EXPECT_NE(attack->CharacterAnimatorHandler->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(player->Mover()->CharacterAnimatorHandler.Get(), attack->CharacterAnimatorHandler.Get());
    ASSERT_NE(attack->EffectorVal, nullptr);
    ASSERT_NE(attack->RayPredictor, nullptr);
    EXPECT_NE(attack->RayPredictor->Line, nullptr);
    EXPECT_GT(attack->minEffectorVal, 0.0f) << "a reach of 0 heaves nothing";

    auto* initializer = player->LevelEffectorInitializer.Get();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->Effector->GetComponent<EffectorVal>(), attack->EffectorVal.Get());
    auto* path = dynamic_cast<EffectorWithPathAttack*>(attack->Attacks[0].Get());
    EXPECT_EQ(path->Effector.Get(), initializer->Effector.Get());
    EXPECT_EQ(path->RayPredictor.Get(), attack->RayPredictor.Get());
    EXPECT_LT(initializer->Effector->transform().Position().y, -10.0f) << "the effector waits below the cells";

    EXPECT_EQ(root.GetComponent<CharacterJumper>()->CharacterAttack.Get(), attack);
    EXPECT_EQ(root.GetComponent<CharacterBridgeHandler>()->CharacterAttack.Get(), attack);
    ASSERT_NE(player->GameEndHelper, nullptr);
    EXPECT_TRUE(player->GameEndHelper->isFailed);
    EXPECT_NE(player->GameEndHelper->Tag, PlayerController::PLAYER_TAG);
}

TEST_F(FighterArenaFixture, RunReleaseAndTheCellsAlongThePredictedPathHeaveAndSettle) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    auto* attack = player->GetComponent<CharacterAttack>();
    CharacterMover* mover = player->Mover();
    CharacterAnimatorHandler* handler = attack->CharacterAnimatorHandler.Get();
    int starts = 0, effects = 0, ends = 0;
    std::vector<Vec3> launched;  // the prediction at the effect frame, the path the effector is sent on
    float length = 0.0f;
    handler->OnAttack.AddListener([&](bool endAnim) { ++(endAnim ? ends : starts); });
    handler->OnAttackEffectRun.AddListener([&] {
        ++effects;
        launched = attack->RayPredictor->GetPoints({0, 0, 0}, length);
    });

    // The first press starts the level; holding the stick up the screen runs into the field and across
    // the zone's entry volume.
    Down(CENTRE);
    ASSERT_FALSE(gm->GameOver);
    Drag(UP_THE_SCREEN);
    const Vec3 before = player->transform().Position();
    Frames(75);
    const Vec3 ran = player->transform().Position() - before;
    EXPECT_GT(ran.z, 6.0f);
    EXPECT_LT(std::abs(ran.x), 0.1f);
    EXPECT_TRUE(attack->IsActive()) << "crossing the entry volume arms the attacks";
    EXPECT_FALSE(zone->InTrigger->GetComponent<engine::Collider>()->enabled())
        << "the fighter's bridge handler met the zone's entry volume";

    ObjectTransformEffectorDeformer* deformer = zone->ObjectTransformEffectorDeformer.Get();
    ASSERT_NE(deformer, nullptr);
    ASSERT_TRUE(deformer->IsActive());
    ASSERT_EQ(deformer->CellCount(), 900u);
    std::vector<float> peak(deformer->CellCount(), -1e9f);
    auto trackCells = [&] {
        for (size_t i = 0; i < deformer->CellCount(); ++i)
            peak[i] = std::max(peak[i], zone->CellsRoot->transform().GetChild(int(i))->Position().y);
    };
    trackCells();
    for (size_t i = 0; i < deformer->CellCount(); ++i)
        ASSERT_LT(peak[i] - deformer->RestPosition(i).y, SETTLED) << "cell " << i << " rose before any attack";

    // What the player aims with: the predicted path shown on the ground.
    float shownLength = 0.0f;
    const std::vector<Vec3> shown = attack->RayPredictor->GetPoints({0, 0, 0}, shownLength);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shownLength, attack->minRayPredictor);  // open field ahead, no power yet
    EXPECT_EQ(attack->RayPredictor->Line->Positions.size(), shown.size());

    Up(UP_THE_SCREEN);
    auto* path = dynamic_cast<EffectorWithPathAttack*>(attack->Attacks[0].Get());
    engine::Transform& effector = path->Effector->transform();
    float farthest = 0.0f, offPath = 0.0f;
    bool stoppedDuringAttack = false;
    int frames = 0;
    while (ends == 0 && frames++ < 150) {
        Frames(1);
        trackCells();
        if (starts > 0 && ends == 0 && !mover->IsActive()) stoppedDuringAttack = true;
        const Vec3 e = effector.Position();
        if (effects > 0 && e.y > -10.0f) {
            offPath = std::max(offPath, DistanceToPath(e, launched));
            farthest = std::max(farthest, glm::length(Flat(e) - Flat(launched.front())));
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(effects, 1);
    ASSERT_EQ(ends, 1) << "the attack clip's end event never came";
    ASSERT_GE(launched.size(), 2u);
    const std::vector<Vec3>& predicted = launched;
    EXPECT_EQ(attack->AttackType, attack->DefaultAttackID);
    EXPECT_TRUE(stoppedDuringAttack);
    EXPECT_LT(offPath, 0.1f);
    EXPECT_GT(farthest, 0.9f * length) << "the effector travelled the predicted path";

    // Let the path finish and the cells settle.
    Frames(150);
    trackCells();
    EXPECT_LT(effector.Position().y, -10.0f) << "the effector is parked after its path";
    const float reach = attack->EffectorVal->EffectorDistance;
    int risen = 0;
    for (size_t i = 0; i < deformer->CellCount(); ++i) {
        const Vec3 rest = deformer->RestPosition(i);
        const float d = DistanceToPath(rest, predicted);
        const float y = zone->CellsRoot->transform().GetChild(int(i))->Position().y;
        if (d < 0.6f && glm::length(Flat(rest) - Flat(predicted.front())) < 0.9f * length) {
            EXPECT_GT(peak[i] - rest.y, RISEN) << "cell " << i << " on the path did not heave";
            ++risen;
        }
        if (d > reach + 1.0f) {
            EXPECT_LT(peak[i] - rest.y, SETTLED) << "cell " << i << " far off the path rose";
        }
        EXPECT_LT(std::abs(y - rest.y), SETTLED) << "cell " << i << " did not settle";
    }
    EXPECT_GT(risen, 5);

    // Free again: the stick runs the fighter once more.
    EXPECT_TRUE(mover->IsActive());
    EXPECT_FALSE(attack->IsAttacking());
    Down(CENTRE);
    Drag({0.62f, 0.5f});  // screen right: world +x
    const Vec3 again = player->transform().Position();
    Frames(25);
    EXPECT_GT(player->transform().Position().x - again.x, 2.0f);
    EXPECT_FALSE(gm->GameOver);
}

TEST_F(FighterArenaFixture, AtFullPowerTheReleasePlaysTheRingOnceThenTheDefaultAttackIsBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    auto* attack = player->GetComponent<CharacterAttack>();
    auto* ring = dynamic_cast<RingAttack*>(attack->Attacks[attack->PowerAttackID].Get());
    ASSERT_NE(ring, nullptr);
    engine::GameObject* wave = ring->InnerProxy.Get();
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->activeSelf());
    int ends = 0;
    attack->CharacterAnimatorHandler->OnAttack.AddListener([&](bool endAnim) { ends += endAnim; });

    Down(CENTRE);
    Drag(UP_THE_SCREEN);
    Frames(60);
    player->IncrementPower(attack->MaxPower);  // as the kills of a whole group would
    Frames(1);
    EXPECT_EQ(attack->NextAttack(), attack->PowerAttackID);
    Up(UP_THE_SCREEN);
    EXPECT_EQ(attack->AttackType, attack->PowerAttackID);

    bool waveShown = false;
    for (int i = 0; i < 150 && ends == 0; ++i) {
        Frames(1);
        waveShown = waveShown || wave->activeSelf();
    }
    ASSERT_EQ(ends, 1);
    EXPECT_TRUE(waveShown) << "the ring found no cell under the attack point";
    // The ring sits on a cell of the field, ahead of the fighter.
    const Vec3 at = ring->Proxy->transform().Position();
    EXPECT_GT(at.z, player->transform().Position().z);
    EXPECT_NEAR(at.y, zone->ObjectTransformEffectorDeformer->RestPosition(0).y, 0.6f);
    Frames(30);
    EXPECT_FALSE(wave->activeSelf()) << "the ring clip's end hides the wave";
    EXPECT_EQ(attack->AttackType, attack->DefaultAttackID);
    EXPECT_FLOAT_EQ(attack->Power(), 0.0f);
    EXPECT_TRUE(player->Mover()->IsActive());
}

// The lancer skin (30): its strike thrusts the effector straight along its facing and the cells on that
// line heave; at full power its release sends a shock wave instead, which moves the cells around the
// fighter but keeps those under its feet damped for a second, and blocks a second wave meanwhile.
TEST_F(FighterArenaFixture, TheLancerThrustsStraightAndItsPowerAttackIsAShockWave) {
    GamePrefs::Store().SetInt(GameManager::CURRENT_SKIN_KEY, 30);
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    auto* attack = player->GetComponent<CharacterAttack>();
    auto* thrust = dynamic_cast<EffectorAttack*>(attack->Attacks[attack->DefaultAttackID].Get());
    auto* shock = dynamic_cast<WaveAttack*>(attack->Attacks[attack->PowerAttackID].Get());
    ASSERT_NE(thrust, nullptr) << "the lancer's strike";
    ASSERT_NE(shock, nullptr) << "the lancer's power attack";
    int ends = 0;
    attack->CharacterAnimatorHandler->OnAttack.AddListener([&](bool endAnim) { ends += endAnim; });

    Down(CENTRE);
    Drag(UP_THE_SCREEN);
    Frames(75);
    ASSERT_TRUE(attack->IsActive());
    ObjectTransformEffectorDeformer* deformer = zone->ObjectTransformEffectorDeformer.Get();
    ASSERT_NE(deformer, nullptr);
    std::vector<float> peak(deformer->CellCount(), -1e9f);
    auto cell = [&](size_t i) { return zone->CellsRoot->transform().GetChild(int(i)); };
    auto track = [&] {
        for (size_t i = 0; i < deformer->CellCount(); ++i) peak[i] = std::max(peak[i], cell(i)->Position().y);
    };
    const Vec3 from = thrust->Parent->transform().Position();
    Up(UP_THE_SCREEN);
    engine::Transform& effector = thrust->Effector->transform();
    float maxOffLine = 0.0f, reached = 0.0f;
    for (int i = 0; i < 120 && ends == 0; ++i) {
        Frames(1);
        track();
        const Vec3 e = effector.Position();
        if (e.y < -10.0f) continue;
        maxOffLine = std::max(maxOffLine, std::abs(e.x - from.x));
        reached = std::max(reached, e.z - from.z);
    }
    ASSERT_EQ(ends, 1);
    Frames(60);
    track();
    EXPECT_LT(maxOffLine, 0.1f) << "straight ahead: the facing was +z";
    EXPECT_NEAR(reached, thrust->MaxRange, 0.3f);
    EXPECT_LT(effector.Position().y, -10.0f) << "parked after the thrust";
    int onLine = 0;
    for (size_t i = 0; i < deformer->CellCount(); ++i) {
        const Vec3 rest = deformer->RestPosition(i);
        if (std::abs(rest.x - from.x) < 0.6f && rest.z > from.z + 1.0f && rest.z < from.z + thrust->MaxRange - 1.0f) {
            EXPECT_GT(peak[i] - rest.y, RISEN) << "cell " << i << " on the thrust line did not heave";
            ++onLine;
        }
    }
    EXPECT_GT(onLine, 3);

    // Full power: the release is the shock wave.
    std::fill(peak.begin(), peak.end(), -1e9f);
    player->IncrementPower(attack->MaxPower);
    Frames(1);
    Down(CENTRE);
    Up(CENTRE);
    EXPECT_EQ(attack->AttackType, attack->PowerAttackID);
    bool damped = false;
    for (int i = 0; i < 30 && !shock->IsRunning(); ++i) Frames(1);
    ASSERT_TRUE(shock->IsRunning()) << "the wave went off";
    const Vec3 centre = shock->transform().Position();
    for (size_t i = 0; i < deformer->CellCount(); ++i) {
        const Vec3 rest = deformer->RestPosition(i);
        if (glm::length(Flat(rest) - Flat(centre)) < shock->IgnoredRadius - 0.6f)
            damped = damped ||
                     cell(i)->gameObject().GetComponent<engine::ImpulseListenerComponent>()->Gain == shock->MinGain;
    }
    EXPECT_TRUE(damped) << "the cells under the fighter answer with the lowered gain";
    // A second wave inside that second is ignored: were it let through, it would take the lowered gain
    // for the one to restore and leave the centre damped for good.
    shock->Attack(shock->transform(), {0, 0, 1});
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        track();
    }
    int moved = 0;
    for (size_t i = 0; i < deformer->CellCount(); ++i) {
        const float d = glm::length(Flat(deformer->RestPosition(i)) - Flat(centre));
        if (d > 2.5f && d < 4.5f && peak[i] - deformer->RestPosition(i).y > 0.1f) ++moved;
    }
    EXPECT_GT(moved, 10) << "the wave heaves the ring of cells around the fighter";
    Frames(30);  // past the wave's second
    EXPECT_FALSE(shock->IsRunning());
    for (size_t i = 0; i < deformer->CellCount(); ++i)
        ASSERT_EQ(cell(i)->gameObject().GetComponent<engine::ImpulseListenerComponent>()->Gain, 1.0f)
            << "gain restored";
}

}  // namespace arenaplay
