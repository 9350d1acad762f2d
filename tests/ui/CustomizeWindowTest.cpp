// The customize window on the shipped window template and catalogue: the price ladder, the panel of each
// page kind, the random unlock and its selector, the purchase stored in one transaction, start pages,
// cell presses and the colour ad.
#include <algorithm>
#include <set>

#include "app/GameTypes.h"
#include "engine/anim/scene/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "gameplay/fighter/FighterFixture.h"
#include "skins/SkinAppearance.h"
#include "ui/CustomizeWindowController.h"
#include "ui/SkinButton.h"

namespace fightertest {

namespace {

// Holds the opened window for the tests. OpenWindow must run first, as window is null until then,
// and it is wrapped in ASSERT_NO_FATAL_FAILURE because a failed ASSERT inside a helper leaves just
// the helper and not the test.
class CustomizeFixture : public FighterFixture {
protected:
    // The window under a canvas, bound to the catalogue by the skins controller as in the main scene.
    void OpenWindow(int coins, std::vector<int> owned = {10}) {
        RegisterGameTypes();
        engine::GameObject* canvas = engine::GameObject::Create("WindowCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        std::vector<std::string> errors;
        auto tpl = engine::Resources::Load("ui/customize_window", &errors);
        // Load errors are added as non-fatal failures, so the whole list is printed before the
        // assertion on the template ends the setup.
        for (const auto& e : errors) ADD_FAILURE() << e;
        ASSERT_TRUE(tpl);
        engine::GameObject* root = engine::Instantiate(tpl, &canvas->transform());
        window = root->GetComponentInChildren<CustomizeWindowController>(true);
        ASSERT_NE(window, nullptr);
        // Start comes after the window is instantiated, so that the skins controller finds it to
        // bind.
        ASSERT_NO_FATAL_FAILURE(Start());
        // Coins and owned skins are written straight into the game manager, which doesn't refresh
        // the window, so the pages and buttons are updated by hand afterwards.
        gm->CoinsCount = coins;
        gm->UnlockedSkins = std::move(owned);
        window->InitializeSkinsPages();
        window->UpdateAllButtons();
    }

    // Gives null for a skin without a cell. Tests that use the result directly rely on ids whose
    // cells the catalogue test below checks.
    SkinButton* CellOf(int skin) const {
        for (const auto& cell : window->SkinButtons)
            if (cell && cell->SkinIndex == skin) return cell.Get();
        return nullptr;
    }
    std::string Price() const { return window->SkinCostText->Text; }
    // An unset reference counts as inactive, so a check for false also passes when the object
    // isn't bound.
    bool Active(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }

    CustomizeWindowController* window = nullptr;
};

}  // namespace

TEST_F(CustomizeFixture, EveryCatalogueSkinHasACellOnItsPageAndEveryPageIsOneKind) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(0));
    ASSERT_GE(catalogue->Skins.size(), 20u);
    for (const Skin& s : catalogue->Skins) {
        SCOPED_TRACE(s.Index);
        SkinButton* cell = CellOf(s.Index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Uniqueness, s.Uniqueness);
        EXPECT_FALSE(cell->IsEliteSkin());
        EXPECT_EQ(cell->LockedIcon->GetComponent<engine::UiImage>()->Sprite, s.IconLocked);
        EXPECT_EQ(cell->UnlockedIcon->GetComponent<engine::UiImage>()->Sprite, s.IconUnlocked);
        // Goes from the cell to its page and back to a kind, which catches a cell placed on a page
        // of another kind.
        EXPECT_EQ(window->GetPageUniqueness(cell->GetPageNumber()), s.Uniqueness);
    }
    EXPECT_EQ(window->Pages->PageCount(), 4);
    EXPECT_EQ(window->AdsRewardText->Text, "+100");
}

TEST_F(CustomizeFixture, PriceGrowsWithOwnedCommonSkinsUpToTheCapAndElitePagesCostTheElitePrice) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(0));
    // The price is 100 for each owned common skin, up to six: {10, 11} costs 200, six skins cost
    // 600 and nine still cost 600.
    struct Case {
        std::vector<int> owned;
        const char* price;
    } cases[] = {{{10}, "100"},
                 {{10, 11}, "200"},
                 {{10, 20, 21, 40}, "100"},  // only common skins count
                 {{10, 11, 12, 13, 14}, "500"},
                 {{10, 11, 12, 13, 14, 15}, "600"},
                 {{10, 11, 12, 13, 14, 15, 16, 17, 18}, "600"}};
    for (const Case& c : cases) {
        gm->UnlockedSkins = c.owned;
        window->UpdateUnlockButtonState(0);
        EXPECT_EQ(Price(), c.price) << c.owned.size() << " owned";
    }
    // The nine skins of the last row are still owned, so the ordinary price would be 600. A single
    // elite cell on the page raises it to 1800.
    CellOf(14)->EliteSkin = true;
    window->UpdateUnlockButtonState(0);
    EXPECT_EQ(Price(), "1800");
}

TEST_F(CustomizeFixture, EachPageKindShowsItsOwnPanel) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(0));
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        window->Pages->GoToPage(page, false);  // the page view asks the window to refresh
        EXPECT_EQ(Active(window->ButtonsGroup), page == 0);
        EXPECT_EQ(Active(window->PrizeMachineGroup), page == 1);
        EXPECT_EQ(Active(window->SurpriseChestGroup), page == 2);
        EXPECT_EQ(Active(window->AccumulationGroup), page == 3);
    }
}

TEST(CustomizeSelectorSequence, ShuffledPassesOverTheCandidatesEndOnThePrize) {
    for (std::vector<int> candidates : {std::vector<int>{4}, {2, 7}, {0, 3, 5}}) {
        SCOPED_TRACE(candidates.size());
        int prize = candidates.back();
        std::vector<int> seq = CustomizeWindowController::BuildSelectorSequence(candidates, prize);
        size_t n = candidates.size();
        // One candidate gives just the prize. With more, two full passes are followed by the
        // prize: {0, 3, 5} gives 2 * 3 + 1 = 7 entries.
        ASSERT_EQ(seq.size(), n == 1 ? 1 : 2 * n + 1);
        EXPECT_EQ(seq.back(), prize);
        std::vector<int> sorted = candidates;
        std::sort(sorted.begin(), sorted.end());
        // Pass 0 covers entries 0 to n - 1 and pass 1 covers n to 2n - 1. Both are sorted before
        // comparing, since their order is random. The loop is skipped for a single candidate,
        // which has no passes.
        for (size_t pass = 0; n > 1 && pass < 2; ++pass) {  // each pass shows every candidate once
            std::vector<int> shown(seq.begin() + pass * n, seq.begin() + (pass + 1) * n);
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, sorted);
        }
    }
}

TEST_F(CustomizeFixture, BuyingStoresCoinsAndSkinTogetherThenRevealsALockedCommonSkinOfThePage) {
    // Two common skins owned set the price at 200, so 450 coins leave 250.
    ASSERT_NO_FATAL_FAILURE(OpenWindow(450, {10, 11}));
    window->Pages->GoToPage(0, false);
    window->UnlockRandomSkin();

    // Before the selector has shown anything, the store already holds both halves of the purchase.
    auto& store = GamePrefs::Store();
    EXPECT_EQ(store.GetInt("coins", -1), 250);
    // A new skin is appended to the stored list, so the last entry is the prize. With 10 and 11
    // owned it has to fall within 12 to 19, the rest of the first page.
    std::vector<int> stored = GameManager::StringToSkinsList(store.GetString("skins"));
    ASSERT_EQ(stored.size(), 3u);
    int prize = stored.back();
    EXPECT_GE(prize, 12);
    EXPECT_LE(prize, 19);
    EXPECT_EQ(gm->CoinsCount, 250);
    // The prize still looks locked, and the window cannot be left or used to buy again meanwhile.
    EXPECT_TRUE(Active(CellOf(prize)->LockedIcon));
    EXPECT_FALSE(window->UnlockRandomButton->Interactable);
    EXPECT_FALSE(window->ExitButton->Interactable);
    window->Pages->GoToPage(1, false);  // a swipe during the selector refreshes the panel only
    EXPECT_FALSE(window->ExitButton->Interactable);
    window->Pages->GoToPage(0, false);
    // A second press while the selector runs must neither charge again nor pick another prize.
    window->UnlockRandomSkin();
    EXPECT_EQ(gm->CoinsCount, 250);

    // 8 locked cells: 17 blinks 0.1 s apart, then the triple blink's clip ends in the reveal.
    eng.RunFrames(static_cast<int>(1.5f / DT), DT);
    // Only 1.5 s have passed and the blinks alone take about 1.7 s, so the old skin must still be
    // worn. The further 2 s below leave room for the closing clip.
    EXPECT_EQ(gm->CurrentSkin, 10) << "revealed before the selector ended";
    eng.RunFrames(static_cast<int>(2.0f / DT), DT);
    EXPECT_EQ(gm->CurrentSkin, prize);
    EXPECT_EQ(store.GetInt("cskin", -1), prize);
    EXPECT_TRUE(Active(CellOf(prize)->SelectedBG));
    EXPECT_FALSE(Active(CellOf(11)->SelectedBG));
    EXPECT_TRUE(window->UnlockRandomButton->Interactable);
    EXPECT_TRUE(window->ExitButton->Interactable);
    // The prize is the third common skin owned, which moves the next price to 300.
    EXPECT_EQ(Price(), "300");
    EXPECT_EQ(window->CurrentSelectedSkin, prize);  // previewed
    // The reveal selects the skin but must not add it again, as the purchase already stored it.
    EXPECT_EQ(GameManager::StringToSkinsList(store.GetString("skins")).size(), 3u);
}

TEST_F(CustomizeFixture, TheLastLockedSkinOfAPageIsBoughtWithoutShuffling) {
    // Nine common skins owned cost the capped 600, so 1000 coins leave 400. Skin 19 is the one
    // candidate and the selector has a single step, which is why 1.2 s suffice here.
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, {10, 11, 12, 13, 14, 15, 16, 17, 18}));
    window->Pages->GoToPage(0, false);
    window->UnlockRandomSkin();
    eng.RunFrames(static_cast<int>(1.2f / DT), DT);
    EXPECT_EQ(gm->CurrentSkin, 19);
    EXPECT_EQ(gm->CoinsCount, 400);
    window->UnlockRandomSkin();  // nothing locked is left on the page
    EXPECT_EQ(gm->CoinsCount, 400);
}

TEST_F(CustomizeFixture, ShortCoinsOrAPageOfWonSkinsBuyNothing) {
    // The price is 200 with two common skins owned, so 150 coins are too few and the message is
    // shown instead.
    ASSERT_NO_FATAL_FAILURE(OpenWindow(150, {10, 11}));
    window->Pages->GoToPage(0, false);
    window->UnlockRandomSkin();
    EXPECT_EQ(window->NotEnoughCoins->GetCurrentStateName(), "NotEnoughShow");
    // Coins are now plentiful, so it is the kind of page 1 that refuses the purchase. The missing
    // key at the end shows that neither attempt wrote the skin list.
    gm->CoinsCount = 5000;
    window->Pages->GoToPage(1, false);
    window->UnlockRandomSkin();
    EXPECT_EQ(gm->CoinsCount, 5000);
    EXPECT_EQ(gm->UnlockedSkins, (std::vector<int>{10, 11}));
    EXPECT_FALSE(GamePrefs::Store().HasKey("skins"));
}

TEST_F(CustomizeFixture, StartPageAndCellPresses) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(0, {10, 11, 20}));
    // Starts on another page, so that landing on page 0 proves a move.
    window->Pages->GoToPage(2, false);
    window->OpenStartPage();
    EXPECT_EQ(window->Pages->CurrentPage(), 0) << "the page of the first locked common skin";
    gm->UnlockedSkins = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // All of 10 to 19 are owned, so no locked common skin decides the page and the selected skin
    // 20 does, which sits on page 1.
    window->CurrentSelectedSkin = 20;
    window->OpenStartPage();
    EXPECT_EQ(window->Pages->CurrentPage(), 1) << "every common owned: the selected skin's page";

    gm->UnlockedSkins = {10, 11};
    window->UpdateAllButtons();
    EXPECT_FALSE(CellOf(12)->gameObject().GetComponent<engine::Button>()->Interactable);
    // The handler is called directly, past the button's Interactable flag, so it has to check
    // ownership itself.
    CellOf(12)->OnSkinButtonPressed();  // locked: ignored
    EXPECT_EQ(gm->CurrentSkin, 10);
    CellOf(11)->OnSkinButtonPressed();
    EXPECT_EQ(gm->CurrentSkin, 11);
    EXPECT_TRUE(Active(CellOf(11)->SelectedBG));
    EXPECT_TRUE(Active(CellOf(10)->NotSelectedBG));
}

TEST_F(CustomizeFixture, OneColourAdUnlocksOneColourEvenWhenItsSuccessComesTwice) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(0));
    EXPECT_TRUE(Active(window->SecondColorLock));
    window->OnUnlockNextColorSuccess();  // no ad was asked for
    EXPECT_FALSE(gm->IsColorUnlocked(10, 2));
    // A request arms exactly one unlock. The first success uses it up for colour 2, and the second
    // finds no request pending, so colour 3 stays locked.
    window->UnlockNextColor();
    window->OnUnlockNextColorSuccess();
    window->OnUnlockNextColorSuccess();
    EXPECT_TRUE(gm->IsColorUnlocked(10, 2));
    EXPECT_FALSE(gm->IsColorUnlocked(10, 3));
    EXPECT_FALSE(Active(window->SecondColorLock));
    EXPECT_TRUE(Active(window->ThirdColorLock));
}

// The suit colour a skin model below root is painted with (its first "Primary..." renderer).
engine::Color SuitOf(engine::GameObject& root) {
    for (engine::GameObject* model : root.transform().Children()) {
        if (model->IsDestroyRequested()) continue;
        for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->gameObject().name().rfind("Primary", 0) == 0) return r->GetColor("_BaseColor");
    }
    return engine::Color(-1.0f);
}

// A colour paid for with an ad is worn at once, in the preview and in play, is stored with the skin and
// is worn again by the next fighter of that skin; the swatches show the skin's own three colours.
TEST_F(CustomizeFixture, AColourPaidForWithAnAdIsWornStoredAndShownInThePreview) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(0));
    engine::GameObject* previewRoot = engine::GameObject::Create("PreviewRoot");
    skins->PreviewRootObj = previewRoot;
    skins->PreparePreview(10);
    Frames(1);
    auto* look = Player()->GetComponent<SkinAppearance>();
    ASSERT_NE(look, nullptr);
    const engine::Color first = look->SwatchColor(1), second = look->SwatchColor(2), third = look->SwatchColor(3);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    window->UpdateAllButtons();
    EXPECT_EQ(window->FirstColor->Tint, first) << "the swatches are the worn skin's colours";
    EXPECT_EQ(window->SecondColor->Tint, second);
    EXPECT_EQ(window->ThirdColor->Tint, third);
    EXPECT_EQ(SuitOf(*playerRoot), first);

    window->SelectColor(2);  // still locked: nothing changes
    EXPECT_EQ(SuitOf(*playerRoot), first);
    window->UnlockNextColor();
    window->OnUnlockNextColorSuccess();
    EXPECT_EQ(SuitOf(*playerRoot), second) << "worn in play at once";
    EXPECT_EQ(SuitOf(*previewRoot), second) << "and in the preview";
    EXPECT_EQ(gm->GetSkinState(10).CurrentColor, 2);
    EXPECT_NE(Quorlin::AppSDK::Core::GamePrefs::Store().GetString(GameManager::SKINS_KEY, "").find("10-2-1-1-0"),
              std::string::npos)
        << "stored with the skin";

    window->SelectColor(1);
    EXPECT_EQ(SuitOf(*playerRoot), first);
    window->SelectColor(2);
    skins->ChangeSkin(10, false);  // a fresh fighter of the same skin, as every level of some cohorts makes
    Frames(1);
    EXPECT_EQ(SuitOf(*playerRoot), second);
    skins->ChangeSkin(11, true);  // another skin keeps its own colour
    Frames(1);
    EXPECT_EQ(SuitOf(*playerRoot), Player()->GetComponent<SkinAppearance>()->SwatchColor(1));
}

}  // namespace fightertest
