// The sound and music switches as a player meets them: interface effects, arena one-shots, sources
// that follow the sound switch, and the music restarting when switched back on.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceController.h"
#include "flow/FlowFixture.h"

namespace {

using namespace Quorlin::Casual::SDK;
using engine::AudioDevice;

// Builds an audio scene on top of the flow fixture: an Audio root holding the manager, with Music
// and Effects children as its two sources. The game is not started in SetUp, so a test can still
// change the manager's configuration before it calls Start(). Tests then drive the switches or the
// manager and compare what the audio device logged.
class AudioManagerTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        sounds.Begin();
        auto* root = engine::GameObject::Create("Audio");
        audio = root->AddComponent<AudioManager>();
        auto* music = engine::GameObject::Create("Music", &root->transform())->AddComponent<engine::AudioSource>();
        music->Clip = "sounds/long";
        music->Music = true;
        auto* effects = engine::GameObject::Create("Effects", &root->transform())->AddComponent<engine::AudioSource>();
        effects->gameObject().AddComponent<AudioSourceController>();
        audio->MusicSource = music;
        audio->EffectsSource = effects;
        // The two lists are paired by index: Tap plays sounds/short and BotKnockedOut plays
        // sounds/long.
        audio->_audioConfig.AudioClipsTypes = {AudioClipsEnum::Tap, AudioClipsEnum::BotKnockedOut};
        audio->_audioConfig.AudioClips = {"sounds/short", "sounds/long"};
    }
    // Undoes SetUp in reverse order, so the scratch sounds end while the base fixture is still up.
    void TearDown() override {
        sounds.End();
        FlowFixture::TearDown();
    }
    // Flattens each device event to "source kind clip", such as "Music music sounds/long", in the
    // order logged. The time is left out, so a test that cares about it reads the event itself.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& e : AudioDevice::Events()) out.push_back(e.Source + " " + e.Kind + " " + e.Clip);
        return out;
    }

    audiotest::ScratchSounds sounds;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, StartPlaysMusicAndSwitchingMusicBackOnRestartsIt) {
    Start();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Music music sounds/long"}));
    gm->SwitchMusic();
    // Moves the clock between the two switches, so the restart's event can be told from the one at
    // the start by its time.
    sounds.Now = 0.7;
    gm->SwitchMusic();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Music music sounds/long", "Music stop sounds/long",
                                                  "Music music sounds/long"}));
    EXPECT_DOUBLE_EQ(AudioDevice::Events().back().Time, 0.7);  // from the top, not resumed
}

TEST_F(AudioManagerTest, SoundSwitchSilencesEffectsOneShotsAndSourcesMadeLater) {
    Start();
    // Starting the game logs the music event; clearing it leaves only the effects in the list
    // compared below.
    AudioDevice::ClearEvents();
    audio->PlaySound(AudioClipsEnum::Tap);
    audio->PlayOneShot(AudioClipsEnum::BotKnockedOut);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Effects play sounds/short", "Effects oneshot sounds/long"}));

    gm->SwitchSounds();
    // Cleared after the switch, so an empty list means that the two calls below added nothing.
    AudioDevice::ClearEvents();
    audio->PlaySound(AudioClipsEnum::Tap);
    audio->PlayOneShot(AudioClipsEnum::BotKnockedOut);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(audio->EffectsSource->Mute);

    // A source created while sounds are off starts muted, and follows the switch back on.
    auto* later = engine::GameObject::Create("Later")->AddComponent<engine::AudioSource>();
    later->gameObject().AddComponent<AudioSourceController>();
    eng.RunFrames(1, 0.02f);
    EXPECT_TRUE(later->Mute);
    // No frame runs between the switch and the checks, so both sources must be unmuted within the
    // call itself.
    gm->SwitchSounds();
    EXPECT_FALSE(later->Mute);
    EXPECT_FALSE(audio->EffectsSource->Mute);
}

TEST_F(AudioManagerTest, UnlistedOrMismatchedTypesWarnOncePerCallAndPlayNothing) {
    Start();
    AudioDevice::ClearEvents();
    engine::LogCapture log;
    audio->PlaySound(AudioClipsEnum::Finish);
    audio->PlaySound(AudioClipsEnum::Finish);
    EXPECT_EQ(log.Count("Sound Finish not found"), 2);
    // Tap still has its own clip at index 0, but two types against one clip makes the lookup
    // refuse the whole table.
    audio->_audioConfig.AudioClips.pop_back();  // lists of unequal length: nothing is trusted
    audio->PlaySound(AudioClipsEnum::Tap);
    EXPECT_EQ(log.Count("Sound Tap not found"), 1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, RepeatsOfOneArenaSoundAreSpacedButDifferentSoundsOverlap) {
    Start();
    AudioDevice::ClearEvents();
    audio->PlayOneShot(AudioClipsEnum::BotKnockedOut);
    audio->PlayOneShot(AudioClipsEnum::BotKnockedOut);  // same frame: a burst of kills is one hit
    audio->PlayOneShot(AudioClipsEnum::Tap);
    // The second BotKnockedOut is dropped while Tap passes, so the spacing is kept per sound type.
    EXPECT_EQ(Played().size(), 2u);
    // Five frames of 0.02 s make 0.1 s, enough for the same sound to play again.
    eng.RunFrames(5, 0.02f);
    audio->PlayOneShot(AudioClipsEnum::BotKnockedOut);
    EXPECT_EQ(Played().size(), 3u);
}

TEST_F(AudioManagerTest, AKnockOutRunClimbsThroughItsClipsAndAPauseStartsItAgain) {
    audio->KnockOutRunClips = {"sounds/short", "sounds/long"};
    Start();
    AudioDevice::ClearEvents();
    std::vector<std::string> clips;
    auto knockOut = [&] {
        audio->PlayOneShot(AudioClipsEnum::BotKnockedOut);
        // Reads the newest event, so each call must really play: a call dropped by the spacing
        // would record the previous clip again.
        clips.push_back(AudioDevice::Events().back().Clip);
        eng.RunFrames(5, 0.02f);  // past the one-shot spacing, inside the run's gap
    };
    for (int i = 0; i < 4; ++i) knockOut();
    EXPECT_EQ(clips, (std::vector<std::string>{"sounds/long", "sounds/short", "sounds/long", "sounds/long"}))
        << "the table's clip, then each run clip in turn, then the last one again";
    // With the 0.1 s already run after the last knock-out, this makes 1.1 s of silence.
    eng.RunFrames(50, 0.02f);  // a pause longer than the gap
    clips.clear();
    knockOut();
    EXPECT_EQ(clips, std::vector<std::string>{"sounds/long"}) << "a new run starts from the table's clip";
}

}  // namespace
