// The shipped sound table and clips: every sound type has a clip that decodes, and the loudest moment
// of a fight (a strike, its heave, a run of knock-outs, a coin and a cleaned zone over the music, at
// the scene's source volumes) stays below full scale, so nothing clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"

namespace {

const std::string CONTENT = DM_TEST_CONTENT_DIR;

// Samples of a 16-bit mono PCM file as -1..1, with its rate; empty when the file is not that.
std::vector<float> ReadPcm(const std::string& path, int* rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WAV numbers are little-endian. Each byte goes through uint8_t first, because a plain char
    // may be signed and a byte above 127 would otherwise set the high bits.
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    // Two 16-bit halves, low half first: the bytes 44 AC 00 00 in hex give 0xAC44, or 44100.
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16; };
    // The size test comes first and keeps the header reads within the buffer. Offset 22 holds the
    // channel count and offset 34 the bits per sample. On rejection the rate is not written, so
    // callers start it at 0 and check it.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || u16(22) != 1 || u16(34) != 16) return {};
    *rate = static_cast<int>(u32(24));
    std::vector<float> out;
    // Samples are read from right behind a plain 44-byte header up to the end of the file. The
    // bound at + 1 leaves out an odd last byte.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) out.push_back(static_cast<int16_t>(u16(at)) / 32767.0f);
    return out;
}

// Searches depth first, testing the node before its children, so the first match in document order
// wins. The result is a copy, and a null value means that no node has the name.
nlohmann::json FindNamed(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return node;
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (auto found = FindNamed(child, name); !found.is_null()) return found;
    return nullptr;
}

// Takes the first AudioSource on the object. Both a source without a stored volume and an object
// without a source count as full volume, 1.
float Volume(const nlohmann::json& object) {
    for (const auto& c : object["components"])
        if (c["type"] == "AudioSource") return c.value("Volume", 1.0f);
    return 1.0f;
}

TEST(ShippedSoundsTest, EveryTypeHasADecodingClipAndAFightOverTheMusicDoesNotClip) {
    std::ifstream in(CONTENT + "/scenes/main_scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json audio = FindNamed(scene, "Audio");
    ASSERT_FALSE(audio.is_null());
    // Relies on the audio manager being the first component of the object. The const lookup
    // doesn't create missing keys, so these names must exist in the scene.
    const nlohmann::json& config = audio["components"][0]["_audioConfig"];
    const auto& types = config["AudioClipsTypes"];
    const auto& clips = config["AudioClips"];
    // The lists are paired by index below, so unequal lengths would read past the shorter one.
    ASSERT_EQ(types.size(), clips.size());
    std::map<std::string, std::string> clipOf;
    // emplace keeps the first clip if a type is listed twice.
    for (size_t i = 0; i < types.size(); ++i) clipOf.emplace(types[i], clips[i]);
    for (const char* type : {"CoinCollected", "Finish", "Tap", "SkinSelect", "SkinSelectFinish", "Strike", "Heave",
                             "BotKnockedOut", "KeyCollected", "ZoneCleaned", "Lose"})
        EXPECT_TRUE(clipOf.count(type)) << type;

    engine::Resources::SetRoot(CONTENT);
    for (const auto& [type, clip] : clipOf) {
        std::string error;
        // The table holds clip names without an extension, resolved against the content root.
        // ReadPcm opens files itself, which is why add appends .wav.
        auto loaded = engine::AudioDevice::LoadClip(clip, &error);
        ASSERT_TRUE(loaded) << type << ": " << error;
        EXPECT_GT(loaded->LengthSec(), 0.03) << type;
        EXPECT_LT(loaded->LengthSec(), 2.0) << type << ": effects stay short";
    }

    int rate = 0;
    const float musicVolume = Volume(FindNamed(audio, "Music"));
    const float effectsVolume = Volume(FindNamed(audio, "Effects"));
    std::vector<float> mix = ReadPcm(CONTENT + "/sounds/music_loop.wav", &rate);
    ASSERT_GT(rate, 0);
    // Fixes the mix at two seconds: longer music is cut and shorter music is followed by silence.
    mix.resize(static_cast<size_t>(rate) * 2);
    for (float& v : mix) v *= musicVolume;
    // Adds one effect into the mix from a given time and drops what runs past the end. At 44100
    // samples a second, 0.25 s would be an offset of 11025.
    auto add = [&](const std::string& type, double atSec) {
        int clipRate = 0;
        std::vector<float> s = ReadPcm(CONTENT + "/" + clipOf[type] + ".wav", &clipRate);
        // Samples are summed index by index without resampling, so the rates must match. A failed
        // assertion leaves only this lambda; the test is marked failed but carries on.
        ASSERT_EQ(clipRate, rate) << type;
        const size_t offset = static_cast<size_t>(atSec * rate);
        for (size_t i = 0; i < s.size() && offset + i < mix.size(); ++i) mix[offset + i] += s[i] * effectsVolume;
    };
    add("Strike", 0.0);
    add("Heave", 0.25);
    // Knock-outs start at 0.25, 0.32, 0.39, 0.46 and 0.53 s, so their tails overlap with each
    // other and with the heave.
    for (int k = 0; k < 5; ++k) add("BotKnockedOut", 0.25 + k * 0.07);  // the one-shot spacing
    add("CoinCollected", 0.3);
    add("ZoneCleaned", 0.35);
    float peak = 0.0f;
    // The float sums are not clamped, so a mix that went over full scale would show up here as a
    // value above 1.
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.95f);
}

}  // namespace
