// A win's note of the coins and keys it still owes: written before the level number, settled when the
// win window banks them, and at the next start banked only in the parts a kill left unbanked.
#include <cctype>
#include <string>

#include "FlowFixture.h"

namespace flowtest {
namespace {

// The win writes the note but banks nothing; the note goes once coins and keys have both been
// saved.
TEST_F(FlowFixture, AWinStoresItsNoteAndLeavingTheWinWindowSettlesIt) {
    Start();
    Store().SetInt("coins", 40);
    // The store was changed after Start() had loaded it, so the count in memory is set to match.
    gm->CoinsCount = 40;
    gm->StartGame();
    gm->IncreaseCoins(7);
    gm->IncreaseKeys();
    gm->LevelCompleted(false, false);
    // Level number to be stored, coins held before, coins owed, keys held before, keys owed: here
    // level 2, 40 + 7 coins and 0 + 1 keys.
    EXPECT_EQ(Store().GetString("pbank", ""), "2 40 7 0 1");
    EXPECT_EQ(Store().GetInt("coins", -1), 40) << "banking still waits for the win window";
    gm->SaveCollectedCoins(false);
    gm->SaveCollectedKeys();
    EXPECT_FALSE(Store().HasKey("pbank"));
    EXPECT_EQ(Store().GetInt("coins", -1), 47);
}

// A note together with the stored values a kill left beside it, and the totals expected after the
// next start.
struct NoteCase {
    const char* what;
    const char* note;
    int clevel, coins, keys;
    int wantCoins, wantKeys;
};

class NoteAtStart : public FlowFixture, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteAtStart, BanksWhatItStillOwesAndIsThenRemoved) {
    const NoteCase& c = GetParam();
    Store().SetString("pbank", c.note);
    Store().SetInt("clevel", c.clevel);
    Store().SetInt("coins", c.coins);
    Store().SetInt("keys", c.keys);
    Start();
    EXPECT_EQ(gm->CoinsCount, c.wantCoins);
    EXPECT_EQ(Store().GetInt("coins", -1), c.wantCoins);
    EXPECT_EQ(Store().GetInt("keys", -1), c.wantKeys);
    EXPECT_FALSE(Store().HasKey("pbank"));
}

// Coins and keys are judged separately against the amounts noted. With "2 100 30 1 1", stored
// coins of 100 are still unbanked and become 130, while 130 or 190 stay as they are; keys at 1
// become 2. The cap turns 2 + 3 keys into 3. A note for level 3 beside stored level 2 means the
// win was not recorded, so nothing is added, yet the note is removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteAtStart,
    ::testing::Values(NoteCase{"killed before banking", "2 100 30 1 1", 2, 100, 1, 130, 2},
                      NoteCase{"killed between the coins and the keys", "2 100 30 1 1", 2, 130, 1, 130, 2},
                      NoteCase{"multiplied coins already banked", "2 100 30 1 1", 2, 190, 2, 190, 2},
                      NoteCase{"keys capped at the preset maximum", "2 0 0 2 3", 2, 0, 2, 0, 3},
                      NoteCase{"level number never stored", "3 100 30 1 1", 2, 100, 1, 100, 1}),
    [](const ::testing::TestParamInfo<NoteCase>& info) {
        // GoogleTest allows letters, digits and underscores in these names, so "killed before
        // banking" becomes killed_before_banking.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(FlowFixture, AnUnreadableNoteIsLoggedAndBanksNothing) {
    Store().SetString("pbank", "two coins");
    Store().SetInt("coins", 5);
    engine::LogCapture log;
    Start();
    EXPECT_EQ(gm->CoinsCount, 5);
    EXPECT_TRUE(log.Contains("\"pbank\""));
}

}  // namespace
}  // namespace flowtest
