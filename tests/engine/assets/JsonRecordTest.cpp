// Records read with the shared JSON record helper: values land in the struct, and every error line
// names the file and the place (line and column, or the JSON path of the field).
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Template.h"

namespace {

// Count serves the type errors inside a list, and Target is a scene reference that a record has to
// refuse.
struct Entry {
    int Count = 0;
    engine::Ref<engine::GameObject> Target;
};

struct Record {
    std::string Name = "default";
    std::vector<Entry> Items;
    engine::TemplateRef Prefab;
};

// Fills the field tables that the reader looks up by struct type, so each test calls it before
// reading. The static flag keeps the second call from defining them again.
void DefineRecord() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::Field;
    engine::StructFields<Entry>::Define("RecordEntry", Field("Count", &Entry::Count), Field("Target", &Entry::Target));
    engine::StructFields<Record>::Define("RecordUnderTest", Field("Name", &Record::Name),
                                         Field("Items", &Record::Items), Field("Prefab", &Record::Prefab));
}

// Used as a label for error lines; the JSON itself is passed in as text.
const std::string FILE_NAME = "content/presets/test_record.json";

}  // namespace

TEST(JsonRecordTest, ReadsTheFieldsItNamesAndKeepsTheCodeDefaultsOfTheOthers) {
    DefineRecord();
    // The phrase given here becomes the subject of refusals, as in "a test record cannot refer to
    // scene objects".
    engine::RecordContext ctx("a test record");
    Record record;
    std::string error;
    ASSERT_TRUE(engine::ReadJsonRecord(R"({"Items": [{"Count": 2}, {"Count": 5}]})", FILE_NAME, record, ctx, &error))
        << error;
    // The JSON has no Name, so the initialiser in the struct survives the read.
    EXPECT_EQ(record.Name, "default");
    ASSERT_EQ(record.Items.size(), 2u);
    EXPECT_EQ(record.Items[1].Count, 5);
}

TEST(JsonRecordTest, EveryErrorLineNamesTheFileAndThePlace) {
    DefineRecord();
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // a fragment of each expected error line, in order
    };
    // The third case holds two mistakes and expects two lines, so reading must go on after the
    // first bad field. A syntax error gives a line and column, while a bad field gives its JSON
    // path.
    const std::vector<Case> cases{
        {R"({"Name": "a",)", {"line 1, column"}},
        {R"({"Items": [{"Count": 1}, {"Count": "many"}]})", {"/Items/1/Count: expected"}},
        {R"({"Name": 3, "Items": [{"Count": true}]})", {"/Name: expected", "/Items/0/Count: expected"}},
        {R"({"Items": [{"Target": {"$ref": "Player"}}]})",
         {"/Items/0/Target: a test record cannot refer to scene objects"}},
        {R"({"Prefab": "levels/one"})", {"/Prefab: a test record cannot refer to the template 'levels/one'"}},
    };
    for (const Case& c : cases) {
        // A new context for each case keeps one case's state from reaching the next.
        engine::RecordContext ctx("a test record");
        std::string error;
        EXPECT_FALSE(engine::MakeJsonRecord<Record>(c.text, FILE_NAME, ctx, &error)) << c.text;
        std::vector<std::string> lines;
        // Splits the error at newlines. For "a\nb" the starts are 0 and 2, and the next, 4, ends
        // the loop. A trailing newline would add an empty line and so fail the count below.
        for (size_t start = 0; start <= error.size();) {
            size_t end = error.find('\n', start);
            if (end == std::string::npos) end = error.size();
            lines.push_back(error.substr(start, end - start));
            start = end + 1;
        }
        // Must stop the test on a mismatch, as the loop below indexes both lists with the same i.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text << "\n" << error;
        for (size_t i = 0; i < lines.size(); ++i) {
            // rfind with position 0 can match at the start alone, so this demands the file name as
            // a prefix.
            EXPECT_EQ(lines[i].rfind(FILE_NAME + ": ", 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << c.text << "\n" << error;
        }
    }
}
