// The shipped sound table and clips: every sound type has a clip that decodes, and the loudest moment
// of a fight (a strike, its heave, a run of knock-outs, a coin and a cleaned zone over the music, at
// the scene's source volumes) stays below full scale, so nothing clips. Every clip in the folder is as
// loud as the others (ITU-R BS.1770 integrated loudness, within 2 LU) and peaks below full scale, so
// no sound jumps out of the mix or distorts on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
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

// One biquad section (b0 b1 b2 a1 a2, a0 = 1) run over the samples in place.
void Biquad(std::vector<double>& x, const std::array<double, 5>& c) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
        const double out = c[0] * v + c[1] * x1 + c[2] * x2 - c[3] * y1 - c[4] * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = out;
        v = out;
    }
}

// Integrated loudness (LUFS) of a mono clip after BS.1770: K-weighting (the high shelf and the high
// pass, designed for the clip's rate), 400 ms blocks every 100 ms, the -70 LUFS absolute gate and the
// relative gate 10 LU under the gated mean. A clip shorter than one block is measured whole.
double Loudness(const std::vector<float>& samples, int rate) {
    const double pi = 3.14159265358979323846;
    std::vector<double> z(samples.begin(), samples.end());
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / rate), vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
        Biquad(z, {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                   2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0});
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / rate), a0 = 1.0 + k / q + k * k;
        Biquad(z, {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0});
    }
    auto lufs = [](double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -120.0; };
    const size_t block = static_cast<size_t>(0.4 * rate), hop = static_cast<size_t>(0.1 * rate);
    std::vector<double> prefix(z.size() + 1, 0.0);
    for (size_t i = 0; i < z.size(); ++i) prefix[i + 1] = prefix[i] + z[i] * z[i];
    if (z.size() < block) return lufs(prefix.back() / static_cast<double>(std::max<size_t>(1, z.size())));
    std::vector<double> blocks;
    for (size_t s = 0; s + block <= z.size(); s += hop) {
        const double ms = (prefix[s + block] - prefix[s]) / static_cast<double>(block);
        if (lufs(ms) > -70.0) blocks.push_back(ms);
    }
    if (blocks.empty()) return -120.0;
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    };
    const double relativeGate = lufs(mean(blocks)) - 10.0;
    std::vector<double> kept;
    for (double ms : blocks)
        if (lufs(ms) > relativeGate) kept.push_back(ms);
    return lufs(mean(kept));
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
    const nlohmann::json& config = audio["components"][0]["_audioConfig"];
    const auto& types = config["AudioClipsTypes"];
    const auto& clips = config["AudioClips"];
    ASSERT_EQ(types.size(), clips.size());
    std::map<std::string, std::string> clipOf;
    for (size_t i = 0; i < types.size(); ++i) clipOf.emplace(types[i], clips[i]);
    for (const char* type : {"CoinCollected", "Finish", "Tap", "SkinSelect", "SkinSelectFinish", "Strike", "Heave",
                             "BotKnockedOut", "KeyCollected", "ZoneCleaned", "Lose", "PrizeBoxOpen", "ChestOpen"})
        EXPECT_TRUE(clipOf.count(type)) << type;

    engine::Resources::SetRoot(CONTENT);
    for (const auto& [type, clip] : clipOf) {
        std::string error;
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
    mix.resize(static_cast<size_t>(rate) * 2);
    for (float& v : mix) v *= musicVolume;
    auto add = [&](const std::string& type, double atSec) {
        int clipRate = 0;
        std::vector<float> s = ReadPcm(CONTENT + "/" + clipOf[type] + ".wav", &clipRate);
        ASSERT_EQ(clipRate, rate) << type;
        const size_t offset = static_cast<size_t>(atSec * rate);
        for (size_t i = 0; i < s.size() && offset + i < mix.size(); ++i) mix[offset + i] += s[i] * effectsVolume;
    };
    add("Strike", 0.0);
    add("Heave", 0.25);
    for (int k = 0; k < 5; ++k) add("BotKnockedOut", 0.25 + k * 0.07);  // the one-shot spacing
    add("CoinCollected", 0.3);
    add("ZoneCleaned", 0.35);
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.95f);
}

TEST(ShippedSoundsTest, EveryClipIsAsLoudAsTheOthersAndPeaksBelowFullScale) {
    std::map<std::string, double> loudness;
    for (const auto& entry : std::filesystem::directory_iterator(CONTENT + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        int rate = 0;
        std::vector<float> samples = ReadPcm(entry.path().string(), &rate);
        ASSERT_FALSE(samples.empty()) << name << ": not 16-bit mono PCM";
        float peak = 0.0f;
        for (float v : samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.9f) << name << ": peaks within 1 dB of full scale";
        loudness[name] = Loudness(samples, rate);
        EXPECT_GT(loudness[name], -40.0) << name << ": next to silent";
    }
    ASSERT_GE(loudness.size(), 13u) << "the effects, the stings and the two music loops";
    ASSERT_TRUE(loudness.count("music_menu") && loudness.count("music_loop"));
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 2.0)
        << loudest->first << " at " << loudest->second << " LUFS, " << quietest->first << " at " << quietest->second;
}

// The meter itself: a full-scale 1 kHz sine reads -3.01 LUFS (BS.1770's calibration), and halving it
// takes 6 LU off, at the rates the clips use.
TEST(ShippedSoundsTest, LoudnessMeterReadsTheCalibrationTone) {
    for (int rate : {22050, 44100, 48000}) {
        std::vector<float> tone(static_cast<size_t>(rate) * 2);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] =
                static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * 1000.0 * static_cast<double>(i) / rate));
        EXPECT_NEAR(Loudness(tone, rate), -3.01, 0.1) << rate;
        for (float& v : tone) v *= 0.5f;
        EXPECT_NEAR(Loudness(tone, rate), -9.03, 0.1) << rate;
    }
}

}  // namespace
