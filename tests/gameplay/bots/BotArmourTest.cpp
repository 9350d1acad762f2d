// Armour on a bot: a heaved cell glances off it, unless the fighter's power attack is playing; and an
// armoured bot still counts for its group, so its zone waits for it.
#include <glm/glm.hpp>

#include "BotFixture.h"
#include "gameplay/bots/BotArmour.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/bots/GroupMover.h"

namespace bottest {
namespace {

using namespace Quorlin::Dunmarrow;

class BotArmourTest : public BotFixture {
protected:
    // A sentry alone in its group, in front of a fighter at the origin, its group active.
    void SetUp() override {
        BotFixture::SetUp();
        MakeFighter({0, 0, -8});
        engine::GameObject* root = engine::GameObject::Create("Bots", &level->transform());
        group = root->AddComponent<GroupMover>();
        group->PercentPowerForGroup = 40.0f;
        group->SetCleanZoneCallback([this] { ++cleaned; });
        sentry = Spawn("bots/bot_sentry", &root->transform(), {0, 0, 4});
        ASSERT_TRUE(sentry);
        Frames(1);
        group->Initialize(false);
        group->Activate(true);
        SetState(GameState::Start);
        handler = sentry->GetComponent<CellImpactDamageHandler>();
        armour = sentry->GetComponent<BotArmour>();
        ASSERT_TRUE(handler);
        ASSERT_TRUE(armour);
    }
    // A fresh cell under the sentry, heaved into its trigger.
    void HeaveUnder(float xOffset) {
        Vec3 p = sentry->transform().Position();
        Heave(MakeCell({p.x + xOffset, 0, p.z}), 1.5f);
    }
    GroupMover* group = nullptr;
    engine::GameObject* sentry = nullptr;
    CellImpactDamageHandler* handler = nullptr;
    BotArmour* armour = nullptr;
    int cleaned = 0;
};

TEST_F(BotArmourTest, CellsGlanceOffUntilThePowerAttackPlaysThenTheKillCountsOnce) {
    HeaveUnder(0.0f);
    EXPECT_FALSE(handler->IsKilled());
    EXPECT_EQ(armour->Deflected(), 1);
    EXPECT_EQ(group->AliveCount(), 1) << "an armoured bot keeps its zone from being cleaned";
    EXPECT_FLOAT_EQ(attack->Power(), 0.0f) << "a glancing hit is no kill";
    // Full power but not yet released: still only an ordinary heave.
    attack->IncrementPower(attack->MaxPower);
    HeaveUnder(0.3f);
    EXPECT_FALSE(handler->IsKilled());

    engine::Transform* plates = sentry->transform().Find("Armour");
    ASSERT_TRUE(plates);
    EXPECT_TRUE(plates->gameObject().activeInHierarchy());

    attack->Attack();  // the release at full power: the power attack plays
    ASSERT_TRUE(attack->IsPowerAttackRunning());
    HeaveUnder(-0.3f);
    EXPECT_TRUE(handler->IsKilled());
    EXPECT_FALSE(plates->gameObject().activeInHierarchy()) << "the armour stays standing over the body";
    EXPECT_EQ(armour->Deflected(), 2);
    EXPECT_EQ(group->AliveCount(), 0);
    Seconds(1.5f);
    EXPECT_EQ(cleaned, 1);
}

// Whatever shape the power attack takes, its blast breaks the armour of every sentry near the fighter
// once the release has played up to its strike, and of none farther off.
TEST_F(BotArmourTest, ThePowerAttacksBlastBreaksArmourWithinItsRadiusAtTheStrike) {
    const Vec3 at = sentry->transform().Position();
    engine::GameObject* far = Spawn("bots/bot_sentry", &group->transform(), at + Vec3(0, 0, 3.0f));
    ASSERT_TRUE(far);
    auto* farHandler = far->GetComponent<CellImpactDamageHandler>();
    fighter->transform().SetPosition(at - Vec3(0, 0, 3.0f));  // 3 from the sentry, 6 from the far one
    Frames(1);
    attack->IncrementPower(attack->MaxPower);
    attack->Attack();
    Seconds(armour->BreakDelay * 0.5f);
    EXPECT_FALSE(handler->IsKilled()) << "broken before the strike";
    Seconds(armour->BreakDelay);
    EXPECT_TRUE(handler->IsKilled());
    EXPECT_FALSE(farHandler->IsKilled()) << "broken beyond the blast's radius";
}

TEST_F(BotArmourTest, ASentryHoldsItsPostAsTheFighterComes) {
    const Vec3 start = sentry->transform().Position();
    fighter->transform().SetPosition({3, 0, 0});
    Seconds(2.0f);
    EXPECT_LT(glm::length(sentry->transform().Position() - start), 0.01f);
    EXPECT_FALSE(handler->IsKilled());
}

}  // namespace
}  // namespace bottest
