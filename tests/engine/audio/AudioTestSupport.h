/*
 * Gives audio tests a temporary content root with generated clips, and a clock they move by hand
 * through Now. Begin writes the files and points the resources and the device at them; End undoes
 * this and deletes the folder. The device's state is static and shared between tests, so each
 * Begin needs its End.
 */
#pragma once
// A scratch content root with small WAV clips, a controllable clock and a clean device record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"

namespace audiotest {

// Mono 16-bit PCM of a quiet sine, lengthSec long.
inline void WriteWav(const std::filesystem::path& path, double lengthSec, int rate = 22050) {
    // Truncates: 0.25 s at 22050 Hz gives 5512 frames, a hair under 0.25 s.
    const uint32_t frames = static_cast<uint32_t>(lengthSec * rate);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which matches WAV's little-endian layout on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.05))));
}

// Usable from any fixture: Begin in SetUp, End in TearDown.
class ScratchSounds {
public:
    void Begin() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dm-audio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        std::filesystem::create_directories(Root / "sounds");
        WriteWav(Root / "sounds" / "short.wav", 0.25);
        WriteWav(Root / "sounds" / "long.wav", 2.0);
        std::ofstream(Root / "sounds" / "broken.wav") << "RIFF but not a wave at all";
        engine::Resources::SetRoot(Root.string());
        // Clips and failures are cached by path, and the paths repeat from test to test, so old
        // entries must go.
        engine::AudioDevice::ClearClips();
        engine::AudioDevice::ClearEvents();
        // The lambda captures this, so End has to take the clock away before the fixture is
        // destroyed.
        engine::AudioDevice::SetClock([this] { return Now; });
    }
    void End() {
        engine::AudioDevice::Close();
        engine::AudioDevice::SetLogFile("");
        engine::AudioDevice::SetClock(nullptr);
        engine::AudioDevice::ClearClips();
        engine::AudioDevice::ClearEvents();
        std::filesystem::remove_all(Root);
    }

    std::filesystem::path Root;
    double Now = 0.0;
};

class AudioTest : public ::testing::Test, public ScratchSounds {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { End(); }
};

}  // namespace audiotest
