// The ragdoll's three ways of finding its bones and its switching, on a rig built in code.
#include "BotFixture.h"
#include "engine/anim/scene/Animator.h"
#include "engine/physics/scene/CapsuleCollider.h"
#include "gameplay/bots/BonesData.h"
#include "gameplay/bots/HumanRagdollExample.h"

namespace bottest {
namespace {

using namespace Quorlin::Casual::SDK;

// Builds a small rig in code, then checks which bones the ragdoll gathers and how it switches
// between animation and physics. MakeRig stores what it creates in the members, so body, hips,
// spine and animator refer to the latest rig only. Each test calls it and then runs a frame, so
// that the components can start before their results are read.
class RagdollTest : public BotFixture {
protected:
    // Body (animator) > Hips > Spine, plus a "Prop" body that is no humanoid bone and a "Tail" bone
    // object without a body.
    HumanRagdollExample* MakeRig(RagdollCreationMode mode) {
        body = engine::GameObject::Create("Body");
        animator = body->AddComponent<engine::Animator>();
        hips = Bone("Hips", &body->transform(), {0, 1, 0});
        spine = Bone("Spine", &hips->transform(), {0, 0.3f, 0});
        Bone("Prop", &spine->transform(), {0.3f, 0, 0});
        engine::GameObject::Create("Tail", &hips->transform());
        auto* ragdoll = body->AddComponent<HumanRagdollExample>();
        ragdoll->Animator = animator;
        ragdoll->Pelvis = hips;
        ragdoll->PelvisRB = hips->GetComponent<engine::Rigidbody>();
        ragdoll->SaveAndResetPelvis = true;
        // The mode and the references above have to be in place before the frame in which the
        // ragdoll gathers its bones.
        ragdoll->RagdollCreationMode = mode;
        if (mode == RagdollCreationMode::manual)
            ragdoll->HumanRagdoll.RagdollBones.push_back({engine::HumanoidBone::Spine,
                                                          spine->GetComponent<engine::Rigidbody>(),
                                                          spine->GetComponent<engine::Collider>(), spine});
        return ragdoll;
    }
    engine::GameObject* Bone(const std::string& name, engine::Transform* parent, Vec3 local) {
        auto* bone = engine::GameObject::Create(name, parent);
        bone->transform().SetLocalPosition(local);
        bone->AddComponent<engine::Rigidbody>()->IsKinematic = false;  // the modes must make it kinematic
        bone->AddComponent<engine::CapsuleCollider>()->Radius = 0.1f;
        return bone;
    }
    engine::GameObject* body = nullptr;
    engine::GameObject* hips = nullptr;
    engine::GameObject* spine = nullptr;
    engine::Animator* animator = nullptr;
};

// Runs the same rig through the three modes. The humanoid search yields Hips and Spine; the
// generic one also takes Prop and is expected to label all three with the id Hips; the manual mode
// keeps the one entry it was given. Tail has no body and appears in none of them.
TEST_F(RagdollTest, EachCreationModeFindsItsBonesAndLeavesThemToTheAnimation) {
    struct Case {
        RagdollCreationMode mode;
        std::vector<std::string> bones;
        std::vector<engine::HumanoidBone> ids;
    } cases[] = {
        {RagdollCreationMode::humanoid_auto,
         {"Hips", "Spine"},
         {engine::HumanoidBone::Hips, engine::HumanoidBone::Spine}},
        {RagdollCreationMode::generic_auto,
         {"Hips", "Spine", "Prop"},
         {engine::HumanoidBone::Hips, engine::HumanoidBone::Hips, engine::HumanoidBone::Hips}},
        {RagdollCreationMode::manual, {"Spine"}, {engine::HumanoidBone::Spine}},
    };
    for (const Case& c : cases) {
        HumanRagdollExample* ragdoll = MakeRig(c.mode);
        Frames(1);
        ASSERT_TRUE(ragdoll->HasRagdoll());
        const auto& bones = ragdoll->HumanRagdoll.RagdollBones;
        // Stops on a length mismatch, because the loop indexes the expected lists by the ragdoll's
        // bone count.
        ASSERT_EQ(bones.size(), c.bones.size()) << static_cast<int>(c.mode);
        for (size_t i = 0; i < bones.size(); ++i) {
            EXPECT_EQ(bones[i].Transform->name(), c.bones[i]);
            EXPECT_EQ(bones[i].Bone, c.ids[i]);
            // The bones were created non-kinematic, so the first check shows that the automatic
            // modes changed them. Nothing is asserted here about the state of the manual entry.
            if (c.mode != RagdollCreationMode::manual) {
                EXPECT_TRUE(bones[i].Rigidbody->IsKinematic);
                EXPECT_FALSE(bones[i].Collider->enabled());
            }
        }
        // Removes the rig and gives the removal a frame, so the next case does not meet a second
        // rig in the scene.
        engine::GameObject::Destroy(body);
        Frames(1);
    }
}

TEST_F(RagdollTest, SwitchingHandsTheBodyToPhysicsAndBackWithThePelvisRestored) {
    HumanRagdollExample* ragdoll = MakeRig(RagdollCreationMode::humanoid_auto);
    Frames(1);
    const Vec3 pelvisLocal = hips->transform().LocalPosition();
    ragdoll->EnableRagdoll();
    EXPECT_FALSE(animator->enabled());
    auto* hipsBody = hips->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(hipsBody->IsKinematic);
    EXPECT_TRUE(hips->GetComponent<engine::Collider>()->enabled());
    ragdoll->AddForce({0, 0, 50}, engine::ForceMode::Impulse);
    Seconds(0.3f);
    EXPECT_GT(glm::distance(hips->transform().LocalPosition(), pelvisLocal), 0.2f) << "the body falls and is pushed";

    // No frame runs before the checks below, so the pelvis must be put back by this call itself
    // and not by the animation later. MakeRig sets SaveAndResetPelvis for this.
    ragdoll->DisableRagdoll();
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(hipsBody->IsKinematic);
    EXPECT_FALSE(hips->GetComponent<engine::Collider>()->enabled());
    EXPECT_NEAR(glm::distance(hips->transform().LocalPosition(), pelvisLocal), 0.0f, 1e-4f);
}

// The ragdoll's manual list holds one bone, yet two are expected here: BonesData takes them from
// the animator. Prop and Tail are left out.
TEST_F(RagdollTest, BonesDataListsTheAnimatorsHumanoidBones) {
    MakeRig(RagdollCreationMode::manual);
    auto* data = body->AddComponent<BonesData>();
    data->Animator = animator;
    Frames(1);
    ASSERT_EQ(data->Bones.size(), 2u);
    EXPECT_EQ(data->Bones[0].Transform.Get(), hips);
    EXPECT_EQ(data->Bones[1].Bone, engine::HumanoidBone::Spine);
}

}  // namespace
}  // namespace bottest
