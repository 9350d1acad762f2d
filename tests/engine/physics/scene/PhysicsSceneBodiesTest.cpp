// Bodies, queries, joints and registration of the physics components in a running engine.
#include <cmath>
#include <memory>

#include "engine/assets/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/CharacterJoint.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "engine/physics/scene/PhysicsSceneFixture.h"

using namespace engine;
using physics_scene_test::PhysicsSceneTest;

TEST_F(PhysicsSceneTest, ADynamicBodyFallsAndItsTransformFollowsAndGameCodeCanTeleportIt) {
    GameObject* ball = Make("Ball", {0, 10, 0});
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    Step(50);  // one second
    float y = ball->transform().Position().y;
    EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.3f);
    EXPECT_EQ(ball->transform().Position(), rb->position());
    EXPECT_LT(rb->velocity().y, -9.0f);

    // Moving the transform (a player reset) teleports the body; it falls on from there.
    ball->transform().SetPosition({5, 20, 0});
    Step();
    EXPECT_NEAR(ball->transform().Position().x, 5.0f, 1e-4f);
    EXPECT_GT(ball->transform().Position().y, 19.0f);
}

TEST_F(PhysicsSceneTest, ChildCollidersJoinTheNearestBodyAndFallBackToStaticWhenItGoes) {
    GameObject* root = Make("Root", {0, 0, 0});
    GameObject* child = GameObject::Create("Hand", &root->transform());
    child->transform().SetLocalPosition({2, 0, 0});
    // The collider exists before the body: the body adopts it.
    auto* box = child->AddComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Rigidbody* rb = AddBody(root, true);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(Physics.World().GetColliderBody(box->Id()), rb->Body());
    EXPECT_NEAR(box->WorldCenter().x, 2.0f, 1e-4f);

    // Moving the kinematic root carries the child's shape.
    root->transform().SetPosition({0, 0, 3});
    Step();
    EXPECT_NEAR(box->WorldCenter().z, 3.0f, 1e-3f);
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody(), rb);

    GameObject::Destroy(rb);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->InWorld());
    EXPECT_NEAR(box->WorldCenter().x, 2.0f, 1e-4f);
}

// A collider moved out from under its body is not released with the body; when the body is switched off
// and on before the next step, the shape it had there is gone and it is made again where it now belongs.
TEST_F(PhysicsSceneTest, AColliderMovedAwayFromItsBodyIsRebuiltWhenTheBodyIsMadeAgain) {
    GameObject* root = Make("Root", {0, 0, 0});
    GameObject* child = GameObject::Create("Hand", &root->transform());
    child->transform().SetLocalPosition({2, 0, 0});
    auto* box = child->AddComponent<BoxCollider>();
    Rigidbody* rb = AddBody(root, true);
    Step();
    ASSERT_EQ(box->attachedRigidbody(), rb);
    child->transform().SetParent(nullptr);
    rb->SetEnabled(false);
    rb->SetEnabled(true);
    EXPECT_FALSE(box->InWorld());
    Step();
    EXPECT_TRUE(box->InWorld());
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsSceneTest, RaycastNamesTheColliderComponentAndTheTagOfItsObjectNow) {
    GameObject* wall = Make("Wall", {0, 0, 5}, "Reflect");
    wall->transform().SetLocalScale({2, 2, 2});  // 2 units thick after scale
    auto* box = wall->AddComponent<BoxCollider>();
    GameObject* volume = Make("Volume", {0, 0, 2}, "InOut");
    AddTrigger<BoxCollider>(volume);

    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider, box) << "triggers are skipped by default";
    EXPECT_EQ(hit.tag, "Reflect");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.transform(), &wall->transform());

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, ALL_LAYERS, hit, true));
    EXPECT_EQ(hit.tag, "InOut");

    wall->SetTag("NonReflect");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.tag, "NonReflect");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.5f, ALL_LAYERS)) << "beyond reach";
}

TEST_F(PhysicsSceneTest, LayerMasksFilterRaysAndOverlapsAndFollowTheObjectLayer) {
    GameObject* cell = Make("Cell", {0, 0, 0}, "Cell");
    cell->SetLayer(LayerMask::NameToLayer("Cell"));
    auto* cellBox = cell->AddComponent<BoxCollider>();
    GameObject* wall = Make("Wall", {3, 0, 0});
    wall->SetLayer(LayerMask::NameToLayer("Wall"));
    auto* wallBox = wall->AddComponent<BoxCollider>();

    uint32_t cells = LayerMask::GetMask({"Cell"});
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 2.0f, cells), std::vector<Collider*>{cellBox});
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 2.0f).size(), 2u);
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 20.0f, LayerMask::GetMask({"Wall"}), hit));
    EXPECT_EQ(hit.collider, wallBox);

    // Objects on "Ignore Raycast" are skipped by the default mask.
    wall->SetLayer(2);
    Step();
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {1, 0, 0}, hit)) << "ray starts past the wall";
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10.0f, ALL_LAYERS, hit));
}

TEST_F(PhysicsSceneTest, ExplosionForcePushesADynamicBodyAwayAndLiftsIt) {
    GameObject* bot = Make("Bot", {2, 0, 0});
    Rigidbody* rb = AddBody(bot, false, false);
    bot->AddComponent<CapsuleCollider>();
    rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 1.0f, ForceMode::Impulse);
    Step(10);
    Vec3 p = bot->transform().Position();
    EXPECT_GT(p.x, 2.1f);
    EXPECT_GT(p.y, 0.01f) << "the upwards modifier lifts";
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);

    // A kinematic body ignores forces; switching it on keeps it where it is, at rest.
    rb->SetKinematic(true);
    Vec3 before = bot->transform().Position();
    rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    Step(5);
    EXPECT_EQ(bot->transform().Position(), before);
}

TEST_F(PhysicsSceneTest, FieldsWrittenDirectlyApplyAtTheNextStep) {
    GameObject* o = Make("Bone", {0, 5, 0});
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>();
    rb->IsKinematic = true;
    Step(10);
    EXPECT_EQ(o->transform().Position().y, 5.0f);
    EXPECT_TRUE(Physics.World().IsKinematic(rb->Body()));
    rb->IsKinematic = false;
    rb->UseGravity = false;
    Step(10);
    EXPECT_EQ(o->transform().Position().y, 5.0f) << "gravity off";
    rb->UseGravity = true;
    Step(10);
    EXPECT_LT(o->transform().Position().y, 4.9f);
}

TEST_F(PhysicsSceneTest, ACharacterJointHoldsADynamicBoneToItsKinematicParent) {
    GameObject* spine = Make("Spine", {0, 5, 0});
    Rigidbody* spineRb = AddBody(spine, true);
    spine->AddComponent<SphereCollider>()->Radius = 0.2f;
    GameObject* arm = Make("Arm", {1, 5, 0});
    Rigidbody* armRb = AddBody(arm, true);
    armRb->Mass = 2.0f;
    arm->AddComponent<SphereCollider>()->Radius = 0.2f;
    auto* joint = arm->AddComponent<CharacterJoint>();
    joint->ConnectedBody = spineRb;
    joint->Anchor = {-1, 0, 0};  // at the spine
    Step();
    EXPECT_TRUE(joint->InWorld());

    armRb->SetKinematic(false);  // the ragdoll goes limp
    Step(100);
    Vec3 a = arm->transform().Position();
    EXPECT_NEAR(glm::length(a - spine->transform().Position()), 1.0f, 0.15f) << "hangs from the spine";
    EXPECT_LT(a.y, 5.0f);

    // Without the joint the bone falls away.
    joint->SetEnabled(false);
    EXPECT_FALSE(joint->InWorld());
    Step(50);
    EXPECT_LT(arm->transform().Position().y, 2.0f);
}

// An animated ragdoll bone (kinematic, its collider off) touches nothing, so the world leaves its pose
// to the transform and asks for it only when it needs it. Whatever asks must get the transform's pose
// of that moment, and a bone switched to a ragdoll must start there, at rest.
TEST_F(PhysicsSceneTest, AParkedBoneTakesItsTransformsPoseWheneverTheWorldNeedsIt) {
    GameObject* root = Make("Root", {0, 2, 0});
    GameObject* bone = Make("Bone", {0, 3, 0});
    bone->transform().SetParent(&root->transform(), true);
    Rigidbody* rb = AddBody(bone, true, false);
    auto* collider = bone->AddComponent<SphereCollider>();
    collider->Radius = 0.2f;
    collider->SetEnabled(false);
    auto animate = [&](int frame) {
        root->transform().SetPosition({0.1f * static_cast<float>(frame), 2, 0});
        bone->transform().SetLocalRotation(glm::angleAxis(0.05f * static_cast<float>(frame), Vec3(0, 0, 1)));
    };
    for (int frame = 1; frame <= 5; ++frame) {
        animate(frame);
        Step();
    }
    // Moved since the last step: a query sees the pose of now.
    animate(6);
    EXPECT_EQ(rb->position(), bone->transform().Position());
    EXPECT_EQ(rb->rotation(), glm::normalize(bone->transform().Rotation()));

    // The ragdoll goes limp between steps, after the bone moved again: it starts where it is drawn, at
    // rest.
    Step();
    animate(7);
    const Vec3 drawn = bone->transform().Position();
    collider->SetEnabled(true);
    rb->SetKinematic(false);
    EXPECT_EQ(rb->position(), drawn);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
    Step();
    EXPECT_NEAR(glm::length(bone->transform().Position() - drawn), 0.0f, 1e-5f) << "no gravity, no push";

    // Back to animated, with a trigger this time: a trigger does touch things, so it is kept up to date
    // every step and meets what the bone swings into.
    GameObject* wall = Make("Wall", {3, 3, 0});
    wall->AddComponent<BoxCollider>();
    auto* log = wall->AddComponent<physics_scene_test::TriggerLog>();
    rb->SetKinematic(true);
    collider->SetEnabled(false);
    AddTrigger<SphereCollider>(bone)->Radius = 0.2f;
    Step();
    EXPECT_TRUE(log->Calls.empty());
    root->transform().SetPosition({3, 2, 0});
    Step();
    EXPECT_EQ(log->Calls, std::vector<std::string>{"enter:Bone"});
}

// The engine tearing down destroys objects parents first: a bone whose pose the world leaves to it must
// not be asked for it on the way out (the sanitizer build sees any read of a freed parent).
TEST(PhysicsSceneTeardown, AnEngineGoingWithParkedBonesAsksNoneOfThemForItsPose) {
    auto engine = std::make_unique<Engine>();
    PhysicsSystem::Install(*engine);
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 4; ++i) {
        GameObject* bone = GameObject::Create("Bone");
        bone->transform().SetParent(&root->transform(), false);
        bone->AddComponent<Rigidbody>()->SetKinematic(true);
    }
    engine->RunFrames(2, engine->Time().fixedDeltaTime);
    root->transform().SetPosition({1, 0, 0});
    EXPECT_NO_FATAL_FAILURE(engine.reset());
}

TEST_F(PhysicsSceneTest, AJointIsMadeOnceItsBodiesAreThereAndMadeAgainWhenTheWorldLosesIt) {
    GameObject* spine = Make("Spine", {0, 5, 0});
    Rigidbody* spineRb = AddBody(spine, true);
    GameObject* arm = Make("Arm", {1, 5, 0});
    AddBody(arm, true);
    auto* joint = arm->AddComponent<CharacterJoint>();
    Step();
    EXPECT_FALSE(joint->InWorld()) << "nothing to connect to yet";

    // A plain field write names the other body: the waiting joint is made at the next step.
    joint->ConnectedBody = spineRb;
    Step();
    EXPECT_TRUE(joint->InWorld());

    // The other body goes (and its world joint with it), then comes back: the joint follows it.
    spineRb->SetEnabled(false);
    Step();
    EXPECT_FALSE(joint->InWorld());
    spineRb->SetEnabled(true);
    Step();
    EXPECT_TRUE(joint->InWorld());

    // Code that reaches into the world and destroys the joint gets it back at the next step too.
    PhysicsSystem::Current().World().DestroyJoint(joint->Id());
    EXPECT_FALSE(joint->InWorld());
    Step();
    EXPECT_TRUE(joint->InWorld());
}

TEST(PhysicsSceneFields, TypesAreRegisteredWithTheirFieldsAndLayerMasksReadNamesAndNumbers) {
    RegisterPhysicsTypes();
    const TypeInfo* box = TypeRegistry::Instance().Find("BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->FindField("Size"), nullptr);
    EXPECT_NE(box->FindField("isTrigger"), nullptr) << "from the Collider base";
    for (const char* name : {"Rigidbody", "SphereCollider", "CapsuleCollider", "CharacterJoint"})
        EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
    EXPECT_EQ(TypeRegistry::Instance().Find("Collider")->factory, nullptr) << "abstract";

    struct NoContext : FieldContext {
        GameObject* ResolveObject(const Value&, std::string*) override { return nullptr; }
        std::shared_ptr<const void> ResolveResource(const std::string&, const std::string&, std::string*) override {
            return nullptr;
        }
    } ctx;
    struct Case {
        Value In;
        bool Ok;
        uint32_t Mask;
    };
    const std::vector<Case> cases{
        {Value(int64_t(256)), true, 256u},
        {Value(int64_t(-1)), true, ALL_LAYERS},
        {Value(std::string("Cell")), true, LayerBit(8)},
        {Value(Value::Array{Value(std::string("Wall")), Value(std::string("Bot"))}), true, LayerBit(11) | LayerBit(9)},
        {Value(std::string("Wal")), false, 0},
        {Value(int64_t(1) << 40), false, 0},
        {Value(true), false, 0},
    };
    for (const Case& c : cases) {
        LayerMask mask;
        std::string error;
        EXPECT_EQ(FieldCodec<LayerMask>::Read(c.In, mask, ctx, &error), c.Ok) << c.In.ToText();
        if (c.Ok) EXPECT_EQ(mask.value, c.Mask) << c.In.ToText();
        else EXPECT_FALSE(error.empty());
    }
    std::string error;
    LayerMask mask;
    FieldCodec<LayerMask>::Read(Value(std::string("Wal")), mask, ctx, &error);
    EXPECT_NE(error.find("Wall"), std::string::npos) << "suggests the close name: " << error;

    ForceMode mode{};
    EXPECT_TRUE(FieldCodec<ForceMode>::Read(Value(std::string("Impulse")), mode, ctx, &error));
    EXPECT_EQ(mode, ForceMode::Impulse);
    EXPECT_EQ(LayerMask::LayerToName(12), "Ragdoll");
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}

// After steps in which nothing moved, each step reads only what moved: a write to a resting collider's
// fields, a move of a resting object's ancestor and a move of a resting static collider must still
// reach the world at the next step.
TEST_F(PhysicsSceneTest, ARestingFieldStillHearsEveryChangeAtTheNextStep) {
    GameObject* zone = Make("Zone", {0, 0, 0});
    GameObject* cells = GameObject::Create("Cells", &zone->transform());
    GameObject* cell = GameObject::Create("Cell", &cells->transform());
    Rigidbody* cellBody = AddBody(cell, true, false);
    auto* cellBox = cell->AddComponent<BoxCollider>();
    GameObject* wall = GameObject::Create("Wall", &zone->transform());
    wall->transform().SetLocalPosition({5, 0, 0});
    auto* wallBox = wall->AddComponent<BoxCollider>();
    Step(5);

    cellBox->Size = {2, 1, 2};
    Step();
    EXPECT_EQ(Physics.World().GetColliderGeometry(cellBox->Id()).Size, Vec3(2, 1, 2));

    Step(3);
    zone->transform().SetPosition({0, 0, 10});
    Step();
    EXPECT_NEAR(Physics.World().GetPosition(cellBody->Body()).z, 10.0f, 1e-4f);
    EXPECT_NEAR(wallBox->WorldCenter().z, 10.0f, 1e-4f);

    Step(3);
    wall->transform().SetLocalPosition({-5, 0, 0});
    wallBox->Center = {0, 1, 0};
    Step();
    EXPECT_NEAR(wallBox->WorldCenter().x, -5.0f, 1e-4f);
    EXPECT_NEAR(wallBox->WorldCenter().y, 1.0f, 1e-4f);

    // A collider enabled again on an object that did not move takes its shape from its fields.
    Step(3);
    cellBox->SetEnabled(false);
    cellBox->Size = {3, 1, 3};
    cellBox->SetEnabled(true);
    Step();
    EXPECT_EQ(Physics.World().GetColliderGeometry(cellBox->Id()).Size, Vec3(3, 1, 3));

    // A collider moved out from under its body keeps its shape there; resting since, it is still made
    // again where it belongs once that body goes and comes back.
    GameObject* lid = GameObject::Create("Lid", &cell->transform());
    lid->transform().SetLocalPosition({0, 2, 0});
    auto* lidBox = lid->AddComponent<BoxCollider>();
    Step();
    EXPECT_EQ(lidBox->attachedRigidbody(), cellBody);
    lid->transform().SetParent(nullptr, true);
    Step(3);
    cellBody->SetEnabled(false);
    cellBody->SetEnabled(true);
    Step();
    EXPECT_TRUE(lidBox->InWorld());
    EXPECT_EQ(lidBox->attachedRigidbody(), nullptr);
    EXPECT_NEAR(lidBox->WorldCenter().y, 2.0f, 1e-4f);
}
