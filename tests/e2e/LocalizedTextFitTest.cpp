// Every translated label of the shipped interface, in every shipped language, fits its element when
// laid out with the game's own font at its authored size: no line wider than the element, no word
// broken in the middle, no lines below its bottom edge. And every key a label names is translated in
// every table, so no window falls back to English in one language. The labels the interface code writes
// (a format filled with a number, a phrase picked at run time) are measured with the keys the code reads.
// Titles and big numbers are drawn in the display face: every character they can show in every language
// is in it, so none falls back or shows as a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;
using engine::Vec2;

const fs::path CONTENT = DM_TEST_CONTENT_DIR;
const std::vector<std::string> LANGUAGES = {"english", "french", "german", "spanish", "ukrainian"};
// Interface files whose labels are translated (the developer panel stays English).
const std::vector<std::string> INTERFACE = {"ui/main_screen",          "ui/customize_window",  "ui/customize_skin_cell",
                                            "ui/prize_machine_window", "ui/ads_chests_window", "ui/daily_window",
                                            "collectibles/ui_banners", "collectibles/ui_fever"};

Value ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Value v;
    std::string error;
    EXPECT_TRUE(engine::JsonReader::Parse(text.str(), v, &error)) << file << ": " << error;
    return v;
}

const Value* FindComponent(const Value& node, const std::string& type) {
    const Value* comps = node.Find("components");
    if (!comps || !comps->IsArray()) return nullptr;
    for (const Value& c : comps->AsArray())
        if (const Value* t = c.Find("type"); t && t->IsString() && t->AsString() == type) return &c;
    return nullptr;
}

Vec2 ReadVec2(const Value* rt, const std::string& field, Vec2 fallback) {
    const Value* v = rt ? rt->Find(field) : nullptr;
    if (!v || !v->IsArray() || v->AsArray().size() != 2) return fallback;
    return {static_cast<float>(v->AsArray()[0].AsDouble()), static_cast<float>(v->AsArray()[1].AsDouble())};
}

struct Label {
    std::string element;  // file and object path
    std::string key;
    Vec2 size;  // the element's rect, canvas units
    float fontSize = 36;
    bool bold = false;
    bool wrap = true;
    std::string sample = "9999";  // what the code puts in for "{0}"
    bool display = false;         // drawn in the display face
    std::string authored{};       // the text the file gives it (numbers the code later replaces)
};

// A label a controller writes from code: the controller's reference field names the text object.
struct CodeLabel {
    std::string file;
    std::string controller;  // component type holding the reference
    std::string field;
    std::string key;
    std::string sample = "9999";
};
const std::vector<CodeLabel> CODE_LABELS = {
    {"ui/main_screen", "ScoreController", "BestScore", "best"},
    {"ui/main_screen", "ScoreController", "MainScreenLevel", "level_format"},
    {"ui/main_screen", "ScoreController", "CurLevel2", "level_format"},
    {"ui/main_screen", "ScoreController", "AdditionalCurLevel", "level_format"},
    {"ui/main_screen", "ScoreController", "AdditionalInfo", "cleared"},
    {"ui/main_screen", "ScoreController", "AdditionalInfo", "percent_completed", "100"},
    {"ui/main_screen", "ScoreController", "PraiseText", "praise_amazing"},
    {"ui/main_screen", "ScoreController", "PraiseText", "praise_perfect"},
    {"ui/main_screen", "ScoreController", "PraiseText", "praise_great"},
    {"ui/main_screen", "GuiController", "ReviveButtonText", "skip_level"},
    {"ui/main_screen", "GuiController", "ReviveButtonText", "revive"},
    {"ui/main_screen", "GuiController", "RewardText", "reward_text_format"},
    {"ui/main_screen", "GuiController", "BMRewardText", "reward_text_format"},
    {"ui/daily_window", "DailyWindowController", "Counter", "new_in", "23:59:59"},
};

// Walks an interface file as the layout places it: a rect's size is its anchors' share of the parent's
// size plus its size delta (position and pivot do not change whether text fits). A nested template is
// read from its own file, the outer node's rect fields overriding its root's.
void Collect(const Value& node, const Value* outerRect, Vec2 parentSize, const std::string& path,
             std::vector<Label>& out, std::vector<Label>& texts) {
    if (const Value* nested = node.Find("template"); nested && nested->IsString()) {
        Value inner = ReadJson(CONTENT / (nested->AsString() + ".json"));
        Collect(inner, FindComponent(node, "RectTransform"), parentSize, path, out, texts);
        // Children added by the outer node sit in the nested root's rect; rare, so measured there.
        return;
    }
    const Value* nameValue = node.Find("name");
    const std::string here = path + "/" + (nameValue && nameValue->IsString() ? nameValue->AsString() : "?");
    const Value* rt = FindComponent(node, "RectTransform");
    auto field = [&](const std::string& f, Vec2 fallback) {
        return ReadVec2(outerRect && outerRect->Find(f) ? outerRect : rt, f, fallback);
    };
    Vec2 size = parentSize;
    if (rt || outerRect) {
        Vec2 amin = field("AnchorMin", {0.5f, 0.5f}), amax = field("AnchorMax", {0.5f, 0.5f});
        size = parentSize * (amax - amin) + field("SizeDelta", {100, 100});
    }
    if (const Value* canvas = FindComponent(node, "Canvas"))
        size = ReadVec2(canvas, "ReferenceResolution", {1080, 1920});
    const Value* text = FindComponent(node, "Text");
    const Value* entity = FindComponent(node, "LocalizationUIEntity");
    if (text) {
        Label l{here, "", size};
        if (const Value* v = text->Find("FontSize")) l.fontSize = static_cast<float>(v->AsDouble());
        if (const Value* v = text->Find("Bold")) l.bold = v->AsBool();
        if (const Value* v = text->Find("Display")) l.display = v->AsBool();
        if (const Value* v = text->Find("Text"); v && v->IsString()) l.authored = v->AsString();
        if (const Value* v = text->Find("Wrap")) l.wrap = v->AsBool();
        texts.push_back(l);
        if (entity && !entity->Find("TextBox")) {
            l.key = entity->Find("LocalizationKey")->AsString();
            out.push_back(l);
        }
        // A label component that fills a localized format ("GET x{0}") names its key in FormatKey.
        if (const Value* comps = node.Find("components"); comps && comps->IsArray())
            for (const Value& c : comps->AsArray())
                if (const Value* k = c.Find("FormatKey"); k && k->IsString()) {
                    l.key = k->AsString();
                    out.push_back(l);
                }
    }
    if (const Value* children = node.Find("children"); children && children->IsArray())
        for (const Value& c : children->AsArray()) Collect(c, nullptr, size, here, out, texts);
}

const Value* FindComponentDeep(const Value& node, const std::string& type) {
    if (const Value* c = FindComponent(node, type)) return c;
    if (const Value* children = node.Find("children"); children && children->IsArray())
        for (const Value& child : children->AsArray())
            if (const Value* c = FindComponentDeep(child, type)) return c;
    return nullptr;
}

std::vector<Label> AllLabels() {
    std::vector<Label> labels;
    for (const std::string& file : INTERFACE) {
        std::vector<Label> texts;
        const Value root = ReadJson(CONTENT / (file + ".json"));
        Collect(root, nullptr, {1080, 1920}, file, labels, texts);
        for (const CodeLabel& code : CODE_LABELS) {
            if (code.file != file) continue;
            const Value* controller = FindComponentDeep(root, code.controller);
            const Value* field = controller ? controller->Find(code.field) : nullptr;
            const Value* ref = field ? field->Find("$ref") : nullptr;
            const Label* found = nullptr;
            if (ref && ref->IsString())
                for (const Label& t : texts)
                    if (t.element.ends_with("/" + ref->AsString())) found = &t;
            if (!found) {
                ADD_FAILURE() << file << ": " << code.controller << "." << code.field << " names no text object";
                continue;
            }
            Label l = *found;
            l.key = code.key;
            l.sample = code.sample;
            labels.push_back(l);
        }
    }
    return labels;
}

// "{0}" and friends stand for values the game fills in; numbers are at most four digits wide.
std::string WithSampleArguments(std::string text, const std::string& sample = "9999") {
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
        size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        text.replace(at, end - at + 1, sample);
    }
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The overflow of one text in a box, or an empty string when it fits.
std::string Overflow(const engine::Font& font, const std::string& text, const Label& l) {
    const float slack = 0.5f;
    std::ostringstream why;
    if (!l.wrap) {
        Vec2 m = font.Measure(text, l.fontSize, 0);
        if (m.x > l.size.x + slack) why << "line " << m.x << " wide in " << l.size.x;
        if (m.y > l.size.y + slack) why << "lines " << m.y << " tall in " << l.size.y;
        return why.str();
    }
    for (const std::string& w : Words(text)) {
        float width = font.Measure(w, l.fontSize, 0).x;
        if (width > l.size.x + slack) {
            why << "word \"" << w << "\" " << width << " wide in " << l.size.x << " (broken mid-word)";
            return why.str();
        }
    }
    Vec2 m = font.Measure(text, l.fontSize, l.size.x);
    if (m.y > l.size.y + slack)
        why << font.WrapLines(text, l.fontSize, l.size.x).size() << " lines " << m.y << " tall in " << l.size.y;
    return why.str();
}

class LocalizedTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        regular = engine::Font::Load(dunmarrow::FONT_REGULAR, &error);
        ASSERT_TRUE(regular) << error;
        bold = engine::Font::Load(dunmarrow::FONT_BOLD, &error);
        ASSERT_TRUE(bold) << error;
        display = engine::Font::Load(dunmarrow::FONT_DISPLAY, &error);
        ASSERT_TRUE(display) << error;
        labels = AllLabels();
        for (const std::string& lang : LANGUAGES)
            tables.push_back(ReadJson(CONTENT / "localization" / ("localization_" + lang + ".json")));
    }
    const engine::Font& FaceOf(const Label& l) const { return l.display ? *display : l.bold ? *bold : *regular; }
    std::unique_ptr<engine::Font> regular, bold, display;
    std::vector<Label> labels;
    std::vector<Value> tables;
};

TEST_F(LocalizedTextFit, EveryLabelFitsItsElementInEveryLanguage) {
    // The walk itself: the windows' labels are found, with the sizes the layout gives them.
    ASSERT_GT(labels.size(), 40u);
    for (const Label& l : labels) {
        for (size_t i = 0; i < LANGUAGES.size(); ++i) {
            const Value* text = tables[i].Find(l.key);
            if (!text || !text->IsString()) continue;  // reported by the next test
            std::string why = Overflow(FaceOf(l), WithSampleArguments(text->AsString(), l.sample), l);
            EXPECT_EQ(why, "") << "key \"" << l.key << "\" in " << LANGUAGES[i] << " overflows " << l.element
                               << " at size " << l.fontSize << ": \"" << text->AsString() << "\"";
        }
    }
}

// The characters of `text` the face has no glyph for (blanks need none).
std::string MissingGlyphs(const engine::Font& face, const std::string& text) {
    std::u32string missing;
    for (char32_t c : engine::Utf8::Decode(text))
        if (c > U' ' && !face.HasGlyph(c) && missing.find(c) == std::u32string::npos) missing += c;
    return engine::Utf8::Encode(missing);
}

TEST_F(LocalizedTextFit, EveryDisplayLabelHasItsGlyphsInTheDisplayFaceInEveryLanguage) {
    // What the code writes into number labels: counts, "+100", "x3", "75%", a countdown "23:59:59".
    const std::string numbers = "0123456789+-x%:!";
    EXPECT_EQ(MissingGlyphs(*display, numbers), "");
    int checked = 0;
    for (const Label& l : labels) {
        if (!l.display) continue;
        for (size_t i = 0; i < LANGUAGES.size(); ++i) {
            const Value* text = tables[i].Find(l.key);
            if (!text || !text->IsString()) continue;
            ++checked;
            EXPECT_EQ(MissingGlyphs(*display, WithSampleArguments(text->AsString(), l.sample)), "")
                << "key \"" << l.key << "\" in " << LANGUAGES[i] << " at " << l.element;
        }
    }
    EXPECT_GT(checked, 5 * 10) << "the titles of the windows are drawn in the display face";
    // Labels the files fill in themselves ("LEVEL 1", "+100") and the code later replaces.
    for (const std::string& file : INTERFACE) {
        std::vector<Label> found, texts;
        Collect(ReadJson(CONTENT / (file + ".json")), nullptr, {1080, 1920}, file, found, texts);
        for (const Label& t : texts)
            if (t.display) {
                EXPECT_EQ(MissingGlyphs(*display, t.authored), "") << t.element;
            }
    }
}

// The drawing side of the same promise: a display label whose text the face cannot draw whole is drawn
// in the bold face instead, never with a box in it.
TEST_F(LocalizedTextFit, ADisplayLabelTheFaceCannotDrawWholeFallsBackToTheBoldFace) {
    engine::Engine engine;
    engine::UiSystem ui(engine);
    engine::UiText label;
    label.Bold = true;
    label.Display = true;
    ui.SetFonts(regular.get(), bold.get(), display.get());
    const std::string ukrainian = tables[4].Find("daily_reward")->AsString();
    for (const auto& [text, face] : std::vector<std::pair<std::string, engine::Font*>>{
             {"LEVEL 12", display.get()}, {ukrainian, display.get()}, {"LEVEL \u6F22", bold.get()}}) {
        label.Text = text;
        EXPECT_EQ(ui.FontFor(label), face) << text;
    }
    label.Display = false;
    label.Text = "LEVEL 12";
    EXPECT_EQ(ui.FontFor(label), bold.get()) << "only display labels take the display face";
    label.Display = true;
    ui.SetFonts(regular.get(), bold.get(), nullptr);
    EXPECT_EQ(ui.FontFor(label), bold.get()) << "no display face installed";
}

TEST_F(LocalizedTextFit, EveryLabelKeyIsTranslatedInEveryLanguage) {
    for (const Label& l : labels)
        for (size_t i = 0; i < LANGUAGES.size(); ++i) {
            const Value* text = tables[i].Find(l.key);
            EXPECT_TRUE(text && text->IsString() && !text->AsString().empty())
                << "key \"" << l.key << "\" of " << l.element << " has no " << LANGUAGES[i] << " text";
        }
}

// The check itself catches what it is for: a long word in a narrow button, too many lines for a box,
// and a one-line label wider than its element.
TEST_F(LocalizedTextFit, OverflowNamesTheWayTextLeavesItsBox) {
    Label button{"b", "k", {200, 60}, 40, true, true};
    EXPECT_EQ(Overflow(*bold, "OK", button), "");
    EXPECT_NE(Overflow(*bold, "EINSTELLUNGEN", button).find("broken mid-word"), std::string::npos);
    EXPECT_NE(Overflow(*bold, "A B C D E F G H I J K L", button).find("lines"), std::string::npos);
    Label line{"l", "k", {200, 60}, 40, true, false};
    EXPECT_NE(Overflow(*bold, "OK OK OK OK OK", line).find("wide"), std::string::npos);
    EXPECT_EQ(WithSampleArguments("BEST: {0}"), "BEST: 9999");
}

}  // namespace
