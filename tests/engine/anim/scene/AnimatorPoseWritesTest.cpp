// The Animator writes its rigs' transforms straight (no function objects per channel). These tests hold
// it to what a runtime over plain getter / setter targets writes: the same local poses, bit for bit,
// written in the same frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/AnimatorSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The 260 frames of the comparison below cover 5.2 s of animation at this step.
constexpr float DT = 0.02f;

// The humanoid rig with a rest pose away from the identity, so relative clips compose onto something.
GameObject* BuildPosedRig(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    // The tilt scales offset, rotation and stretch together. A tilt of 2 gives position (0.2, 0.5,
    // -0.06), Euler angles (14, -6, 22) and a y scale of 1.02.
    auto add = [](const char* n, GameObject* parent, float tilt) {
        GameObject* o = GameObject::Create(n, &parent->transform());
        o->transform().SetLocalPosition({0.1f * tilt, 0.5f, -0.03f * tilt});
        o->transform().SetLocalRotation(math::Euler({7.0f * tilt, -3.0f * tilt, 11.0f * tilt}));
        o->transform().SetLocalScale({1.0f, 1.0f + 0.01f * tilt, 1.0f});
        return o;
    };
    GameObject* hips = add("Hips", root, 1);
    GameObject* spine = add("Spine", hips, 2);
    add("Head", spine, -1);
    // The inner call creates the upper arm first and its result is the parent of the lower arm.
    add("LeftLowerArm", add("LeftUpperArm", spine, 3), -2);
    add("RightLowerArm", add("RightUpperArm", spine, -3), 2);
    add("LeftLowerLeg", add("LeftUpperLeg", hips, 0.5f), 4);
    add("RightLowerLeg", add("RightUpperLeg", hips, -0.5f), -4);
    return root;
}

// Lists a parent before its children, depth first. Two rigs built by the same function therefore
// give lists in which index i is the same bone.
void Collect(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (GameObject* child : t.Children()) Collect(child->transform(), out);
}

// Bindings in the function-object form, over the transforms' own getters and setters.
class FunctionBindings : public AnimBindings {
public:
    explicit FunctionBindings(GameObject& root) : _root(root) {}
    AnimTarget Resolve(const std::string& path, AnimProperty property) override {
        // A path without a transform gives an empty target, the same answer as for a property
        // outside the three handled below.
        Transform* t = _root.transform().Find(path);
        if (!t) return {};
        // The closures hold the raw pointer t, so the target also gets a watch on the object's
        // life to tell when that pointer may no longer be used.
        LifeWatch watch(t->gameObject().Life());
        switch (property) {
            case AnimProperty::LocalPosition:
                return AnimTarget::OfVec3([t] { return t->LocalPosition(); },
                                          [t](const Vec3& v) { t->SetLocalPosition(v); }, watch);
            case AnimProperty::LocalRotation:
                return AnimTarget::OfQuat([t] { return t->LocalRotation(); },
                                          [t](const Quat& q) { t->SetLocalRotation(q); }, watch);
            case AnimProperty::LocalScale:
                return AnimTarget::OfVec3([t] { return t->LocalScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); },
                                          watch);
            default: return {};
        }
    }
    void FireEvent(const std::string&, const AnimEventArg&) override {}

private:
    GameObject& _root;
};

using engine::math::SameBits;

}  // namespace

TEST(AnimatorPoseWrites, DirectTargetsWriteWhatFunctionTargetsWrite) {
    Resources::SetRoot(DM_TEST_CONTENT_DIR);
    Engine engine;
    AnimatorSystem::Install(engine);
    GameObject* direct = BuildPosedRig("Direct");
    GameObject* viaFunctions = BuildPosedRig("Functions");
    auto* animator = direct->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("anim/bot"));
    FunctionBindings bindings(*viaFunctions);
    // Shares the controller the animator already loaded, so both runtimes play the same data. The
    // bindings go in by pointer and are declared first, which makes them outlive the runtime.
    AnimatorRuntime reference(animator->Runtime().Controller(), &bindings);

    std::vector<Transform*> a, b;
    Collect(direct->transform(), a);
    Collect(viaFunctions->transform(), b);
    ASSERT_EQ(a.size(), b.size());
    // The root and its 11 bones: hips, spine, head, four arm parts and four leg parts.
    ASSERT_EQ(a.size(), 12u);

    // Idle, into Run and back (crossfades), an attack played over a run, a frozen stretch, a restart.
    auto script = [](int frame, AnimatorRuntime& r) {
        // Frames count steps of 0.02 s: the run starts at 0.2 s, the attack at 1.2 s, and the
        // speed is zero from 3.0 s to 3.4 s.
        if (frame == 0) r.SetFloat("Offset", 0.37f);
        if (frame == 10) r.SetFloat("Speed", 3.2f);
        if (frame == 60) r.Play("Attack");
        if (frame == 110) r.SetFloat("Speed", 0.0f);
        if (frame == 150) r.SetSpeed(0.0f);
        if (frame == 170) r.SetSpeed(1.0f);
        if (frame == 190) r.Play("Intro", 0, 0.0f);
    };
    int written = 0;
    std::vector<uint32_t> before(a.size()), beforeB(b.size());
    for (int frame = 0; frame < 260; ++frame) {
        // Both runtimes get the same commands before either one advances; any difference in the
        // inputs would make the bitwise comparison meaningless.
        script(frame, animator->Runtime());
        script(frame, reference);
        for (size_t i = 0; i < a.size(); ++i) {
            // Versions are taken after the script and right before Update, so the change seen
            // below is what Update itself wrote.
            before[i] = a[i]->Version();
            beforeB[i] = b[i]->Version();
        }
        // Steps the runtime directly and not through Engine::Frame, so each rig advances exactly
        // once per loop.
        animator->Runtime().Update(DT);
        reference.Update(DT);
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", " + a[i]->gameObject().name());
            // Compares bits, not values within a tolerance, so a different order of float
            // operations in one path would show up.
            ASSERT_TRUE(SameBits(a[i]->LocalPosition(), b[i]->LocalPosition()));
            ASSERT_TRUE(SameBits(a[i]->LocalRotation(), b[i]->LocalRotation()));
            ASSERT_TRUE(SameBits(a[i]->LocalScale(), b[i]->LocalScale()));
            // Written (marked dirty) in the same frames.
            const bool changedA = a[i]->Version() != before[i];
            ASSERT_EQ(changedA, b[i]->Version() != beforeB[i]);
            written += changedA;
            // World matrices are read on both rigs after the check, so both enter the next frame
            // in the same state and their version changes stay comparable.
            a[i]->LocalToWorld();
            b[i]->LocalToWorld();
        }
    }
    // Without this, two rigs that both stood still would pass. The count could reach 3120, which
    // is 260 frames times 12 transforms.
    EXPECT_GT(written, 500);  // the rig did move
}

TEST(AnimatorPoseWrites, TransformTargetReadsWritesAndStopsWithItsObject) {
    Engine engine;
    GameObject* o = GameObject::Create("Bone");
    o->transform().SetLocalPosition({1, 2, 3});
    // Alpha is no transform property, so the target comes back invalid.
    EXPECT_FALSE(AnimTarget::OfTransform(o->transform(), AnimProperty::Alpha).Valid());
    AnimTarget rotation = AnimTarget::OfTransform(o->transform(), AnimProperty::LocalRotation, LifeWatch(o->Life()));
    AnimTarget position = AnimTarget::OfTransform(o->transform(), AnimProperty::LocalPosition, LifeWatch(o->Life()));
    ASSERT_TRUE(rotation.Valid());
    EXPECT_EQ(rotation.Kind(), AnimValueKind::Quat);
    // A three-component value fills x, y and z, and w reads as 0.
    EXPECT_EQ(position.Read(), Vec4(1, 2, 3, 0));
    const Quat q = math::Euler({10, 20, 30});
    rotation.Write(Vec4(q.x, q.y, q.z, q.w));
    // Taken after the write above and before the world matrix is read, so the repeated write below
    // is measured against a settled transform.
    const uint32_t version = o->transform().Version();
    o->transform().LocalToWorld();
    rotation.WriteChanged(Vec4(q.x, q.y, q.z, q.w));  // the value it holds: nothing is marked
    EXPECT_EQ(o->transform().Version(), version);
    // The 9 in w is dropped, since a position has three components.
    position.WriteChanged(Vec4(4, 5, 6, 9));
    EXPECT_EQ(o->transform().LocalPosition(), Vec3(4, 5, 6));
    GameObject::Destroy(o);
    // Destruction is carried out by the frame, so the target is checked after it.
    engine.Frame(DT);
    EXPECT_FALSE(position.Valid());
    // The target outlives its bone here: a read gives zero and does not reach for the transform
    // that is gone.
    EXPECT_EQ(position.Read(), Vec4(0));
}
