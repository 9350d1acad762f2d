#pragma once
// A private manager installed as the default for each test, and a clock to drive it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::testing {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::SetDefault(&Manager); }
    void TearDown() override { TweenManager::SetDefault(nullptr); }

    // Runs `frames` updates of dtSec of game time (unscaled time runs at the same rate).
    void Run(int frames, float dtSec) {
        for (int i = 0; i < frames; ++i) Manager.Update(dtSec, dtSec);
    }

    TweenManager Manager;
    std::vector<std::string> Log;  // callback trace, in order
};

}  // namespace engine::testing
