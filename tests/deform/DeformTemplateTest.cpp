// The deformers as templates author them: registered fields, curve fields and their errors.
#include <gtest/gtest.h>

#include "DeformFixture.h"
#include "deform/ObjectTransformEffectorDeformer.h"
#include "deform/ObjectTransformEffectorsDeformer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLoader.h"

namespace deformtest {
namespace {

// The base SetUp registers the deform types before each test body runs, so the templates can name
// them as component types.
class DeformTemplateTest : public DeformFixture {
protected:
    engine::TemplateRef Parse(const std::string& text) {
        // Cleared on each call, so a test that parses in a loop sees only the messages of the
        // latest text.
        errors.clear();
        // The text comes from the string; the file name is there to appear in the error messages.
        return loader.Parse(text, "test.json", &errors);
    }
    std::string Errors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }
    engine::TemplateLoader loader{DM_TEST_CONTENT_DIR};
    std::vector<std::string> errors;
};

TEST_F(DeformTemplateTest, FieldWithEffectorAndCurveInstantiates) {
    // The repeat makes three cells at x = 0, 1 and 2, and both deformers refer to the effector by
    // its name.
    auto tpl = Parse(R"({ "name": "Zone", "children": [
        { "name": "Effector", "position": [0, 0, 0],
          "components": [ { "type": "EffectorVal", "EffectorDistance": 4, "EffectorRecoverySpeed": 60,
                            "FallOffCurve": { "keys": [[0, 1], {"time": 1, "value": 0}], "interpolation": "linear" } } ] },
        { "name": "Cells",
          "components": [ { "type": "ObjectTransformEffectorDeformer", "TranslateY": 10, "Effector": { "$ref": "Effector" } },
                          { "type": "ObjectTransformEffectorsDeformer", "EffectorsMode": "nearest", "Effectors": [ { "$ref": "Effector" } ] } ],
          "children": [ { "name": "Cell {x}", "position": [0, 0, 0], "repeat": { "count": [3, 1, 1], "step": [1, 0, 0] } } ] } ] })");
    ASSERT_TRUE(tpl) << Errors();
    engine::GameObject* zone = engine::Instantiate(*tpl);
    ASSERT_NE(zone, nullptr);
    auto* cells = zone->transform().Find("Cells");
    auto* effector = zone->transform().Find("Effector")->gameObject().GetComponent<EffectorVal>();
    ASSERT_NE(effector, nullptr);
    EXPECT_FLOAT_EQ(effector->EffectorDistance, 4.0f);
    EXPECT_NEAR(effector->FallOffCurve.Evaluate(0.5f), 0.5f, 1e-5f);
    auto* multi = cells->gameObject().GetComponent<ObjectTransformEffectorsDeformer>();
    EXPECT_EQ(multi->Mode, EffectorsMode::Nearest);
    // Both deformers sit on the same object and would move the same cells, so this one is switched
    // off once its fields have been checked.
    multi->SetEnabled(false);

    auto* d = cells->gameObject().GetComponent<ObjectTransformEffectorDeformer>();
    d->Activate(true);
    Frames(1);
    // The reference must resolve to the instantiated effector, not merely to some object of that
    // name in the template.
    EXPECT_EQ(d->TheEffector(), effector);
    // Rate 60 at 60 fps: one full step to the curve's targets 10, 7.5, 5.
    EXPECT_NEAR(cells->GetChild(0)->Position().y, 10.0f, 1e-4f);
    // This cell is 1 unit away with a reach of 4, so the linear curve is read at 0.25 and gives
    // 0.75 of the translate of 10.
    EXPECT_NEAR(cells->GetChild(1)->Position().y, 7.5f, 1e-4f);
    EXPECT_NEAR(cells->GetChild(2)->Position().y, 5.0f, 1e-4f);
}

// Each row pairs one faulty curve with the message it must cause. The numbers in a path are
// zero-based key indices, so /1 is the second key.
TEST_F(DeformTemplateTest, BadCurvesAreRefusedWithThePathOfTheValue) {
    struct Case {
        const char* curve;
        const char* error;
    };
    const Case cases[] = {
        {R"([[0, 1], [0, 2]])", "/FallOffCurve/1: key times must increase"},
        {R"([[0, 1, 2]])", "/FallOffCurve/0: a key is [time, value]"},
        {R"([[0, "high"]])", "/FallOffCurve/0/1: expected number"},
        {R"([{"time": 0}])", "/FallOffCurve/0: a key needs a \"value\""},
        {R"([{"time": 0, "value": 1, "slope": 2}])", "/FallOffCurve/0/slope: unknown key member"},
        {R"({"keys": [[0, 1]], "postWrap": "bounce"})", "/FallOffCurve/postWrap: unknown wrap mode 'bounce'"},
        {R"({"keys": [[0, 1]], "interpolation": "cubic"})", "/FallOffCurve/interpolation: unknown interpolation"},
        {R"({"kees": [[0, 1]]})", "unknown curve member 'kees'"},
        {R"(3)", "/FallOffCurve: expected curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        // The curve is spliced in as raw JSON, so a row can hold an array, an object or a plain
        // number.
        auto tpl =
            Parse(std::string(R"({ "components": [ { "type": "EffectorVal", "FallOffCurve": )") + c.curve + " } ] }");
        // A single bad value refuses the whole template; no partly read one is returned.
        EXPECT_FALSE(tpl);
        // Searched as a substring, so a row gives only the end of the path and need not repeat the
        // part leading to the component.
        EXPECT_NE(Errors().find(c.error), std::string::npos) << Errors();
        EXPECT_NE(Errors().find("test.json"), std::string::npos) << Errors();
    }
}

// Neither key names an interpolation: giving a tangent is enough to make the key free.
TEST_F(DeformTemplateTest, TangentsMakeFreeKeysAndWrapsAreRead) {
    auto tpl = Parse(R"({ "components": [ { "type": "EffectorVal", "FallOffCurve":
        { "keys": [ {"time": 0, "value": 0, "out": 0}, {"time": 1, "value": 1, "in": 0} ], "postWrap": "loop" } } ] })");
    ASSERT_TRUE(tpl) << Errors();
    auto* e = engine::Instantiate(*tpl)->GetComponent<EffectorVal>();
    // Stops the test here if keys are missing, because the next line indexes the first one.
    ASSERT_EQ(e->FallOffCurve.Keys().size(), 2u);
    EXPECT_EQ(e->FallOffCurve.Keys()[0].Interpolation, engine::CurveInterpolation::Free);
    EXPECT_EQ(e->FallOffCurve.PostWrap, engine::CurveWrap::Loop);
    EXPECT_NEAR(e->FallOffCurve.Evaluate(0.5f), 0.5f, 1e-4f);  // flat tangents: symmetric ease
    // The keys span 0 to 1, so looping takes 1.25 back to 0.25. Holding the last key would give 1
    // instead.
    EXPECT_NEAR(e->FallOffCurve.Evaluate(1.25f), e->FallOffCurve.Evaluate(0.25f), 1e-4f);
}

}  // namespace
}  // namespace deformtest
