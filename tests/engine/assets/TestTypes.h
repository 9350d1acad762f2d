/*
 * Supplies the components that template tests fill from JSON, covering scalars, an enum, vectors,
 * references, records, lists, templates and events. The fixture registers them and sets up root
 * and engine. The specialisations at the end teach the engine's field reader two types of this
 * namespace; they must be visible wherever those fields are registered, which is why they live in
 * the header.
 */
#pragma once
// Component types the assets tests register, and a fixture rooted at tests/data/templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace assets_test {

// The order counts, because templates may also give the number: 2 means Flee.
enum class Mode { Idle, Chase, Flee };

struct EffectorVal {
    // Applies to a list element that leaves Reach out, not only to a lone record.
    float Reach = 1.0f;
    std::vector<int> Ids;
};

struct TestGate : engine::Component {
    std::string Opened;
    int Times = 0;
    // Replaces Opened but accumulates Times, so repeated calls stay countable: two calls with 2
    // leave 4.
    void Open(std::string how, int n) {
        Opened = std::move(how);
        Times += n;
    }
};

struct TestCell : engine::Component {
    float Height = 0.0f;
    engine::Ref<engine::GameObject> Peer;
};

struct TestMover : engine::Component {
    float Speed = 2.5f;
    int Count = 3;
    bool Loud = false;
    std::string Label = "none";
    Mode Kind = Mode::Idle;
    engine::Vec3 Offset{0, 0, 0};
    engine::Quat Turn = engine::math::Identity();
    engine::Color Tint{1, 1, 1, 1};
    std::vector<float> Weights;
    int64_t Big = 0;
    double Precise = 0;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<TestGate> Door;
    engine::Ref<engine::GameObject> Self;
    std::vector<engine::Ref<engine::GameObject>> Visuals;
    EffectorVal Effector;
    std::vector<EffectorVal> Effectors;
    engine::TemplateRef Spawn;
    engine::Event<> OnDone;

    bool TargetSetAtCreate = false;  // OnCreate must see every field and reference set
    // Samples Target at the moment of the call; a reference filled in later would leave the flag
    // false.
    void OnCreate() override { TargetSetAtCreate = static_cast<bool>(Target); }
    void Stop() {}
};

// A field kind brought by another module through the FieldCodec hook: "lo..hi".
struct Span {
    float Lo = 0, Hi = 0;
};

struct TestRanged : engine::Component {
    Span Range{1, 2};
    std::vector<Span> More;
};

void RegisterTestTypes();

// Resources rooted at the fixtures, an engine, and a quiet console.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(DM_TEST_DATA_DIR "/templates");
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes first, so whatever it logs while shutting down still meets a silent
        // console.
        engine.reset();
        engine::Log::SetConsoleEnabled(true);
    }
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace assets_test

template <>
struct engine::FieldCodec<assets_test::Span> {
    static std::string Describe() { return "span \"lo..hi\""; }
    static bool Read(const engine::Value& v, assets_test::Span& out, engine::FieldContext&, std::string* error) {
        // For "3..4.5" this is 1: the text before it gives Lo = 3, and the text from two
        // characters further on gives Hi = 4.5.
        size_t dots = v.AsString().find("..");
        if (!v.IsString() || dots == std::string::npos)
            return engine::fields::Fail(error, engine::fields::Expected(Describe(), v));
        out.Lo = std::stof(v.AsString().substr(0, dots));
        out.Hi = std::stof(v.AsString().substr(dots + 2));
        return true;
    }
};

template <>
struct engine::EnumNames<assets_test::Mode> {
    static const std::vector<std::pair<std::string, assets_test::Mode>>& Values() {
        // A function-local static, built on first use, so the returned reference stays valid
        // between calls.
        static const std::vector<std::pair<std::string, assets_test::Mode>> values = {
            {"Idle", assets_test::Mode::Idle}, {"Chase", assets_test::Mode::Chase}, {"Flee", assets_test::Mode::Flee}};
        return values;
    }
};
