/*
 * Exercises the path from template JSON to live game objects: parsing, decoding of field values,
 * nesting, repeat blocks, references, and the refusal of broken input. A test gets its template
 * from a fixture file through Resources::Load or from inline text through the loader's Parse,
 * instantiates it, and reads the components back. Errors arrive as strings in a vector the caller
 * passes in, and the tests match fragments of them, so message wording and JSON paths are part of
 * the tested behaviour. The fixture base registers the component types and sets the resource root
 * before each test body runs, which inline templates rely on as well.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateLoader.h"

using namespace engine;
using namespace assets_test;

namespace {

// The two literals are joined at compile time. The fixture sets the same folder as resource root,
// so full paths in error messages can be compared with this prefix.
const std::string ROOT = DM_TEST_DATA_DIR "/templates";

// Resolves path relative to o and gives null when Find has no match, so a test can assert on the
// result before using it.
GameObject* Child(GameObject* o, const std::string& path) {
    Transform* t = o->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Ends each message with a newline, so a searched fragment that has no newline of its own can only
// match inside one message, not across two.
std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
}

// Errors logged: a sound template must instantiate without any.
int Errors(const LogCapture& log) {
    // Counts Error and whatever ranks above it, which relies on LogLevel being declared in rising
    // severity.
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level >= LogLevel::Error ? 1 : 0;
    return n;
}

// Compares the length of the difference, so the 1e-4 tolerance covers all three axes together and
// absorbs rounding from rotations.
bool Near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }

class TemplateTest : public AssetsTest {};

TEST_F(TemplateTest, FieldsOverrideCodeDefaultsAndReferencesResolveBeforeOnCreate) {
    LogCapture log;
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Load("templates/mover", &errors);
    ASSERT_TRUE(tpl) << Joined(errors);
    // The root plus Visual0, Visual1 and Gate; the root is counted too.
    EXPECT_EQ(tpl->ObjectCount(), 4u);

    GameObject* root = Instantiate(tpl);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Mover");
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 3);
    EXPECT_TRUE(Near(root->transform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(root->transform().Forward(), {1, 0, 0}));  // yaw 90 turns +z to +x
    GameObject* visual1 = Child(root, "Visual1");
    ASSERT_TRUE(visual1);
    // The lookup above succeeded although Visual1 is inactive, so an inactive child can still be
    // found by path.
    EXPECT_FALSE(visual1->activeSelf());
    EXPECT_TRUE(Near(visual1->transform().LocalScale(), {2, 2, 2}));

    auto* m = root->GetComponent<TestMover>();
    ASSERT_TRUE(m);
    // These values differ from the initialisers in TestMover (Speed 2.5, Count 3, Loud false,
    // Label "none"), so a field that was silently skipped would fail here.
    EXPECT_FLOAT_EQ(m->Speed, 7.5f);
    EXPECT_EQ(m->Count, 4);
    EXPECT_TRUE(m->Loud);
    EXPECT_EQ(m->Label, "hello");
    EXPECT_EQ(m->Kind, Mode::Chase);
    EXPECT_TRUE(Near(m->Offset, {1, 0, -1}));
    // Rotating a vector and comparing the result avoids comparing quaternion components, where q
    // and -q describe the same turn.
    EXPECT_TRUE(Near(m->Turn * Vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_NEAR(m->Tint.x, 1.0f, 1e-6);
    // 128 / 255 is about 0.50196, and the 1e-6 tolerance is tight enough to tell it from a plain
    // 0.5.
    EXPECT_NEAR(m->Tint.y, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(m->Tint.w, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m->Weights, (std::vector<float>{0.5f, 1, 2}));
    // Above 2147483647, so the value survives only if it is never narrowed to 32 bits on the way.
    EXPECT_EQ(m->Big, 9000000000LL);
    EXPECT_DOUBLE_EQ(m->Precise, 0.125);
    // Pointer equality shows that a reference ends at the object made by this very Instantiate
    // call; Door goes one step further and yields the component on that object.
    EXPECT_EQ(m->Target.Get(), visual1);
    EXPECT_EQ(m->Door.Get(), Child(root, "Gate")->GetComponent<TestGate>());
    EXPECT_EQ(m->Self.Get(), root);
    ASSERT_EQ(m->Visuals.size(), 2u);
    EXPECT_EQ(m->Visuals[0].Get(), Child(root, "Visual0"));
    EXPECT_FLOAT_EQ(m->Effector.Reach, 3);
    EXPECT_EQ(m->Effector.Ids, (std::vector<int>{1, 2}));
    ASSERT_EQ(m->Effectors.size(), 2u);
    EXPECT_FLOAT_EQ(m->Effectors[1].Reach, 1.0f);  // the record's own default
    EXPECT_EQ(m->Effectors[1].Ids, std::vector<int>{7});
    ASSERT_TRUE(m->Spawn);
    EXPECT_EQ(m->Spawn->Root().name, "Cell");
    // Written by OnCreate itself, so it is true only if Target had been resolved before OnCreate
    // ran. Checking Target here alone would not show that order.
    EXPECT_TRUE(m->TargetSetAtCreate);
    EXPECT_EQ(Errors(log), 0);
}

TEST_F(TemplateTest, UnnamedFieldsKeepTheirCodeDefaults) {
    std::vector<std::string> errors;
    TemplateRef tpl =
        Resources::Loader().Parse(R"({"components": [{"type": "TestMover", "Speed": 1}]})", "inline.json", &errors);
    ASSERT_TRUE(tpl) << Joined(errors);
    auto* m = Instantiate(tpl)->GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(m->Speed, 1);
    // From here on the expected values are the member initialisers of TestMover, since the JSON
    // names Speed alone. Changing a default there means changing it here.
    EXPECT_EQ(m->Count, 3);
    EXPECT_EQ(m->Label, "none");
    EXPECT_EQ(m->Kind, Mode::Idle);
    EXPECT_FALSE(m->Target);
    EXPECT_TRUE(m->OnDone.PersistentListeners().empty());
}

// Value forms the codecs accept beyond the fixture's, and the ones they refuse.
TEST_F(TemplateTest, CodecValueForms) {
    // One field of TestMover and the raw JSON text to give it. String values therefore carry their
    // own escaped quotes.
    struct Case {
        const char* field;
        const char* json;
        const char* error;  // nullptr: accepted
    };
    // Several rows sit on a boundary. Count takes 3.0 because it is a whole number, while
    // 3000000000 is past the int maximum of 2147483647, and 1e300 is past even 64 bits. Errors
    // inside lists and records must extend the path, as in /Weights/1 for the second element.
    const Case cases[] = {
        {"Turn", "[0, 0, 0.7071068, 0.7071068]", nullptr},
        {"Turn", "[0, 0, 0, 0]", "zero length"},
        {"Tint", "[0.5, 0.5, 0.5]", nullptr},
        {"Tint", "\"#12345\"", "#RRGGBB"},
        {"Tint", "\"#GG0000\"", "bad hex digit"},
        {"Kind", "2", nullptr},
        {"Kind", "\"Flea\"", "did you mean: Flee"},
        {"Count", "3.0", nullptr},
        {"Count", "3000000000", "out of range"},
        {"Big", "1e300", "out of range"},
        {"Loud", "1", "expected boolean, got number"},
        {"Offset", "[1, 2]", "expected array of 3 numbers, got 2"},
        {"Weights", "[1, \"x\"]", "/Weights/1: expected number, got string"},
        {"Target", "\"Visual\"", "expected reference"},
        {"Target", "null", nullptr},
        {"Spawn", "{\"$template\": \"templates/cell\"}", nullptr},
        {"Spawn", "\"templates/none\"", "missing template 'templates/none'"},
        {"Spawn", "\"../outside\"", "stay inside the resource root"},
        {"Effectors", "[{\"Reach\": true}]", "/Effectors/0/Reach: expected number, got boolean"},
    };
    for (const Case& c : cases) {
        // For the Count row with 3.0 this builds {"components": [{"type": "TestMover", "Count":
        // 3.0}]}.
        std::string text =
            std::string(R"({"components": [{"type": "TestMover", ")") + c.field + "\": " + c.json + "}]}";
        std::vector<std::string> errors;
        TemplateRef tpl = Resources::Loader().Parse(text, "case.json", &errors);
        if (!c.error) {
            EXPECT_TRUE(tpl) << c.field << " = " << c.json << ": " << Joined(errors);
            // Accepted rows stop here, because the checks below need an error to look at.
            continue;
        }
        EXPECT_FALSE(tpl) << c.field << " = " << c.json;
        // One bad value must give one message without follow-up errors. The assertion also guards
        // the errors[0] accesses below.
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_NE(errors[0].find("case.json: /components/0/"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    // The table shows only that these forms are accepted; this instance shows what they decode to.
    // Parse is given no error vector here.
    auto* m = Instantiate(Resources::Loader().Parse(
                              R"({"components": [{"type": "TestMover", "Turn": [0, 0, 0.7071068, 0.7071068],
                                  "Tint": [0.5, 0.5, 0.5], "Kind": 2}]})",
                              "ok.json", nullptr))
                  ->GetComponent<TestMover>();
    // The four numbers are read as x, y, z, w: a turn of 90 degrees about z, which takes +x to +y.
    EXPECT_TRUE(Near(m->Turn * Vec3(1, 0, 0), {0, 1, 0}));
    // A colour of three numbers gets full alpha.
    EXPECT_FLOAT_EQ(m->Tint.w, 1.0f);
    // A number selects the enumerator by value: Idle is 0, Chase 1 and Flee 2.
    EXPECT_EQ(m->Kind, Mode::Flee);
}

TEST_F(TemplateTest, OtherModulesAddFieldKindsThroughFieldCodec) {
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Loader().Parse(
        R"({"components": [{"type": "TestRanged", "More": ["1..2", "3..4.5"]}]})", "span.json", &errors);
    ASSERT_TRUE(tpl) << Joined(errors);
    auto* r = Instantiate(tpl)->GetComponent<TestRanged>();
    // The JSON gives only More, so Range stays at the {1, 2} of its initialiser.
    EXPECT_FLOAT_EQ(r->Range.Hi, 2);  // default kept
    ASSERT_EQ(r->More.size(), 2u);
    // "3..4.5" is cut at the first "..", giving 3 and 4.5; the single dot in 4.5 does not split
    // it.
    EXPECT_FLOAT_EQ(r->More[1].Hi, 4.5f);
    // A number reaches the codec and is refused in the words of its own Describe, prefixed with
    // file and JSON path.
    EXPECT_FALSE(
        Resources::Loader().Parse(R"({"components": [{"type": "TestRanged", "Range": 3}]})", "bad.json", &errors));
    EXPECT_NE(Joined(errors).find("bad.json: /components/0/Range: expected span \"lo..hi\", got number"),
              std::string::npos)
        << Joined(errors);
    // The list description is composed around the element codec's text, so a new field kind gets a
    // readable list form without further code.
    EXPECT_EQ(TypeRegistry::Instance().Find("TestRanged")->FindField("More")->TypeDescription(),
              "list of span \"lo..hi\"");
}

TEST_F(TemplateTest, BoundEventsCallRegisteredMethodsWithTheirArguments) {
    GameObject* root = Instantiate(Resources::Load("templates/mover"));
    auto* m = root->GetComponent<TestMover>();
    auto* gate = Child(root, "Gate")->GetComponent<TestGate>();
    // Makes sure the bound listeners exist before the removal below, so the later checks really
    // show that they survived it.
    ASSERT_EQ(m->OnDone.PersistentListeners().size(), 2u);
    m->OnDone.RemoveAllListeners();  // only run-time listeners go
    m->OnDone.Invoke();
    // Open stores its first argument and adds its second to Times, so "wide" and 2 show that the
    // arguments in the template reached the method.
    EXPECT_EQ(gate->Opened, "wide");
    EXPECT_EQ(gate->Times, 2);
    EXPECT_FALSE(Child(root, "Visual0")->activeSelf());
    m->OnDone.Invoke();
    // Each raise adds 2 to Times, so the second brings 2 to 4.
    EXPECT_EQ(gate->Times, 4);
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndResolveEachPathInItsOwnTemplate) {
    LogCapture log;
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Load("templates/wrapper", &errors);
    ASSERT_TRUE(tpl) << Joined(errors);
    // The wrapper's root, the four objects of the nested mover, Extra added below it, then Marker
    // and Pointer: 8 in all.
    EXPECT_EQ(tpl->ObjectCount(), 1u + 4u + 1u + 2u);
    // The position passed in becomes the root's; Hero keeps its own local offset below it.
    GameObject* root = Instantiate(tpl, nullptr, Vec3(0, 0, 5));
    EXPECT_TRUE(Near(root->transform().Position(), {0, 0, 5}));
    GameObject* hero = Child(root, "Hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->tag(), "Player");  // from the nested root
    EXPECT_TRUE(Near(hero->transform().LocalPosition(), {10, 0, 0}));
    ASSERT_EQ(hero->GetComponents<TestMover>().size(), 1u);  // overridden, not added
    auto* m = hero->GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(m->Speed, 1);                                             // outer override
    EXPECT_EQ(m->Count, 4);                                                   // nested template's value
    EXPECT_EQ(m->Target.Get(), Child(root, "Marker"));                        // outer path, outer root
    EXPECT_EQ(m->Door.Get(), Child(hero, "Gate")->GetComponent<TestGate>());  // inner path, inner root
    ASSERT_TRUE(hero->GetComponent<TestCell>());
    EXPECT_FLOAT_EQ(hero->GetComponent<TestCell>()->Height, 9);
    // The nested template's three children come first and the outer template's addition is
    // appended, which is why Extra has index 3.
    ASSERT_EQ(hero->transform().ChildCount(), 4);
    EXPECT_EQ(hero->transform().GetChild(3)->gameObject().name(), "Extra");
    // An outer path may reach into the nested instance: Pointer refers to the Gate below Hero.
    EXPECT_EQ(Child(root, "Pointer")->GetComponent<TestCell>()->Peer.Get(), Child(hero, "Gate"));
    EXPECT_EQ(Errors(log), 0);
}

TEST_F(TemplateTest, RepeatBlocksExpandIntoNamedPlacedCopies) {
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Load("levels/field", &errors);
    ASSERT_TRUE(tpl) << Joined(errors);
    // Root, Cells, 900 cells with one Visual each, and 8 more for Grid, its 6 copies and Probe:
    // 1810 objects.
    EXPECT_EQ(tpl->ObjectCount(), 1u + 1u + 900u * 2u + 1u + 6u + 1u);
    GameObject* root = Instantiate(tpl);
    GameObject* cells = Child(root, "Cells");
    ASSERT_EQ(cells->transform().ChildCount(), 900);
    GameObject* c31 = Child(cells, "Cell (31)");
    ASSERT_TRUE(c31);
    EXPECT_TRUE(Near(c31->transform().LocalPosition(), {1, 0, 2}));  // x fastest: index 31 = (1, 0, 1)
    // With 30 cells per row, 899 = 29 + 30 * 29, so both indices are 29. Steps of 1 along x and 2
    // along z give (29, 0, 58).
    EXPECT_TRUE(Near(Child(cells, "Cell (899)")->transform().LocalPosition(), {29, 0, 58}));
    EXPECT_FLOAT_EQ(c31->GetComponent<TestCell>()->Height, 1);
    EXPECT_TRUE(Child(c31, "Visual"));
    // A reference can single out one generated copy, so the names made by the expansion must stay
    // stable.
    EXPECT_EQ(Child(root, "Probe")->GetComponent<TestCell>()->Peer.Get(), c31);
    GameObject* grid = Child(root, "Grid");
    ASSERT_EQ(grid->transform().ChildCount(), 6);
    // Names in this block carry two indices instead of one running number.
    EXPECT_TRUE(Near(Child(grid, "G2_1")->transform().LocalPosition(), {10, 0, 5}));
    // Holds because the fixture makes a new engine for each test, so the scene contains nothing
    // but this instance.
    EXPECT_EQ(engine->ActiveScene().ObjectCount(), tpl->ObjectCount());

    GameObject::Destroy(root);
    // A frame runs before the count is read, so the test does not demand that Destroy removes
    // objects at once.
    engine->RunFrames(1, 0.02f);
    EXPECT_EQ(engine->ActiveScene().ObjectCount(), 0u);
}

TEST_F(TemplateTest, EachBrokenFileIsRefusedWithFileAndJsonPath) {
    struct Case {
        const char* path;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"templates/bad/unknown_component",
         {"unknown_component.json: /children/1/components/0/type: unknown component type 'TestMovr'",
          "did you mean: TestMover"}},
        {"templates/bad/unknown_field",
         {"unknown_field.json: /components/0/Sped: unknown field 'Sped' on TestMover", "did you mean: Speed"}},
        {"templates/bad/wrong_type", {"wrong_type.json: /children/2/components/0/Speed: expected number, got string"}},
        {"templates/bad/dangling_ref",
         {"dangling_ref.json: /components/0/Target: dangling reference 'Arm/Hand': no object 'Hand' under 'Arm'"}},
        {"templates/bad/missing_nested",
         {"missing_nested.json: /children/0/template: missing template 'templates/nowhere'"}},
        {"templates/bad/malformed", {"malformed.json: line 4, column 5: malformed JSON"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Resources::Load(c.path, &errors)) << c.path;
        std::string all = Joined(errors);
        // Each file holds a single defect and must yield a single message; a second one would mean
        // that a failure had set off follow-up errors.
        EXPECT_EQ(errors.size(), 1u) << all;
        for (const auto& f : c.fragments)
            EXPECT_NE(all.find(f), std::string::npos) << "want: " << f << "\ngot: " << all;
        // The fragments start at the bare file name, so this separately checks that the message
        // gives the full path under the root.
        EXPECT_NE(all.find(ROOT + "/" + c.path + ".json"), std::string::npos) << all;
    }
}

TEST_F(TemplateTest, AllErrorsOfOneFileAreReported) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Resources::Load("templates/bad/many", &errors));
    // Loading must carry on after a bad value, so that mistakes in keys, fields, references, event
    // bindings and repeat blocks all surface in one pass.
    const std::vector<std::string> expected = {
        "many.json: /colour: unknown key 'colour'",
        "many.json: /components/0/Count: expected integer, got 2.5",
        "many.json: /components/0/Tint: expected array of 3 to 4 numbers, got 2",
        "many.json: /components/0/Kind: unknown value 'Sprint'",
        "many.json: /components/0/Door: 'Plain' has no TestGate component",
        "many.json: /components/0/Visuals/1: dangling reference 'Nope'",
        "many.json: /components/0/Effector/Rech: unknown field 'Rech' of EffectorVal (did you mean: Reach?)",
        "many.json: /components/0/OnDone/0/target: 'Plain' has no TestGate component",
        "many.json: /components/0/OnDone/1/method: no registered method 'Explode' on TestMover",
        "many.json: /components/0/OnDone/2/method: TestGate.Open takes 2 argument(s), got 1",
        "many.json: /children/2/repeat/count: counts cannot be negative",
    };
    std::string all = Joined(errors);
    // The count and the fragments work together: the fragments show that nothing is missing, the
    // count that nothing unexpected was added.
    EXPECT_EQ(errors.size(), expected.size()) << all;
    for (const auto& e : expected) EXPECT_NE(all.find(e), std::string::npos) << "want: " << e << "\ngot: " << all;
}

TEST_F(TemplateTest, CyclesOfNestedTemplatesAreRefused) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Resources::Load("templates/bad/cycle_a", &errors));
    std::string all = Joined(errors);
    // cycle_a pulls in cycle_b, which names cycle_a again. The chain is reported in cycle_b, where
    // it closes, and cycle_a then gets an error of its own because its child was refused.
    EXPECT_NE(all.find("cycle_b.json: /children/0/template: cycle of nested templates: templates/bad/cycle_a -> "
                       "templates/bad/cycle_b -> templates/bad/cycle_a"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("cycle_a.json: /children/0/template: template 'templates/bad/cycle_b' was refused"),
              std::string::npos)
        << all;
    EXPECT_FALSE(Resources::Load("templates/bad/cycle_b"));  // refused on its own too, from the cache
}

TEST_F(TemplateTest, AFieldNamingItsOwnTemplateIsNoCycle) {
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Load("templates/self_spawner", &errors);
    ASSERT_TRUE(tpl) << Joined(errors);
    auto* m = Instantiate(tpl)->GetComponent<TestMover>();
    // The field holds the very template that was loaded, not a second copy. Naming a template in a
    // field does not expand it, so nothing recurses.
    EXPECT_EQ(m->Spawn.get(), tpl.get());
}

TEST_F(TemplateTest, ResourcePathsStayInsideTheRoot) {
    // Parent steps, an absolute path, an empty path, a doubled slash, a drive letter and a
    // backslash. Template and text loading must refuse the same set.
    for (const char* bad :
         {"../templates/cell", "templates/../../x", "/etc/passwd", "", "templates//cell", "C:/x", "templates\\cell"}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Resources::Load(bad, &errors)) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("bad resource path"), std::string::npos) << errors[0];
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    }
    EXPECT_TRUE(Resources::Load("templates/cell.json"));                              // the extension may be written
    EXPECT_EQ(Resources::Load("templates/cell"), Resources::Load("templates/cell"));  // cached
    EXPECT_FALSE(Resources::Load("templates/absent"));
    // The text comes back raw, final newline included, even where the file holds JSON. A missing
    // file would turn into "" through value_or and fail the comparison.
    EXPECT_EQ(Resources::LoadText("text/strings").value_or(""), "{\"hello\": \"Hello\"}\n");
    EXPECT_EQ(Resources::LoadText("text/notes").value_or(""), "line one\n");
    EXPECT_FALSE(Resources::LoadText("text/absent"));
}

TEST_F(TemplateTest, ValidateReportsEveryBrokenFileUnderTheContentFolders) {
    std::vector<std::string> errors = Resources::Validate(ROOT);
    std::string all = Joined(errors);
    for (const char* file :
         {"unknown_component.json", "unknown_field.json", "wrong_type.json", "dangling_ref.json", "missing_nested.json",
          "cycle_a.json", "cycle_b.json", "malformed.json", "many.json", "scenes/broken.json"})
        EXPECT_NE(all.find(file), std::string::npos) << file << "\n" << all;
    // Sound files must not be mentioned at all. The slash in "/cell.json" keeps the search from
    // matching a longer file name that merely ends in cell.json.
    for (const char* file : {"mover.json", "/cell.json", "wrapper.json", "levels/field.json", "arena.json", "menu.json",
                             "self_spawner.json", "strings.json"})
        EXPECT_EQ(all.find(file), std::string::npos) << file << "\n" << all;
    // A broken file can be reached directly and again through a template that nests it, as with
    // the two cycle files; its message must still appear once.
    for (size_t i = 0; i < errors.size(); ++i)
        for (size_t j = i + 1; j < errors.size(); ++j) EXPECT_NE(errors[i], errors[j]);
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsTheLocalPoseAndUsesTheParentsScene) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({100, 0, 0});
    // Without a position the template's own local pose applies, so the holder's x of 100 and the
    // Visual's height of 0.5 add up to (100, 0.5, 0).
    GameObject* cell = Instantiate(Resources::Load("templates/cell"), &holder->transform());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->transform().Parent(), &holder->transform());
    EXPECT_TRUE(Near(Child(cell, "Visual")->transform().Position(), {100, 0.5f, 0}));
    // A position passed in is a world position: the result is (1, 1, 1) and not (101, 1, 1).
    GameObject* placed = Instantiate(Resources::Load("templates/cell"), &holder->transform(), Vec3(1, 1, 1));
    EXPECT_TRUE(Near(placed->transform().Position(), {1, 1, 1}));
    // An empty reference yields null instead of an object.
    EXPECT_FALSE(Instantiate(TemplateRef()));
}

}  // namespace
