// Every way of leaving a level, played with the fighter reset in place and with a fresh fighter per
// level: the next level starts on the joystick's first press, knows its need of progression points,
// and reports its stages.
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/FighterFixture.h"

namespace fightertest {

namespace {
constexpr engine::Vec2 CENTRE{0.5f, 0.5f};

enum class Leave { WinAndContinue, LoseAndRetry, LoseAndSkip };

struct ResetCase {
    bool freshFighter;  // CommonGameConfig::ResetPlayerInstance
    Leave leave;
};

std::string Name(const ::testing::TestParamInfo<ResetCase>& info) {
    const char* leave = info.param.leave == Leave::WinAndContinue ? "WinAndContinue"
                        : info.param.leave == Leave::LoseAndRetry ? "LoseAndRetry"
                                                                  : "LoseAndSkip";
    return std::string(info.param.freshFighter ? "FreshFighter_" : "ResetInPlace_") + leave;
}
}  // namespace

class PlayerResetModes : public FighterFixture, public ::testing::WithParamInterface<ResetCase> {
protected:
    // Presses the stick, as the player's first touch of a level does, and lets go.
    void Touch() {
        Down(CENTRE);
        Drag({0.5f, 0.45f});
        Up({0.5f, 0.45f});
        Frames(2);
    }

    // Ends the running level the way the case says and loads the level to play next.
    void LeaveLevel(Leave leave) {
        switch (leave) {
            case Leave::WinAndContinue:
                gm->LevelCompleted(false, false);
                gm->LevelNext();
                gm->NextLevel(false, false, false);
                break;
            case Leave::LoseAndRetry:
                gm->LevelCompleted(true, false);
                gm->LevelRestart();
                gm->NextLevel(true, false, false);
                break;
            case Leave::LoseAndSkip:
                gm->LevelCompleted(true, false);
                gm->LevelCompleted(false, true);  // the skip ad was watched
                gm->NextLevel(false, false, true);
                break;
        }
        Frames(2);  // the replaced fighter goes at the end of the frame; a fresh one starts in the next
    }
};

TEST_P(PlayerResetModes, TheNextLevelStartsOnThePressAndCountsItsStages) {
    config->ResetPlayerInstance = GetParam().freshFighter;
    config->LoseAdsMechanic = LoseAdsMechanicType::Skip;
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(1);

    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level played " + std::to_string(level));
        PlayerController* player = Player();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(playerRoot->transform().ChildCount(), 1) << "exactly one fighter under the player root";
        EXPECT_EQ(player->CurrentMaxProgressionPoints, 4);
        EXPECT_EQ(player->CurrentProgressionPoints, 0);
        ASSERT_TRUE(gm->GameOver);

        const int startsBefore = starts;
        Touch();
        EXPECT_EQ(starts, startsBefore + 1) << "the first press of the level starts play";
        EXPECT_FALSE(gm->GameOver);
        ASSERT_NE(player->Mover(), nullptr);

        gm->CurrentLevelController->StageCleared();
        EXPECT_EQ(gm->GetLevelProgress(), 25) << "a stage is a quarter of the level";
        LeaveLevel(GetParam().leave);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PlayerResetModes,
                         ::testing::Values(ResetCase{false, Leave::WinAndContinue},
                                           ResetCase{false, Leave::LoseAndRetry}, ResetCase{false, Leave::LoseAndSkip},
                                           ResetCase{true, Leave::WinAndContinue}, ResetCase{true, Leave::LoseAndRetry},
                                           ResetCase{true, Leave::LoseAndSkip}),
                         Name);

}  // namespace fightertest
