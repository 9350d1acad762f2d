// Where a level's score and progress come from: every kill scores (a power-attack kill as the special
// action), every cleaned zone and the finish are stages, and the last stage wins the level. Also the
// catalogue's answer to the level set-up's question for the secondary skin.
#include "frame/LevelSetupServices.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/fighter/FighterFixture.h"

namespace fightertest {

using Quorlin::Dunmarrow::CharacterAttack;

TEST_F(FighterFixture, KillsScoreAndPowerAttackKillsScoreTheSpecialAction) {
    config->ScorePerAction = 2;
    config->ScorePerSpecialAction = 7;
    ASSERT_NO_FATAL_FAILURE(Start());
    eng.RunFrames(1, DT);
    auto* attack = Player()->GetComponent<CharacterAttack>();
    ASSERT_NE(attack, nullptr);
    Player()->IncrementPower(10);
    EXPECT_EQ(gm->CurrentScore, 0) << "nothing is collected before play starts";
    gm->StartGame();
    Player()->IncrementPower(10);
    EXPECT_EQ(gm->CurrentScore, 2);
    Player()->IncrementPower(attack->MaxPower);  // this ordinary kill fills the gauge
    EXPECT_EQ(gm->CurrentScore, 4);
    attack->Attack();  // the release fires the power attack
    ASSERT_TRUE(attack->IsPowerAttackRunning());
    Player()->IncrementPower(5);
    EXPECT_EQ(gm->CurrentScore, 11);
}

TEST_F(FighterFixture, EachStageReportsProgressAndTheLastOneWinsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Start());  // the level needs 4 stages
    LevelController* level = gm->CurrentLevelController.Get();
    ASSERT_NE(level, nullptr);
    gm->StartGame();
    for (int stage = 1; stage <= 3; ++stage) {
        level->StageCleared();
        EXPECT_EQ(gm->GetLevelProgress(), stage * 25);
        EXPECT_FALSE(gm->GameOver) << "stage " << stage << " of 4 does not win";
    }
    level->StageCleared();
    EXPECT_EQ(gm->GetLevelProgress(), 100);
    EXPECT_TRUE(gm->GameOver);
    EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Done);
    EXPECT_EQ(gm->CurrentLevel, 2);
    level->StageCleared();  // a stage after the end counts for nothing
    EXPECT_EQ(Player()->CurrentProgressionPoints, 4);
    EXPECT_EQ(gm->CurrentLevel, 2);
}

TEST_F(FighterFixture, TheCatalogueServesTheSecondarySkinToLevelSetUp) {
    LevelSetupServices::SecondarySkinTemplate = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(LevelSetupServices::SecondarySkinTemplate) << "installed when the catalogue starts";
    gm->SecondarySkin = 20;
    auto tpl = LevelSetupServices::SecondarySkinTemplate();
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl, skins->GetPlayerSkinTemplate(true));
    EXPECT_NE(tpl, skins->GetPlayerSkinTemplate(false)) << "the secondary skin, not the current one";
    gm->SecondarySkin = 99;  // not catalogued
    EXPECT_FALSE(LevelSetupServices::SecondarySkinTemplate());
}

}  // namespace fightertest
