/*
 * Checks that JSON input is refused at set limits, with messages that say where and why, and that
 * input within them is kept intact. Parse fills a Value while Check only gives a verdict; both
 * take an error string and optional limits on depth and bytes. A further test writes chains of
 * template files to a temporary directory and loads them through TemplateLoader, which gathers its
 * errors in a list. The last one covers the suggestions offered for misspelt names. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/JsonReader.h"

namespace {

using engine::JsonLimits;
using engine::JsonReader;
using engine::Value;

// Wraps the inner text in `depth` arrays, so Nested(2) gives [[1]].
std::string Nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Every way a file can be refused, each with the words and place the message must carry.
TEST(JsonReaderTest, RefusesWhatWouldHurtWithThePlaceNamed) {
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the message, searched for within the whole.
        std::string says;
    };
    const std::string deepest = Nested(30000);
    // Columns count from 1. The 65th bracket is the first past 64 levels, hence column 65; 1e400
    // fills columns 15 to 19 and is reported at its last character. Pointer indices count from 0,
    // so /children/1 is the second child. The NUL cases pass their length, 13 and 4, because a
    // string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"30,000 levels deep", deepest, "line 1, column 65: nested deeper than 64 levels"},
        {"deep objects on the third line",
         "\n\n" + std::string(100, ' ') + std::string(65 * 6, ' ') +
             [] {
                 std::string s;
                 // 65 objects, one more than the limit allows, and left unclosed.
                 for (int i = 0; i < 65; ++i) s += "{\"a\":";
                 return s;
             }(),
         "line 3, column"},
        {"a duplicate key, by JSON pointer", R"({"children": [{"name": "a"}, {"name": "b", "name": "c"}]})",
         "/children/1: duplicate key \"name\""},
        {"a duplicate at the top", R"({"x": 1, "x": 2})", "/: duplicate key \"x\""},
        {"a number no double holds", R"({"speed": [1, 1e400]})",
         "line 1, column 19: malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {"a syntax error", "{\n  \"a\": [1,\n  }", "line 3, column 3: malformed JSON"},
        {"a NUL after a complete value", std::string("{\"a\":1}\0{\"b\":", 13), "line 1, column 8: malformed JSON"},
        {"a number then a NUL", std::string("123\0", 4), "line 1, column 4: malformed JSON: syntax error: a NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value out;
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, out, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 300);
        // The message must stay short whatever the input: the deepest case alone is 60,001 bytes
        // long.
        EXPECT_LT(error.size(), 400u);
    }
}

TEST(JsonReaderTest, KeepsEverythingWithinTheLimits) {
    Value out;
    std::string error;
    // Exactly at the limit, the counterpart of the refusal at level 65.
    ASSERT_TRUE(JsonReader::Parse(Nested(64), out, &error)) << error;
    // Brackets inside strings, escaped quotes included, are text and do not nest.
    const std::string text = R"({"b": "[[[[{{{{\"]]]", "a": [1, 2.5, true, null, "x"], "a2": {"k": -3}})";
    // With a depth limit of 2, the outer object and one container inside it just fit. Counting a
    // single bracket from the string, or ending the string at its escaped quote, would make this
    // fail.
    ASSERT_TRUE(JsonReader::Parse(text, out, &error, JsonLimits{2, 1000})) << error;
    ASSERT_TRUE(out.IsObject());
    // "b" stands before "a" in the text, so sorted keys would show here.
    EXPECT_EQ(out.AsObject()[0].first, "b");  // authored order
    EXPECT_EQ(out.Find("b")->AsString(), "[[[[{{{{\"]]]");
    EXPECT_EQ(out.Find("a")->AsArray().size(), 5u);
    EXPECT_EQ(out.Find("a2")->Find("k")->AsInt(), -3);
    // The same key in two different objects is no duplicate.
    EXPECT_TRUE(JsonReader::Check(R"([{"k": 1}, {"k": 2}])", &error)) << error;
}

TEST(JsonReaderTest, ASizeLimitRefusesBeforeParsing) {
    std::string error;
    // The spaces and two brackets make 2002 bytes of otherwise valid JSON, so size is the sole
    // ground for refusal. The 902 bytes below pass.
    EXPECT_FALSE(JsonReader::Check("[" + std::string(2000, ' ') + "]", &error, JsonLimits{64, 1000}));
    EXPECT_NE(error.find("2002 bytes, more than the limit of 1000"), std::string::npos) << error;
    EXPECT_TRUE(JsonReader::Check("[" + std::string(900, ' ') + "]", &error, JsonLimits{64, 1000})) << error;
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "engine/assets/TemplateLoader.h"

namespace {

// Each nested file is parsed while its parent is: a long enough chain of files would exhaust the stack.
TEST(TemplateNestingTest, AChainOfNestedTemplateFilesIsBounded) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("dm_template_chain_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(root);
    fs::create_directories(root / "chain");
    // Writes files + 1 templates: t0 up to the last but one each name the next as a child's
    // template, and the last names none.
    auto write = [&](int files) {
        for (int i = 0; i < files; ++i)
            std::ofstream(root / "chain" / ("t" + std::to_string(i) + ".json"), std::ios::trunc)
                << R"({"name": "T", "children": [{"name": "c", "template": "chain/t)" << i + 1 << R"("}]})";
        std::ofstream(root / "chain" / ("t" + std::to_string(files) + ".json"), std::ios::trunc)
            << R"({"name": "end"})";
    };
    // With the 16 named in the message below, this writes t0 to t15, the longest chain that must
    // still load.
    write(engine::TemplateLoader::MAX_NESTING - 1);
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::TemplateLoader(root.string()).Load("chain/t0", &errors)) << (errors.empty() ? "" : errors[0]);
    // The longer chain overwrites the shorter, so the former last file now leads on to the next.
    write(200);
    errors.clear();
    EXPECT_FALSE(engine::TemplateLoader(root.string()).Load("chain/t0", &errors));
    bool named = false;
    // The message may be any entry in the list, so all are searched.
    for (const auto& e : errors) named = named || e.find("nested more than 16 files deep") != std::string::npos;
    EXPECT_TRUE(named) << (errors.empty() ? "no errors" : errors.back());
    fs::remove_all(root);
}

TEST(CloseNamesTest, SuggestsForATypoAndNothingForAHugeName) {
    const std::vector<std::string> names = {"Speed", "SpeedCurve", "Radius"};
    // The result is text for an error message, so the tests look for parts of it. One missing
    // letter still finds Speed, and the next line shows that a difference in case does no harm.
    EXPECT_NE(engine::fields::CloseNames("Sped", names).find("did you mean: Speed"), std::string::npos);
    EXPECT_NE(engine::fields::CloseNames("radius", names).find("Radius"), std::string::npos);
    // A megabyte of name is no misspelling: it is listed against nothing (and costs no quadratic work).
    EXPECT_EQ(engine::fields::CloseNames(std::string(1 << 20, 'S'), names).find("did you mean"), std::string::npos);
    EXPECT_NE(engine::fields::CloseNames(std::string(1 << 20, 'S'), names).find("(known: Speed, SpeedCurve, Radius)"),
              std::string::npos)
        << "a short list of names is still shown";
}

}  // namespace
