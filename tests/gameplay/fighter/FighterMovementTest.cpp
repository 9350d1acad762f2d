// The fighter in real headless frames: started by the first joystick press, steered by the joystick in
// world space with either movement mode, turned towards travel, stopped on release, reset between levels.
#include <cmath>

#include "engine/anim/scene/Animator.h"
#include "engine/physics/scene/Rigidbody.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/CharacterSceneData.h"
#include "gameplay/fighter/FighterFixture.h"
#include "gameplay/fighter/IInputReader.h"
#include "gameplay/fighter/ToPlayerInputReader.h"

namespace fightertest {

using Quorlin::Dunmarrow::CharacterMover;
using Quorlin::Dunmarrow::CharacterSceneData;

namespace {
// Runs the fighter in headless frames and checks how play starts, how input becomes travel and
// facing, and what stops or resets it. Each test begins with Start() inside
// ASSERT_NO_FATAL_FAILURE, so a failed set-up ends the test before the player is used. Input comes
// either from pointer calls (Down, Drag, Up) that go through the joystick, or from a scripted
// reader handed to the mover with Construct. Game state is shared through gm, and changes made
// between frames show in movement only once RunFrames has stepped the engine.
constexpr engine::Vec2 CENTRE{0.5f, 0.5f};

// Drops height, so that a vertical shift cannot add to a measured distance or tilt a compared
// direction.
engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

// Reads the rotation child and not the player's root, because the root keeps its identity rotation
// while the fighter turns.
engine::Vec3 Facing(PlayerController& p) {
    auto* data = p.GetComponent<CharacterSceneData>();
    return data->CharacterRotationTransform->transform().Forward();
}

// A scripted reader, for the rules that do not depend on the joystick.
class FixedReader : public Quorlin::Dunmarrow::IInputReader {
public:
    engine::Vec3 Value{0.0f};
    bool Move = true;
    bool ReadInput(engine::Vec3& input) override {
        input = Value;
        return Move;
    }
    // The position is ignored, so both overloads answer alike whichever one the caller uses.
    bool ReadInput(const engine::Vec3&, engine::Vec3& input) override {
        input = Value;
        return Move;
    }
};
}  // namespace

TEST_F(FighterFixture, TheCurrentSkinsFighterIsCreatedUnderThePlayerRootAndWaitsForPlay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().Parent(), &playerRoot->transform());
    EXPECT_EQ(player->gameObject().tag(), PlayerController::PLAYER_TAG);
    EXPECT_EQ(gm->CurrentSkin, 10);
    ASSERT_NE(player->Mover(), nullptr);
    EXPECT_TRUE(player->Mover()->IsActive());
    EXPECT_EQ(player->Joystick(), joystick);
    EXPECT_TRUE(gm->GameOver);
    EXPECT_EQ(player->CurrentMaxProgressionPoints, 4);
}

TEST_F(FighterFixture, OnlyTheFirstJoystickPressOfALevelStartsPlay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Down(CENTRE);
    // No frame has run since the press, so the start must happen within the press itself.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(gm->GameOver);
    EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Start);
    Up(CENTRE);
    Down(CENTRE);
    Up(CENTRE);
    EXPECT_EQ(starts, 1);

    gm->ResetPlayer();  // a new level re-arms the stick
    Down(CENTRE);
    EXPECT_EQ(starts, 2);
}

struct SteerCase {
    // Added to CENTRE to give the pointer's position: {0, -0.3} ends at y = 0.2, nearer the top
    // edge, which is why it maps to world +z.
    engine::Vec2 drag;   // window fraction from the centre, y down
    engine::Vec3 world;  // expected direction of travel
};

// The parameter is written to UseVelocity, so every steering case runs once in each movement mode.
class SteeringTest : public FighterFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SteeringTest, JoystickDirectionMovesAndTurnsTheFighterAndReleaseStopsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    ASSERT_NE(player, nullptr);
    CharacterMover* mover = player->Mover();
    mover->UseVelocity = GetParam();
    const float speed = mover->MovementSettings.CharacterMoveSpeed;
    // At zero speed the fighter would not travel, and normalizing a zero displacement below would
    // give no usable direction.
    ASSERT_GT(speed, 0.0f);
    const SteerCase cases[] = {
        {{0.3f, 0.0f}, {1, 0, 0}},   // screen right is world +x
        {{0.0f, -0.3f}, {0, 0, 1}},  // screen up is world +z
        {{-0.3f, 0.0f}, {-1, 0, 0}},
        {{0.0f, 0.3f}, {0, 0, -1}},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
        Down(CENTRE);
        Drag(CENTRE + c.drag);
        eng.RunFrames(2, FighterFixture::DT);  // input of this frame is applied from the next step on
        // Sampled after the two lead-in frames, so the ten measured frames are all at full speed
        // and the distance should be speed * 10 * DT; a speed of 5 gives 50 * DT.
        engine::Vec3 before = player->transform().Position();
        eng.RunFrames(10, FighterFixture::DT);
        engine::Vec3 moved = Flat(player->transform().Position() - before);
        EXPECT_NEAR(glm::length(moved), speed * 10 * FighterFixture::DT, 0.05f);
        // A dot product above 0.999 allows a deviation of roughly 2.5 degrees.
        EXPECT_GT(glm::dot(glm::normalize(moved), c.world), 0.999f);
        EXPECT_GT(glm::dot(Flat(Facing(*player)), c.world), 0.999f);
        EXPECT_FLOAT_EQ(player->GetComponentInChildren<engine::Animator>()->GetFloat("Speed"), 1.0f);
        EXPECT_EQ(player->transform().Rotation(), engine::math::Identity());  // only the rotation child turns

        Up(CENTRE + c.drag);  // the next frame reads the release, its step stops the fighter
        eng.RunFrames(1, FighterFixture::DT);
        EXPECT_FALSE(mover->IsMoving());
        EXPECT_EQ(mover->GetComponent<engine::Rigidbody>()->velocity(), engine::Vec3(0.0f));
        EXPECT_FLOAT_EQ(player->GetComponentInChildren<engine::Animator>()->GetFloat("Speed"), 0.0f);
        engine::Vec3 stopped = player->transform().Position();
        eng.RunFrames(5, FighterFixture::DT);
        EXPECT_LT(glm::length(player->transform().Position() - stopped), 1e-4f);
        EXPECT_GT(glm::dot(Flat(Facing(*player)), c.world), 0.999f);  // facing is kept while standing
        eng.RunFrames(50, FighterFixture::DT);  // the release's attack runs its course before the next case
    }
}

INSTANTIATE_TEST_SUITE_P(BothMovementModes, SteeringTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Velocity" : "PositionSteps"; });

TEST_F(FighterFixture, AShortPressTurnsWithoutMovingAndNothingRunsWhilePlayIsOver) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    CharacterMover* mover = player->Mover();
    auto reader = std::make_shared<FixedReader>();
    // The test keeps its own pointer to the reader, so changing Value later steers the mover
    // without another Construct.
    mover->Construct(reader);
    // Move stays true, so it is the length of 0.1 alone that must hold the fighter in place while
    // it still turns to +x.
    reader->Value = {0.1f, 0, 0};  // shorter than the template's idle threshold of 0.2
    gm->StartGame();
    engine::Vec3 before = player->transform().Position();
    eng.RunFrames(5, DT);
    EXPECT_LT(glm::length(player->transform().Position() - before), 1e-4f);
    EXPECT_GT(glm::dot(Flat(Facing(*player)), engine::Vec3(1, 0, 0)), 0.999f);

    // A full-length input towards +z: if it were still applied, the position would change and the
    // dot product with +x would fall to about 0.
    reader->Value = {0, 0, 1};
    gm->GameOver = true;
    eng.RunFrames(5, DT);
    EXPECT_LT(glm::length(player->transform().Position() - before), 1e-4f);
    EXPECT_GT(glm::dot(Flat(Facing(*player)), engine::Vec3(1, 0, 0)), 0.999f);
}

TEST_F(FighterFixture, DoneAndFailStopTheFighterAndStartFreesIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CharacterMover* mover = Player()->Mover();
    auto reader = std::make_shared<FixedReader>();
    reader->Value = {0, 0, 1};
    mover->Construct(reader);
    gm->StartGame();
    eng.RunFrames(3, DT);
    // Proves the fighter is really running first; otherwise the zero velocity checked after Done
    // would show nothing.
    EXPECT_GT(glm::length(mover->GetComponent<engine::Rigidbody>()->velocity()), 1.0f);
    // Called directly with no frame after it, so the mover must be inactive and its velocity
    // cleared by the time the call returns.
    Player()->OnStartGameHandler(GameManager::GameState::Done);
    EXPECT_FALSE(mover->IsActive());
    EXPECT_EQ(mover->GetComponent<engine::Rigidbody>()->velocity(), engine::Vec3(0.0f));
    Player()->OnStartGameHandler(GameManager::GameState::Start);
    EXPECT_TRUE(mover->IsActive());
}

TEST_F(FighterFixture, ResetPlayerPutsTheFighterAtTheOriginFacingForwardInItsIntro) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    Down(CENTRE);
    Drag(CENTRE + engine::Vec2(0.3f, 0.0f));
    eng.RunFrames(10, DT);
    Up(CENTRE);
    // The fighter must be clearly away from the origin, and the points below non-zero, or the
    // reset checks would pass without any reset.
    ASSERT_GT(player->transform().Position().x, 0.5f);
    player->CurrentProgressionPoints = 3;

    gm->ResetPlayer();
    EXPECT_EQ(player->transform().Position(), engine::Vec3(0.0f));
    EXPECT_EQ(player->CurrentProgressionPoints, 0);
    EXPECT_GT(glm::dot(Facing(*player), engine::Vec3(0, 0, 1)), 0.9999f);
    EXPECT_FALSE(joystick->StartGameFlag());
    // Position, points and facing are reset at once, but the animator's state is checked only
    // after a frame has run.
    eng.RunFrames(1, DT);
    EXPECT_EQ(player->GetComponentInChildren<engine::Animator>()->GetCurrentStateName(), "Intro");
}

TEST_F(FighterFixture, ProgressIsReportedAsWholePercentsOfTheLevelsNeed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerController* player = Player();
    ASSERT_EQ(player->CurrentMaxProgressionPoints, 4);
    // With 4 points needed, each one adds 100 / 4 = 25 percent.
    for (int expected : {25, 50, 75, 100}) {
        player->IncreaseProgress();
        EXPECT_EQ(gm->GetLevelProgress(), expected);
    }
    // The 100 left by the loop must stay, which also shows that a need of zero is not divided by.
    player->CurrentMaxProgressionPoints = 0;  // a level that needs nothing reports nothing
    player->IncreaseProgress();
    EXPECT_EQ(gm->GetLevelProgress(), 100);
}

TEST_F(FighterFixture, BotsRunStraightAtTheFighterOnlyWhileALevelIsPlayed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Quorlin::Dunmarrow::ToPlayerInputReader reader(Player());
    Player()->transform().SetPosition({2, 0, 3});
    // Starts at 9 so that the zero expected below proves the reader writes the output even when it
    // returns false.
    engine::Vec3 input{9.0f};
    EXPECT_FALSE(reader.ReadInput({0, 5, 0}, input));  // play is over
    EXPECT_EQ(input, engine::Vec3(0.0f));
    gm->StartGame();
    // Player minus bot is (2,0,3) - (-1,5,1) = (3,-5,2); height is dropped and the result is not
    // normalized, giving (3,0,2).
    EXPECT_TRUE(reader.ReadInput({-1, 5, 1}, input));
    EXPECT_EQ(input, engine::Vec3(3, 0, 2));
    // Without a bot position there is no direction to work out, so this overload reports no
    // movement even during play.
    EXPECT_FALSE(reader.ReadInput(input));
    EXPECT_EQ(input, engine::Vec3(0.0f));
}

}  // namespace fightertest
