#pragma once
// A headless engine with a field of cells under one root and effectors to move over it.
#include <gtest/gtest.h>

#include <vector>

#include "deform/DeformTypes.h"
#include "deform/EffectorVal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace deformtest {

using engine::Vec3;

constexpr float DT = 1.0f / 60.0f;

class DeformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        RegisterDeformTypes();
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // A root at `rootPos` whose children are cells at the given world positions.
    engine::GameObject* MakeField(const std::vector<Vec3>& cellPositions, Vec3 rootPos = Vec3(0)) {
        auto* root = engine::GameObject::Create("Cells");
        root->transform().SetPosition(rootPos);
        for (size_t i = 0; i < cellPositions.size(); ++i) {
            auto* cell = engine::GameObject::Create("Cell" + std::to_string(i), &root->transform());
            cell->SetTag("Cell");
            cell->transform().SetPosition(cellPositions[i]);
        }
        return root;
    }
    EffectorVal* MakeEffector(Vec3 pos, float reach = 3.0f, float ratePerSec = 10.0f) {
        auto* e = engine::GameObject::Create("Effector")->AddComponent<EffectorVal>();
        e->transform().SetPosition(pos);
        e->EffectorDistance = reach;
        e->EffectorRecoverySpeed = ratePerSec;
        return e;
    }
    static engine::Transform& CellOf(engine::GameObject* root, int i) { return *root->transform().GetChild(i); }
    void Frames(int n, float dt = DT) { eng.RunFrames(n, dt); }

    engine::Engine eng;
};

}  // namespace deformtest
