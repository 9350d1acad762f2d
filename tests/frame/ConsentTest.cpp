// The consent service and dialog: the withdraw button keeps its authored visibility and only hides the
// banner; the dialog's accept switch drives its confirm button.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "frame/QuorlinGDPRCanvas.h"
#include "services/AppLovinMaxManager.h"
#include "services/QuorlinGDPR.h"
#include "services/SdkCallRecorder.h"
#include "ui/WindowFixture.h"

namespace {

using Quorlin::AppSDK::QuorlinGDPR;
using Quorlin::AppSDK::QuorlinGDPRCanvas;
using Quorlin::AppSDK::Services::SdkCallRecorder;
using Quorlin::AppSDK::Services::Ads::AdsProvider;

// Taps on-screen controls through queued pointer events, then reads the resulting object states,
// stored values and recorded SDK calls. The withdraw test launches the game with Start() and
// compares stored values, game state and screen animation from before the taps with those from
// after. The dialog test builds the dialog straight from its template instead and runs one frame
// before the first tap.
class ConsentTest : public uitest::WindowFixture {};

TEST_F(ConsentTest, WithdrawingTwiceHidesTheBannerTwiceAndChangesNothingElse) {
    config->CurrentAdsProvider = AdsProvider::ApplovinMax;
    uitest::GuiController& g = Start();
    ASSERT_TRUE(g.WithdrawConsentButton);
    EXPECT_TRUE(g.WithdrawConsentButton->activeSelf()) << "the consent service never answers: authored visibility";
    // Reading every key both as a string and as an integer makes a change in either kind of value
    // visible. The comparison at the end is by position, so it also relies on Keys() listing in a
    // stable order.
    auto& store = Quorlin::AppSDK::Core::GamePrefs::Store();
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& key : store.Keys())
        before.emplace_back(key, store.GetString(key, "") + "/" + std::to_string(store.GetInt(key, -1)));
    const auto stateBefore = gm->CurrentGameState;
    const std::string mainBefore = State(g.MainScreenAnimator);

    SdkCallRecorder calls;
    for (int i = 0; i < 2; ++i) {
        // The position is looked up again on each pass, so the second pass also proves that the
        // first tap left the button on screen.
        ASSERT_TRUE(ui->LocateElement("WithdrawConsentButton"));
        auto at = *ui->LocateElement("WithdrawConsentButton");
        // Press and release go into separate frames at the same point, so the press has been
        // handled before the release arrives.
        eng.Input().Queue({engine::InputEventType::PointerDown, at, {}, 0});
        eng.Frame(0.02f);
        eng.Input().Queue({engine::InputEventType::PointerUp, at, {}, 0});
        eng.Frame(0.02f);
    }
    EXPECT_EQ(calls.Names(),
              (std::vector<std::string>{"AppLovinMaxManager.HideBanner", "AppLovinMaxManager.HideBanner"}));
    EXPECT_TRUE(g.WithdrawConsentButton->activeSelf());
    EXPECT_EQ(gm->CurrentGameState, stateBefore);
    EXPECT_EQ(State(g.MainScreenAnimator), mainBefore);
    std::vector<std::pair<std::string, std::string>> after;
    for (const auto& key : store.Keys())
        after.emplace_back(key, store.GetString(key, "") + "/" + std::to_string(store.GetInt(key, -1)));
    EXPECT_EQ(after, before) << "nothing stored changes";
}

TEST_F(ConsentTest, AcceptSwitchEnablesTheConfirmButtonAndTwoTapsDisableItAgain) {
    std::vector<std::string> errors;
    auto tpl = engine::Resources::Load("ui/consent/QuorlinGDPRCanvas", &errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(tpl);
    engine::GameObject* root = engine::Instantiate(tpl);
    auto* dialog = root->GetComponent<QuorlinGDPRCanvas>();
    ASSERT_TRUE(dialog && dialog->_okBtn && dialog->_okInactiveImg && dialog->_acceptedState);
    eng.RunFrames(1, 0.02f);
    // A failed ASSERT leaves only this lambda, not the test: a missing element is reported and the
    // checks after the tap still run.
    auto tap = [&](const std::string& name) {
        auto at = ui->LocateElement(name);
        ASSERT_TRUE(at) << name;
        eng.Input().Queue({engine::InputEventType::PointerDown, *at, {}, 0});
        eng.Frame(0.02f);
        eng.Input().Queue({engine::InputEventType::PointerUp, *at, {}, 0});
        eng.Frame(0.02f);
    };
    EXPECT_FALSE(dialog->_okBtn->Interactable);
    tap("AcceptButton");
    EXPECT_TRUE(dialog->_isAccepted);
    EXPECT_TRUE(dialog->_okBtn->Interactable);
    EXPECT_TRUE(dialog->_acceptedState->activeSelf());
    // Accepting shows the accepted image on top of this one instead of swapping the two, unlike
    // the confirm button's inactive image, which goes away.
    EXPECT_TRUE(dialog->_acceptInactiveImg->activeSelf());
    EXPECT_FALSE(dialog->_okInactiveImg->activeSelf());
    tap("AcceptButton");
    EXPECT_FALSE(dialog->_isAccepted);
    EXPECT_FALSE(dialog->_okBtn->Interactable) << "two taps leave the confirm button disabled again";
    EXPECT_TRUE(dialog->_okInactiveImg->activeSelf());
    EXPECT_FALSE(dialog->_acceptedState->activeSelf());
    EXPECT_EQ(dialog->_gdprTitleText->Text, "Your privacy");
}

}  // namespace
