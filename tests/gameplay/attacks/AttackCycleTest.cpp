// The attack cycle, the power cycle and the combo count.
#include "../ArenaFixture.h"
#include "deform/EffectorVal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "gameplay/attacks/BaseAttack.h"
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/attacks/ComboView.h"

namespace arenatest {

// Stands in for a real attack and only notes the direction it was given, so the size of runs tells
// how often the clip's effect event reached this kind of attack.
class RecordingAttack : public BaseAttack {
public:
    void Attack(engine::Transform&, Vec3 direction) override { runs.push_back(direction); }
    std::vector<Vec3> runs;
};

class AttackFixture : public ArenaFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it registers the types and creates the manager and
        // level; MakeFighter then sets body, which the listener below uses.
        ArenaFixture::SetUp();
        auto* f = MakeFighter({0, 0, 0});
        handler = f->AddComponent<CharacterAnimatorHandler>();
        attack = f->AddComponent<CharacterAttack>();
        attack->CharacterAnimatorHandler = handler;
        kinds[0] = engine::GameObject::Create("Default")->AddComponent<RecordingAttack>();
        kinds[1] = engine::GameObject::Create("Power")->AddComponent<RecordingAttack>();
        attack->Attacks = {kinds[0], kinds[1]};
        effector = engine::GameObject::Create("Effector")->AddComponent<EffectorVal>();
        attack->EffectorVal = effector;
        // With these bounds the reach runs from 2 to 6, so each tenth of full power adds 0.4.
        attack->minEffectorVal = 2.0f;
        attack->maxEffectorVal = 6.0f;
        // The mover listens to the handler as the fighter's does: stopped from start to end.
        handler->OnAttack.AddListener([this](bool end) { body->SetMovementActive(end); });
        attack->OnSizeUp.AddListener([this] { banners.push_back("size"); });
        attack->OnSuperPower.AddListener([this] { banners.push_back("super"); });
        Frames(1);
    }
    // Press and release are queued in separate frames at the same point, so there is no drag
    // between them. OnUpdate is called only after the frame that carries the release.
    void Release() {
        eng.Input().Queue({engine::InputEventType::PointerDown, {0.5f, 0.6f}, "", 0});
        Frames(1);
        eng.Input().Queue({engine::InputEventType::PointerUp, {0.5f, 0.6f}, "", 0});
        Update();
    }
    void Update() {
        // The frame runs first so that queued input has been taken in by the time OnUpdate looks
        // at it.
        Frames(1);
        attack->OnUpdate();  // PlayerController's per-frame call
    }
    // The attack clip's three events, with the end delay played out.
    void PlayClip() {
        // The order is that of the clip: start, effect, end. No frame runs here, so the delay
        // after the end event is still ahead on return and the caller has to play it out with
        // Frames.
        handler->AttackStart_AnimEvent();
        handler->AttackEffectRun_AnimEvent();
        handler->AttackEnd_AnimEvent();
    }
    CharacterAnimatorHandler* handler = nullptr;
    CharacterAttack* attack = nullptr;
    RecordingAttack* kinds[2]{};
    EffectorVal* effector = nullptr;
    std::vector<std::string> banners;
};

TEST_F(AttackFixture, ReleaseRunsOneCycleAndFreesTheFighterAfterTheEndDelay) {
    Release();
    Release();  // ignored: still attacking
    ASSERT_EQ(body->attacks, std::vector<int>{0});
    PlayClip();
    EXPECT_EQ(kinds[0]->runs.size(), 1u);
    // The listener has been called with false at the start only; the true that frees the fighter
    // comes when the end delay is over.
    EXPECT_EQ(body->moves, std::vector<bool>{false});
    handler->AttackEnd_AnimEvent();  // a second end event during the wait is ignored
    Frames(5);                       // 0.1 s
    EXPECT_TRUE(attack->IsAttacking());
    // Eleven frames in all, 0.22 s, so the delay must end between 0.1 s and 0.22 s. A single true
    // in moves shows that the extra end event did not finish the cycle twice.
    Frames(6);
    EXPECT_FALSE(attack->IsAttacking());
    EXPECT_EQ(body->moves, (std::vector<bool>{false, true}));
    Release();
    EXPECT_EQ(body->attacks, (std::vector<int>{0, 0}));
}

TEST_F(AttackFixture, PowerThresholdsBannersReachAndThePowerAttack) {
    struct Step {
        float add;
        std::vector<std::string> banners;
        float reach;
    };
    // Power is added step by step to 30, 60 and 100, while the banner lists are running totals.
    // Reach is 2 + 4 * power / 100, so 3.2 and then 4.4; at full power it falls back to the
    // minimum of 2.
    const Step steps[] = {{30, {"size"}, 2.0f + 4.0f * 0.3f},
                          {30, {"size", "size"}, 2.0f + 4.0f * 0.6f},
                          {40, {"size", "size", "super"}, 2.0f}};
    for (const Step& s : steps) {
        attack->IncrementPower(s.add);
        Update();
        Update();  // a banner plays once per crossing
        EXPECT_EQ(banners, s.banners) << "after +" << s.add;
        EXPECT_NEAR(effector->EffectorDistance, s.reach, 1e-4f) << "after +" << s.add;
    }
    EXPECT_EQ(attack->NextAttack(), 1);
    Release();
    EXPECT_EQ(body->attacks.back(), 1);
    // Power is spent at the release itself, before any event of the clip has arrived.
    EXPECT_EQ(attack->Power(), 0.0f);
    attack->IncrementPower(50);  // kills during the power attack do not carry over
    PlayClip();
    // Twelve frames are 0.24 s, enough to outlast the end delay, so the next release is accepted
    // and must be an ordinary attack again.
    Frames(12);
    EXPECT_EQ(kinds[1]->runs.size(), 1u);
    EXPECT_EQ(attack->Power(), 0.0f);
    EXPECT_EQ(attack->AttackType, 0);
    Release();
    EXPECT_EQ(body->attacks.back(), 0);
}

TEST_F(AttackFixture, DeveloperKeysCycleTheAttackAndFillPower) {
    eng.Input().Queue({engine::InputEventType::KeyDown, {}, "1"});
    Update();
    EXPECT_EQ(attack->AttackType, 1);
    eng.Input().Queue({engine::InputEventType::KeyUp, {}, "1"});
    // The first key is let go in the same frame that the second goes down, so only the second
    // press is new to this update.
    eng.Input().Queue({engine::InputEventType::KeyDown, {}, "2"});
    Update();
    EXPECT_EQ(attack->Power(), attack->MaxPower);
    EXPECT_EQ(attack->NextAttack(), attack->PowerAttackID);
}

TEST_F(AttackFixture, ComboCountsKillsAndLabelExpires) {
    auto* label = engine::GameObject::Create("Combo");
    engine::Ref<engine::GameObject> labelRef(label);
    auto* view = label->AddComponent<ComboView>();
    auto* proxyObject = engine::GameObject::Create("Proxy", &label->transform());
    view->Proxy = proxyObject->AddComponent<engine::RectTransform>();
    view->Text = proxyObject->AddComponent<engine::UiText>();
    view->MainText = label->AddComponent<engine::UiText>();
    // Starts hidden so that the activeSelf check below proves that SetCount switched it on.
    proxyObject->SetActive(false);
    // A count of 2 stays below this limit and shows only "x2"; a count of 3 reaches it and brings
    // up the main text as well.
    view->MegaComboCount = 3;
    Release();
    attack->IncrementPower(1);
    attack->IncrementPower(1);
    EXPECT_EQ(attack->ComboCount(), 2);
    view->SetCount(2);
    EXPECT_TRUE(proxyObject->activeSelf());
    EXPECT_EQ(view->Text->Text, "x2");
    view->SetCount(3);
    EXPECT_EQ(view->MainText->Text, "MEGACOMBO");
    view->Launch();
    view->SetCount(4);  // leaving: ignored
    EXPECT_EQ(view->Text->Text, "x3");
    // Twenty frames are 0.4 s, by which time the label has removed itself. The view and its texts
    // go with it, so only the reference may be checked from here on.
    Frames(20);
    EXPECT_FALSE(labelRef);  // destroyed after its flight
}

}  // namespace arenatest
