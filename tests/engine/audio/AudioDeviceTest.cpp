// The sound output: what the record holds in the closed (headless) form, clip errors, the JSON log,
// sources with mute and loops, and a real device on SDL's dummy driver.
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioDevice;
using engine::AudioSource;

class AudioDeviceTest : public audiotest::AudioTest {};

TEST_F(AudioDeviceTest, ClosedDeviceRecordsPlaysWithTheirTimeAndKnowsWhenAClipEnds) {
    auto clip = AudioDevice::LoadClip("sounds/short");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->LengthSec(), 0.25, 1e-3);
    // The closed device measures time by the test's clock. A clip of 0.25 s started at 1.5 ends at
    // 1.75, so it still plays at 1.5 and is over at 1.8.
    Now = 1.5;
    engine::AudioVoice voice = AudioDevice::Play("Effects", clip, 1.0f, false, "play");
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(AudioDevice::IsPlaying(voice));
    Now = 1.8;
    EXPECT_FALSE(AudioDevice::IsPlaying(voice));

    // Silent plays are not sounds: neither started nor recorded.
    EXPECT_EQ(AudioDevice::Play("Effects", clip, 0.0f, false, "play"), 0u);
    // Only the first play counts; the one at volume 0 returned voice 0 and left no record.
    ASSERT_EQ(AudioDevice::Events().size(), 1u);
    EXPECT_DOUBLE_EQ(AudioDevice::Events()[0].Time, 1.5);
    EXPECT_EQ(AudioDevice::Events()[0].Source, "Effects");
    EXPECT_EQ(AudioDevice::Events()[0].Clip, "sounds/short");
}

TEST_F(AudioDeviceTest, MissingAndBrokenClipsNameTheirFileOnceAndPlayNothing) {
    engine::LogCapture log;
    // The first path has no file, the second has one whose content is not a valid WAV. Both must
    // fail in the same way.
    for (const char* path : {"sounds/nothing_here", "sounds/broken"}) {
        std::string error;
        EXPECT_FALSE(AudioDevice::LoadClip(path, &error)) << path;
        EXPECT_NE(error.find(std::string(path)), std::string::npos) << error;
        EXPECT_FALSE(AudioDevice::LoadClip(path));  // cached failure, not a second report
    }
    int reports = 0;
    // Each path was loaded twice, yet only one error per path may be logged: 2 and not 4.
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error && e.text.find("sound sounds/") == 0) ++reports;
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(AudioDevice::Play("Effects", nullptr, 1.0f, false, "play"), 0u);
    EXPECT_TRUE(AudioDevice::Events().empty());
}

TEST_F(AudioDeviceTest, LogFileHoldsOneJsonObjectPerSound) {
    const std::string path = (Root / "audio.jsonl").string();
    ASSERT_TRUE(AudioDevice::SetLogFile(path));
    Now = 2.25;
    AudioDevice::Play("Effects", AudioDevice::LoadClip("sounds/short"), 1.0f, false, "oneshot");
    // Music gets the fixed kind "music", whereas Play records the kind its caller passes, here
    // "oneshot".
    engine::AudioVoice music = AudioDevice::PlayMusic("Music", AudioDevice::LoadClip("sounds/long"), 0.5f);
    AudioDevice::Stop(music, "Music");
    // Takes the log off this file before it is read back, so that all lines have been written out.
    AudioDevice::SetLogFile("");
    std::ifstream in(path);
    std::string a, b, c, extra;
    std::getline(in, a);
    std::getline(in, b);
    std::getline(in, c);
    // The time is printed with four decimals, so 2.25 becomes 2.2500; the comparison is exact, key
    // order included.
    EXPECT_EQ(a, R"({"t":2.2500,"source":"Effects","clip":"sounds/short","event":"oneshot"})");
    EXPECT_EQ(b, R"({"t":2.2500,"source":"Music","clip":"sounds/long","event":"music"})");
    EXPECT_EQ(c, R"({"t":2.2500,"source":"Music","clip":"sounds/long","event":"stop"})");
    // Three actions, three lines: a fourth would mean that something was logged twice.
    EXPECT_FALSE(std::getline(in, extra));
}

TEST_F(AudioDeviceTest, SourceMuteSilencesAndAMutedLoopSoundsAgainWhenUnmuted) {
    // The variable shares its name with the namespace. engine::GameObject still compiles, because
    // lookup of a name before :: ignores variables.
    engine::Engine engine;
    auto* object = engine::GameObject::Create("Ambience");
    auto* source = object->AddComponent<AudioSource>();
    source->Clip = "sounds/short";
    source->Loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(true);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // a muted source starts nothing
    source->PlayOneShot("sounds/long");
    EXPECT_FALSE(source->IsPlaying());
    // Unmuting restarts the loop by itself, without another Play.
    source->SetMute(false);
    EXPECT_TRUE(source->IsPlaying());

    std::vector<std::string> kinds;
    for (const auto& e : AudioDevice::Events()) kinds.push_back(e.Kind);
    // Play gives "loop", muting gives "stop" and unmuting gives "loop" again. The Play and
    // PlayOneShot made while muted leave no entry.
    EXPECT_EQ(kinds, (std::vector<std::string>{"loop", "stop", "loop"}));

    // Disabling the source stops what it started.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioDeviceTest, DummyDriverOpensARealDeviceThatPlaysClips) {
    // SDL reads this variable when its audio starts, so it has to be set before Open. The dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(AudioDevice::Open(&error)) << error;
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    // Loaded after Open, when the device's rate is known, so the clip can hold samples in the
    // mixer's format.
    auto clip = AudioDevice::LoadClip("sounds/long");
    ASSERT_TRUE(clip && clip->MixerSamples());
    EXPECT_NEAR(clip->LengthSec(), 2.0, 0.01);  // resampled to the device's rate, same length
    engine::AudioVoice voice = AudioDevice::Play("Effects", clip, 0.5f, false, "play");
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(AudioDevice::IsPlaying(voice));
    AudioDevice::Stop(voice, "Effects");
    // The clip lasts 2 s, so it is the Stop that ends the voice here and not the end of the clip.
    EXPECT_FALSE(AudioDevice::IsPlaying(voice));
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
}

}  // namespace
