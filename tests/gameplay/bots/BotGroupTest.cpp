// Bot groups built from the shipped templates, killed by cells rising into their triggers.
#include <glm/glm.hpp>

#include "BotFixture.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/SphereCollider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "flow/GameEndHelper.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/bots/DamageMaterialActivator.h"
#include "gameplay/bots/DamageRagdollActivator.h"
#include "gameplay/bots/DeathFXSpawner.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/bots/HumanRagdollExample.h"
#include "gameplay/collectibles/GUIEffectSpawner.h"
#include "gameplay/fighter/CharacterMover.h"

namespace bottest {
namespace {

using namespace Quorlin::Dunmarrow;
using Quorlin::Casual::SDK::HumanRagdollExample;

// Spawns the small bot group with SetUpGroup, kills its bots with rising cells, and checks what a
// kill sets off: damage, alive count, fighter power, ragdoll, dissolve, death effect and the
// delayed zone callback. Tests that use group or bots must call SetUpGroup first, as both are
// empty until then. The bots list holds plain pointers, so a test that runs past a bot's removal
// keeps an engine::Ref, which turns false once the object is gone.
class BotGroupTest : public BotFixture {
protected:
    // The four-bot group in front of a fighter at the origin, set up as the level controller does.
    void SetUpGroup(bool wait = true, float power = 100.0f) {
        MakeFighter({0, 0, -8});
        engine::GameObject* root = Spawn("bots/group_small", &level->transform(), {0, 0, 4});
        ASSERT_TRUE(root);
        group = root->GetComponent<GroupMover>();
        ASSERT_TRUE(group);
        // The group's power is shared among its bots: with the default 100 and four bots, one kill
        // adds 100 / 4 = 25 to the fighter's gauge.
        group->PercentPowerForGroup = power;
        group->SetCleanZoneCallback([this] { ++cleaned; });
        Frames(1);  // the bots' components start
        group->Initialize(wait);
        SetState(GameState::Start);
        for (auto& mover : group->Bots()) bots.push_back(&mover->gameObject());
        ASSERT_EQ(bots.size(), 4u);
    }
    // Puts a cell at height 0 under bot i, shifted by xOffset along world x, and heaves it by 1.5.
    // The position is read at the moment of the call, so this also finds a bot that has been
    // chasing. It asserts nothing itself; callers check the outcome.
    engine::GameObject* Kill(size_t i, float xOffset = 0.0f) {
        Vec3 p = bots[i]->transform().Position();
        engine::GameObject* cell = MakeCell({p.x + xOffset, 0, p.z});
        Heave(cell, 1.5f);
        return cell;
    }
    GroupMover* group = nullptr;
    std::vector<engine::GameObject*> bots;
    int cleaned = 0;
};

TEST_F(BotGroupTest, ShippedBotAndCollectibleTemplatesLoad) {
    for (const char* path :
         {"bots/bot_grunt", "bots/bot_brute", "bots/grunt_death_fx", "bots/brute_death_fx", "bots/group_small",
          "bots/group_wide", "bots/group_brutes", "collectibles/coin_small", "collectibles/coin_big",
          "collectibles/key", "collectibles/ui_fever", "collectibles/ui_banners"}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(engine::Resources::Load(path, &errors))
            << path << ": " << (errors.empty() ? "missing" : errors.front());
    }
}

TEST_F(BotGroupTest, RisingCellKillsABotOnceAndEveryReactionRunsOnce) {
    SetUpGroup();
    group->Activate(true);
    engine::Ref<engine::GameObject> bot(bots[0]);
    auto* handler = bot->GetComponent<CellImpactDamageHandler>();
    EXPECT_FLOAT_EQ(handler->FillPlayerFeverValue, 25.0f);
    int damages = 0;
    handler->OnDamage().AddListener([&](Vec3) { ++damages; });
    Frames(2);
    EXPECT_FALSE(handler->IsKilled()) << "resting cells must not reach the trigger";

    Kill(0, 0.3f);
    EXPECT_TRUE(handler->IsKilled());
    EXPECT_EQ(damages, 1);
    auto* mover = bot->GetComponent<CharacterMover>();
    EXPECT_TRUE(mover->WasKilled());
    EXPECT_FALSE(mover->IsActive());
    EXPECT_EQ(group->AliveCount(), 3);
    EXPECT_FLOAT_EQ(attack->Power(), 25.0f);
    EXPECT_TRUE(bot->GetComponent<DamageMaterialActivator>()->IsKilled());
    EXPECT_TRUE(bot->GetComponent<DeathFXSpawner>()->IsKilled());
    auto* ragdoll = bot->GetComponentInChildren<HumanRagdollExample>();
    ASSERT_TRUE(ragdoll);
    EXPECT_TRUE(ragdoll->IsRagdollEnabled());

    // A second cell through the same bot changes nothing.
    Kill(0, -0.3f);
    // Had the second cell counted, there would be 2 damage events, 2 bots alive and a power of 50.
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(group->AliveCount(), 3);
    EXPECT_FLOAT_EQ(attack->Power(), 25.0f);
}

// The fighter loses when a bot reaches its enemy trigger; a killed bot lying where the fighter walks
// must not: only the live one next to it does.
TEST_F(BotGroupTest, AKilledBotNoLongerTouchesTheFighter) {
    // The group is left waiting, so a bot comes near the fighter only when the test puts it there.
    SetUpGroup();
    engine::GameObject* enemyTrigger = engine::GameObject::Create("EnemyTrigger", &fighter->transform());
    auto* sphere = enemyTrigger->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->Radius = 0.7f;
    // The sphere covers heights from 1 - 0.7 = 0.3 to 1 + 0.7 = 1.7 above the fighter's origin.
    sphere->Center = Vec3(0, 1, 0);
    auto* end = enemyTrigger->AddComponent<Quorlin::Casual::SDK::GameEndHelper>();
    end->isFailed = true;
    end->Tag = "Bot";
    int touched = 0;
    end->TriggeredEvent.AddListener([&] { ++touched; });
    Frames(1);

    Kill(0);
    ASSERT_TRUE(bots[0]->GetComponent<CellImpactDamageHandler>()->IsKilled());
    bots[0]->transform().SetPosition(fighter->transform().Position());
    Frames(3);
    EXPECT_EQ(touched, 0) << "a dead bot's body lost the level";

    // The control case: a live bot gets the same move and the same three frames, so the zero above
    // comes from the kill and not from a trigger that cannot fire. The count of 1 also shows that
    // staying inside does not fire again each frame.
    bots[1]->transform().SetPosition(fighter->transform().Position());
    Frames(3);
    EXPECT_EQ(touched, 1) << "a live bot still reaches the fighter";
}

TEST_F(BotGroupTest, KilledBotRagdollsWithItsBonesAndIsThrownAwayFromTheHitSide) {
    SetUpGroup();
    group->Activate(true);
    auto* ragdoll = bots[1]->GetComponentInChildren<HumanRagdollExample>();
    ASSERT_TRUE(ragdoll && ragdoll->HasRagdoll());
    // Eleven humanoid bones, each with a body and a collider, kinematic and switched off while alive.
    ASSERT_EQ(ragdoll->HumanRagdoll.RagdollBones.size(), 11u);
    for (const auto& bone : ragdoll->HumanRagdoll.RagdollBones) {
        EXPECT_TRUE(bone.Rigidbody->IsKinematic);
        EXPECT_FALSE(bone.Collider->enabled());
    }
    // Start position and direction are copied before the kill, because the bones move once physics
    // takes over.
    const float startX = ragdoll->Pelvis->transform().Position().x;
    // The cell comes from greater world x; the bot faces -z, so its -right is +x.
    const Vec3 right = ragdoll->transform().Right();
    // Only the kill force is under test: the cell is taken away as soon as it has killed.
    auto* handler = bots[1]->GetComponent<CellImpactDamageHandler>();
    Vec3 p = bots[1]->transform().Position();
    engine::GameObject* cell = MakeCell({p.x + 0.35f, 0, p.z});
    // Lifts the cell 0.1 per frame, for at most 20 frames or 2 units, and stops as soon as the
    // handler reports the kill.
    for (int i = 0; i < 20 && !handler->IsKilled(); ++i) {
        cell->transform().Translate({0, 0.1f, 0});
        Frames(1);
    }
    ASSERT_TRUE(handler->IsKilled());
    engine::GameObject::Destroy(cell);
    for (const auto& bone : ragdoll->HumanRagdoll.RagdollBones) {
        EXPECT_FALSE(bone.Rigidbody->IsKinematic);
        EXPECT_TRUE(bone.Collider->enabled());
    }
    Seconds(0.3f);
    const float moved = ragdoll->Pelvis->transform().Position().x - startX;
    // Facing -z makes right.x about -1, so -right.x is about +1: the pelvis must have moved more
    // than 0.1 towards +x, the side the cell came from.
    EXPECT_GT(moved * -right.x, 0.1f) << "thrown towards the ragdoll's -right";
}

// Asks KillForceFor directly, with no kill and no physics, so each part of the force can be
// compared with the activator's settings.
TEST_F(BotGroupTest, KillForceSideFollowsTheDamagePoint) {
    SetUpGroup();
    auto* activator = bots[0]->GetComponent<DamageRagdollActivator>();
    const auto& t = activator->HumanRagdoll->transform();
    const Vec3 at = t.Position();
    // dx is a world x offset from the ragdoll's position. With the bots facing -z, right points to
    // -x: a hit at +0.5 pushes along -right, one at -0.5 along +right, and a hit dead centre falls
    // to +right as well.
    struct Case {
        float dx;
        float sign;  // of the side term along the ragdoll's right
    } cases[] = {{+0.5f, -1.0f}, {-0.5f, +1.0f}, {0.0f, +1.0f}};
    for (const Case& c : cases) {
        Vec3 f = activator->KillForceFor(at + Vec3(c.dx, 0, 0));
        EXPECT_NEAR(glm::dot(f, t.Right()), c.sign * activator->KillForceLeftRight, 1e-3f) << c.dx;
        EXPECT_NEAR(glm::dot(f, t.Forward()), -activator->KillForceBackward, 1e-3f);
        EXPECT_NEAR(f.y, activator->KillForce, 1e-3f);
    }
}

TEST_F(BotGroupTest, LastKillCleansTheZoneOnceAfterOneSecond) {
    SetUpGroup();
    auto* banners = Spawn("collectibles/ui_banners", nullptr, {0, 0, 0})->GetComponent<GUIEffectSpawner>();
    group->Activate(true);
    for (size_t i = 0; i < 3; ++i) Kill(i);
    EXPECT_EQ(group->AliveCount(), 1);
    EXPECT_FALSE(group->ZoneCleaned());
    // The flag flips with the last kill but the callback waits: the checks at 0.8 s and at 0.8 +
    // 0.3 = 1.1 s bracket the one-second delay.
    Kill(3);
    EXPECT_TRUE(group->ZoneCleaned());
    EXPECT_FLOAT_EQ(attack->Power(), 100.0f) << "the whole group fills the gauge";
    EXPECT_EQ(cleaned, 0);
    Seconds(0.8f);
    EXPECT_EQ(cleaned, 0);
    Seconds(0.3f);
    EXPECT_EQ(cleaned, 1);
    EXPECT_TRUE(banners->ZoneCleanedPlaying());
    // Late kill reports change nothing.
    group->OnBotKilled();
    group->OnBotKilled();
    // Longer than the one-second delay, so a callback scheduled by the extra reports would have
    // arrived by now and raised cleaned above 1.
    Seconds(1.5f);
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(group->AliveCount(), 0);
}

TEST_F(BotGroupTest, BotsWaitForTheirZoneThenChaseAndFreezeOnExit) {
    SetUpGroup();
    auto distance = [&](size_t i) {
        return glm::distance(bots[i]->transform().Position(), fighter->transform().Position());
    };
    const float before = distance(0);
    Seconds(0.5f);
    EXPECT_NEAR(distance(0), before, 1e-3f) << "a waiting group stands still";
    EXPECT_FALSE(group->IsActive());

    group->Activate(true);
    EXPECT_EQ(group->AliveCount(), 4);
    Seconds(0.5f);
    EXPECT_LT(distance(0), before - 0.5f);

    group->Activate(false);
    // Sampled one frame after the stop, so a step already under way does not count as movement.
    Frames(1);
    const Vec3 frozen = bots[0]->transform().Position();
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(bots[0]->transform().Position(), frozen), 0.0f, 1e-3f);

    // Entering again chases again without counting anyone twice.
    Kill(2);
    // Bot 2 died while the group was switched off and was still counted, 4 - 1 = 3. Activating
    // again must leave that number alone.
    group->Activate(true);
    EXPECT_EQ(group->AliveCount(), 3);
    EXPECT_FALSE(bots[2]->GetComponent<CharacterMover>()->IsActive()) << "a dead bot is not woken";
}

TEST_F(BotGroupTest, DonePausesTheGroupButItsBotsStillDieAndCount) {
    SetUpGroup();
    group->Activate(true);
    Seconds(0.2f);
    SetState(GameState::Done);
    EXPECT_FALSE(group->IsActive());
    Frames(1);
    const Vec3 frozen = bots[0]->transform().Position();
    SetState(GameState::Start);  // a revive: the group does not wake
    Seconds(0.4f);
    EXPECT_NEAR(glm::distance(bots[0]->transform().Position(), frozen), 0.0f, 1e-3f);
    // These bots die after the pause, and the zone is cleaned only if their deaths are still
    // counted.
    for (size_t i = 0; i < 4; ++i) Kill(i);
    EXPECT_TRUE(group->ZoneCleaned());
}

TEST_F(BotGroupTest, DeadBotsDissolveAndLeaveAfterTheirDelayWhileTheEffectStaysWithTheLevel) {
    SetUpGroup();
    group->Activate(true);
    // The Ref tells when the bot is removed. The component pointers below are plain, so they may
    // be used only while the bot exists; the last such use is the read of DestroyDelay.
    engine::Ref<engine::GameObject> bot(bots[0]);
    auto* material = bot->GetComponent<DamageMaterialActivator>();
    auto* ragdoll = bot->GetComponent<DamageRagdollActivator>();
    auto* fx = bot->GetComponent<DeathFXSpawner>();
    auto* renderer = bot->GetComponentInChildren<engine::MeshRenderer>();
    Kill(0);

    // Material swapped at once, the fade starts after LaunchDissolveDelay.
    const float alpha0 = renderer->GetColor(DamageMaterialActivator::BASE_COLOR).w;
    EXPECT_NE(renderer->GetColor(DamageMaterialActivator::BASE_COLOR),
              engine::Color(226 / 255.0f, 71 / 255.0f, 47 / 255.0f, 1));
    EXPECT_FALSE(material->DissolveStarted());
    // The extra 0.1 s moves past the start of the fade, so half a duration later alpha lies
    // between 0 and alpha0, and after the second half it has reached 0.
    Seconds(material->LaunchDissolveDelay + 0.1f);
    EXPECT_TRUE(material->DissolveStarted());
    Seconds(material->DissolveDuration * 0.5f);
    const float alphaMid = renderer->GetColor(DamageMaterialActivator::BASE_COLOR).w;
    EXPECT_LT(alphaMid, alpha0);
    EXPECT_GT(alphaMid, 0.0f);
    Seconds(material->DissolveDuration * 0.5f);
    EXPECT_NEAR(renderer->GetColor(DamageMaterialActivator::BASE_COLOR).w, 0.0f, 1e-3f);

    // The death effect is a burst under the level root.
    engine::Ref<engine::GameObject> effect(fx->LastSpawned());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().Parent(), &level->transform());
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystemComponent>());

    // Removed DestroyDelay seconds after the kill (some of which the dissolve already took).
    const float elapsed = material->LaunchDissolveDelay + 0.1f + material->DissolveDuration;
    // Adding this wait to elapsed gives DestroyDelay - 0.2, just short of the removal; the 0.4 s
    // after it ends 0.2 s past. DestroyDelay must be greater than elapsed + 0.2, or the wait would
    // be negative.
    Seconds(ragdoll->DestroyDelay - elapsed - 0.2f);
    EXPECT_TRUE(bot);
    Seconds(0.4f);
    EXPECT_FALSE(bot);
    EXPECT_TRUE(effect);
    engine::GameObject::Destroy(level);
    Frames(1);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace bottest
