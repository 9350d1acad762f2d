/*
 * Pins the numeric bone ids and their names, then checks that an avatar file maps those names to
 * rig paths. The ids are compared as plain numbers, so reordering the enum fails here even if
 * names still round-trip.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimLoader.h"
#include "engine/anim/HumanoidAvatar.h"
#include "engine/anim/HumanoidBone.h"

using namespace engine;

TEST(HumanoidBone, StandardIdsAndNamesRoundTrip) {
    EXPECT_EQ(int(HumanoidBone::Hips), 0);
    EXPECT_EQ(int(HumanoidBone::Head), 10);
    EXPECT_EQ(int(HumanoidBone::LeftHand), 17);
    EXPECT_EQ(int(HumanoidBone::RightFoot), 6);
    EXPECT_EQ(int(HumanoidBone::UpperChest), 54);
    // Ids start at 0, so the highest one, 54, gives 55 bones.
    EXPECT_EQ(HUMANOID_BONE_COUNT, 55);
    for (int id = 0; id < HUMANOID_BONE_COUNT; ++id) {
        auto name = HumanoidBoneName(static_cast<HumanoidBone>(id));
        ASSERT_FALSE(name.empty()) << id;
        ASSERT_EQ(HumanoidBoneFromName(name), static_cast<HumanoidBone>(id)) << name;
    }
    EXPECT_EQ(HumanoidBoneName(HumanoidBone::LastBone), "");
    EXPECT_FALSE(HumanoidBoneFromName("LastBone"));
    // Name lookup is case-sensitive: "Hips" is found, "hips" is not.
    EXPECT_FALSE(HumanoidBoneFromName("hips"));
}

TEST(HumanoidAvatar, LooksUpBonesByIdAndRejectsUnknownNames) {
    auto ok = AnimLoader::ParseAvatar(R"({"bones": {"Hips": "Hips", "Head": "Hips/Spine/Head"}})", "rig.avatar.json");
    ASSERT_TRUE(ok.Ok()) << ok.Error->ToString();
    EXPECT_EQ(ok.Value->PathOf(HumanoidBone::Head), "Hips/Spine/Head");
    EXPECT_FALSE(ok.Value->Has(HumanoidBone::LeftHand));
    ASSERT_EQ(ok.Value->Bones().size(), 2u);
    EXPECT_EQ(ok.Value->Bones()[0].first, HumanoidBone::Hips);

    auto bad = AnimLoader::ParseAvatar(R"({"bones": {"Hipz": "Hips"}})", "rig.avatar.json");
    ASSERT_FALSE(bad.Ok());
    // The error points at the unknown key itself, and the text also carries the file name given to
    // the parser.
    EXPECT_EQ(bad.Error->JsonPath, "/bones/Hipz");
    EXPECT_NE(bad.Error->ToString().find("rig.avatar.json"), std::string::npos);
}
