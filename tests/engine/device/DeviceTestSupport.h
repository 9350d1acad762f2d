#pragma once
// Shared pieces of the device tests: a scratch folder and a captured log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/DeviceLog.h"

namespace devtest {

struct LogLine {
    int Level;
    std::string Text;
};

// Captures device log lines, gives each test its own folder, and restores the global switches after.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dm-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        engine::device::SetLogSink([this](int level, const std::string& text) { Lines.push_back({level, text}); });
        engine::Device::SetHeadless(true);
    }
    void TearDown() override {
        engine::device::SetLogSink({});
        engine::Device::SetHeadless(true);
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }

    bool Logged(int level, const std::string& part) const {
        for (const LogLine& line : Lines) {
            if (line.Level == level && line.Text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path Dir;
    std::vector<LogLine> Lines;
};

}  // namespace devtest
