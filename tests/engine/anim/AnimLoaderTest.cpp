/*
 * Checks that animation clips and controllers written as JSON load into the expected objects, and
 * that bad ones are refused with an error that leads to the mistake. One test reads a valid clip
 * and looks at its curves and events. Two tests run tables of bad input, each row pairing a JSON
 * text with the exact path and a piece of the message the error must carry. The last test works on
 * real files, because a state may name a clip that lives in a file beside its controller.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimLoader.h"

using namespace engine;

namespace {
// Two valid states with inline clips, so a transition between A and B has real ends and a table
// row can break one thing at a time.
const char* STATES = R"("states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}}])";

// layerExtra goes straight after the states array inside the one layer, so it is either empty or
// starts with a comma. Controller("", R"(, "defaultState": "C")") gives a layer with the two
// states and a default that is neither of them.
std::string Controller(const std::string& params, const std::string& layerExtra) {
    return R"({"parameters": [)" + params + R"(], "layers": [{)" + STATES + layerExtra + "}]}";
}
}  // namespace

TEST(AnimLoader, ParsesClipCurvesKeysAndEvents) {
    // Mixes the forms a key can take: a [time, value] pair with an array, a single number or a
    // flag, and an object with its own tangents. The events stand out of time order on purpose of
    // the sort check below.
    auto r = AnimLoader::ParseClip(R"({"name": "swing", "length": 2, "loop": true, "curves": [
        {"path": "Hips/Spine", "property": "rotation", "relative": true, "keys": [[0, [10, 0, 0]], [1, [-10, 5, 0]]]},
        {"property": "scale", "interpolation": "linear", "keys": [[0, 0], [0.5, 1.2]]},
        {"property": "color.a", "keys": [{"time": 0, "value": 1, "out": -2}, {"time": 1, "value": 0, "in": 0}]},
        {"path": "Panel", "property": "active", "keys": [[0, false], [1.5, true]]}],
      "events": [{"time": 1.5, "function": "Late", "float": 0.5}, {"time": 0.25, "function": "Early", "string": "hi"}]})",
                                   "swing.clip.json");
    ASSERT_TRUE(r.Ok()) << r.Error->ToString();
    const AnimationClip& c = *r.Value;
    EXPECT_EQ(c.Name, "swing");
    EXPECT_TRUE(c.Loop);
    // Expanded curves keep the file's order, and the indexes below rely on it: 0 to 2 are rotation
    // x, y, z, 3 to 5 are scale x, y, z, 6 is color.a and 7 is active.
    ASSERT_EQ(c.Curves().size(), 3u + 3u + 1u + 1u);  // rotation and scale expand to x, y, z
    EXPECT_TRUE(c.Curves()[0].Relative);
    EXPECT_EQ(c.Curves()[1].Component, 1);
    // Linear from 0 at 0 s to 1.2 at 0.5 s, so halfway at 0.25 s it is 0.6. The single number in
    // each key drives all three axes.
    EXPECT_NEAR(c.Curves()[3].Curve.Evaluate(0.25f), 0.6f, 1e-5f);  // uniform linear scale
    EXPECT_NEAR(c.Curves()[5].Curve.Evaluate(0.25f), 0.6f, 1e-5f);  // z of the uniform scale too
    // The first color.a key gives an explicit "out" tangent, which makes it a Free key.
    EXPECT_EQ(c.Curves()[6].Curve.Keys()[0].Interpolation, CurveInterpolation::Free);
    // The flag turns true at 1.5 s, so at 1.4 s it must still be exactly 0; a linear curve would
    // already be at about 0.93.
    EXPECT_EQ(c.Curves()[7].Curve.Evaluate(1.4f), 0.0f);  // active flags step
    ASSERT_EQ(c.Events().size(), 2u);
    EXPECT_EQ(c.Events()[0].FunctionName, "Early");  // sorted by time
    // The argument is a variant: std::get throws if the loader stored another type, so these lines
    // check the type as well as the value.
    EXPECT_EQ(std::get<std::string>(c.Events()[0].Arg), "hi");
    EXPECT_FLOAT_EQ(std::get<float>(c.Events()[1].Arg), 0.5f);
}

TEST(AnimLoader, RefusesBadClipsNamingThePlace) {
    // Path is compared whole and Says only as a part of the message. An empty Path means the
    // document as a whole, as for a missing "length" or text that does not parse.
    struct Case {
        const char* Json;
        const char* Path;
        const char* Says;
    };
    // Paths count from 0, and in a [time, value] key index 1 is the value, so /curves/0/keys/0/1
    // is the first key's value. Where two entries clash, the later one is named: "scale" after
    // "scale.x" is reported at /curves/1.
    const Case cases[] = {
        {R"({"length": 1, "lenght": 2})", "/lenght", "unknown field"},
        {R"({"length": "1"})", "/length", "expected a number"},
        {R"({"length": 0})", "/length", "above 0"},
        {R"({"curves": []})", "", "needs a \"length\""},
        {R"({"length": 1, "curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "/curves/0/property",
         "unknown property"},
        {R"({"length": 1, "curves": [{"property": "alpha.x", "keys": [[0, 1]]}]})", "/curves/0/property",
         "no component"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [[0, [1, 2]]]}]})", "/curves/0/keys/0/1",
         "array of 3"},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0, 1], [2, 0]]}]})", "/curves/0/keys/1",
         "past the clip length"},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0.5, 1], [0.5, 0]]}]})", "/curves/0/keys/1",
         "increase"},
        {R"({"length": 1, "curves": [{"property": "active", "keys": [[0, 1]]}]})", "/curves/0/keys/0/1",
         "true or false"},
        {R"({"length": 1, "curves": [{"property": "scale.x", "keys": [[0, 1]]}, {"property": "scale", "keys": [[0, 1]]}]})",
         "/curves/1", "animated twice"},
        {R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, 1]]}, {"property": "position.y", "relative": true, "keys": [[0, 1]]}]})",
         "/curves/1", "all be relative"},
        {R"({"length": 1, "events": [{"time": 3, "function": "F"}]})", "/events/0/time", "within"},
        {R"({"length": 1, "events": [{"time": 0.5, "function": "F", "int": 1, "string": "s"}]})", "/events/0",
         "at most one"},
        {R"({"length": 1,)", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        auto r = AnimLoader::ParseClip(c.Json, "bad.clip.json");
        // An ASSERT, since the lines below read r.Error, which is there only when the clip was
        // refused.
        ASSERT_FALSE(r.Ok()) << c.Json;
        EXPECT_EQ(r.Error->File, "bad.clip.json");
        EXPECT_EQ(r.Error->JsonPath, c.Path) << c.Json << " -> " << r.Error->ToString();
        EXPECT_NE(r.Error->Message.find(c.Says), std::string::npos) << r.Error->ToString();
    }
}

TEST(AnimLoader, RefusesBadControllersNamingThePlace) {
    const std::string FLOAT = R"({"name": "Speed", "type": "float"})";
    const std::string TRIG = R"({"name": "Go", "type": "trigger"})";
    struct Case {
        // A std::string here, not a pointer as in the clip table: Controller() returns a
        // temporary, and a pointer into it would dangle once the row was built.
        std::string Json;
        const char* Path;
        const char* Says;
    };
    // An error inside an inline clip carries the path of the state in front of its own: "oops" is
    // reported at /layers/0/states/0/clip/oops.
    const Case cases[] = {
        {R"({"layers": []})", "/layers", "at least one layer"},
        {Controller("", R"(, "defaultState": "C")"), "/layers/0/defaultState", "unknown state \"C\""},
        {Controller("", R"(, "transitions": [{"from": "A", "to": "Z", "exitTime": 1}])"), "/layers/0/transitions/0/to",
         "unknown state"},
        {Controller("", R"(, "transitions": [{"from": "Q", "to": "B", "exitTime": 1}])"),
         "/layers/0/transitions/0/from", "unknown state"},
        {Controller("", R"(, "transitions": [{"from": "A", "to": "B"}])"), "/layers/0/transitions/0",
         "conditions or an exit time"},
        {Controller(
             FLOAT,
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Sped", "mode": "Greater", "threshold": 1}]}])"),
         "/layers/0/transitions/0/conditions/0/parameter", "unknown parameter"},
        {Controller(
             FLOAT,
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "mode": "If"}]}])"),
         "/layers/0/transitions/0/conditions/0/parameter", "cannot be used"},
        {Controller(
             TRIG,
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "Iff"}]}])"),
         "/layers/0/transitions/0/conditions/0/mode", "unknown condition mode"},
        {Controller(FLOAT + "," + FLOAT, ""), "/parameters/1/name", "declared twice"},
        {Controller(R"({"name": "X", "type": "double"})", ""), "/parameters/0/type", "unknown parameter type"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "nowhere"}]}]})", "/layers/0/states/0/clip", "unknown clip"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "../escape"}]}]})", "/layers/0/states/0/clip",
         "inside the animation folder"},
        {R"({"layers": [{"states": [{"name": "A"}]}]})", "/layers/0/states/0", "either \"clip\" or \"blend\""},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1}, "speed": true}]}]})",
         "/layers/0/states/0/speed", "expected a number"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1}}, {"name": "A", "clip": {"length": 1}}]}]})",
         "/layers/0/states/1/name", "declared twice"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "oops": 1}}]}]})",
         "/layers/0/states/0/clip/oops", "unknown field"},
    };
    for (const Case& c : cases) {
        // The last argument is the folder that clip names are looked up in. "nowhere" must not
        // exist there, and "../escape" is refused for leading out of it.
        auto r = AnimLoader::ParseController(c.Json, "bad.controller.json", std::filesystem::temp_directory_path());
        ASSERT_FALSE(r.Ok()) << c.Json;
        EXPECT_EQ(r.Error->JsonPath, c.Path) << c.Json << " -> " << r.Error->ToString();
        EXPECT_NE(r.Error->Message.find(c.Says), std::string::npos) << r.Error->ToString();
        EXPECT_NE(r.Error->ToString().find("bad.controller.json"), std::string::npos);
    }
}

TEST(AnimLoader, ExternalClipErrorsNameTheClipFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("dm_anim_loader_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.clip.json") << R"({"length": 0.5, "loop": true})";
    // This curve has no "keys", which makes the curve itself, /curves/0, the place of the error.
    std::ofstream(dir / "broken.clip.json") << R"({"length": 1, "curves": [{"property": "alpha"}]})";
    std::ofstream(dir / "ok.controller.json")
        << R"({"layers": [{"states": [{"name": "S", "clip": "good"}, {"name": "T", "clip": "good"}]}]})";
    std::ofstream(dir / "bad.controller.json") << R"({"layers": [{"states": [{"name": "S", "clip": "broken"}]}]})";

    auto ok = AnimLoader::LoadControllerFile(dir / "ok.controller.json");
    ASSERT_TRUE(ok.Ok()) << ok.Error->ToString();
    // Neither file has a "name", so the names come from the file names without their endings:
    // ok.controller.json gives "ok" and good.clip.json gives "good".
    EXPECT_EQ(ok.Value->Name, "ok");
    EXPECT_EQ(ok.Value->Layers[0].States[0].Clip, ok.Value->Layers[0].States[1].Clip);  // loaded once, shared
    EXPECT_EQ(ok.Value->Layers[0].States[0].Clip->Name, "good");

    auto bad = AnimLoader::LoadControllerFile(dir / "bad.controller.json");
    ASSERT_FALSE(bad.Ok());
    // Unlike with an inline clip, the error names the clip's own file, and its path starts at that
    // file's root, with no /layers/0/states/0 in front.
    EXPECT_NE(bad.Error->File.find("broken.clip.json"), std::string::npos);
    EXPECT_EQ(bad.Error->JsonPath, "/curves/0");

    auto missing = AnimLoader::LoadControllerFile(dir / "absent.controller.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error->Message.find("cannot open"), std::string::npos);
    std::filesystem::remove_all(dir);
}
