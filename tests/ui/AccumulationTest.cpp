// The skin accumulation bar in the shipped win window: the cap at 100, a stored 100 reported again, the
// fill's timing and whole-percent label, the reset on declining, and the skin's own icon.
#include <cmath>

#include "WindowFixture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "skins/SkinsController.h"
#include "ui/AccumulationHelper.h"

namespace uitest {
namespace {

constexpr int ACC_SKIN = 40;

class AccumulationTest : public WindowFixture {
protected:
    // A won level on the accumulation mechanic with a one-value step, the win window's delay run out.
    void Win(int stored, int step) {
        UseAds();
        adsAvailable = true;
        config->WinAdsMechanic = WinAdsMechanicType::Accumulation;
        config->MinPercentForAccumulation = config->MaxPercentForAccumulation = step;
        auto* skins = engine::GameObject::Create("Skins")->AddComponent<SkinsController>();
        auto catalogue = std::make_shared<SkinsConfigurationPreset>();
        Skin s{ACC_SKIN, SkinUniqueness::Accumulation};
        s.IconUnlocked = "skins/icons/skin_40.png";
        catalogue->Skins = {{10, SkinUniqueness::Common}, s};
        skins->SkinsPreset = catalogue;
        Start();
        gm->CurrentAccumulationProgress = stored;
        PlayAndEnd(false);
        Run(gui->DelayForWinWindow);
        helper = gui->AccHelper.Get();
        ASSERT_NE(helper, nullptr);
    }
    std::string Label() const { return helper->Percents->Text; }
    AccumulationHelper* helper = nullptr;
};

TEST_F(AccumulationTest, NinetyFivePlusTwelveStopsAtOneHundredAndReportsTheGoal) {
    Win(95, 12);
    EXPECT_EQ(gm->CurrentAccumulationProgress, 100);
    EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt("accprogress", -1), 100);
    EXPECT_EQ(gui->AccumulationSkinImage->Sprite, "skins/icons/skin_40.png") << "the skin's icon, not a blank square";
    Run(0.8f + 0.8f);
    EXPECT_EQ(Label(), "100%");
    EXPECT_NE(State(gui->AccumulationGroup), "ShowPrize") << "the goal waits half a second after the fill";
    Run(0.6f);
    EXPECT_EQ(State(gui->AccumulationGroup), "ShowPrize");
}

TEST_F(AccumulationTest, AStoredHundredStaysAndIsReportedAgainAfterTheWaits) {
    Win(100, 9);
    EXPECT_EQ(gm->CurrentAccumulationProgress, 100);
    Run(0.8f + 0.3f);
    EXPECT_NE(State(gui->AccumulationGroup), "ShowPrize");
    Run(0.4f);
    EXPECT_EQ(State(gui->AccumulationGroup), "ShowPrize");
    // Declining resets the stored value though the skin stays locked.
    gui->LoseAccumulatedSkin();
    EXPECT_EQ(gm->CurrentAccumulationProgress, 0);
    EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt("accprogress", -1), 0);
    EXPECT_FALSE(gm->IsSkinUnlocked(ACC_SKIN));
}

TEST_F(AccumulationTest, TwentyToThirtyThreeFillsInAboutOnePointFourSecondsInWholePercents) {
    Win(20, 13);
    Run(0.8f);
    float filling = 0;
    int last = 20;
    while (helper->AccumulationStarted && filling < 3.0f) {
        Run(0.02f);
        filling += 0.02f;
        int shown = std::stoi(Label());
        EXPECT_EQ(Label(), std::to_string(shown) + "%");
        EXPECT_GE(shown, last) << "the label only counts up";
        last = shown;
    }
    EXPECT_NEAR(filling, 13.0f / 9.0f, 0.1f);
    EXPECT_EQ(last, 33);
    EXPECT_FLOAT_EQ(helper->CurrentProgress, 33.0f);
}

}  // namespace
}  // namespace uitest
