/*
 * Checks text from bytes to pixels: UTF-8 decoding, font loading, line metrics and wrapping, and
 * glyph bitmaps packed into an atlas. The fixture loads one system font for the tests that need
 * real glyphs, while decoding and load failures are tested without it. Measuring and wrapping must
 * agree on widths and line counts, and the atlas version tells whether glyph pixels have changed.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Load(FONT_PATH, &error);
        // Skipping in SetUp also skips the test body, so the tests can use the font without a null
        // check.
        if (!font) GTEST_SKIP() << error;
    }
    std::unique_ptr<Font> font;
};

TEST(Utf8, DecodesAndReplacesMalformedInput) {
    // The four characters take one, two, three and four bytes.
    EXPECT_EQ(Utf8::Decode("Aж€😀"), (std::u32string{U'A', U'ж', U'€', U'😀'}));
    // In these cases each rejected byte gives one U+FFFD, and decoding goes on with the next byte.
    // The third input is split into two literals because "\xD0A" would be read as one longer hex
    // escape.
    const std::pair<std::string, std::u32string> bad[] = {
        {"\x80", U"\uFFFD"},    // stray continuation byte
        {"a\xD0", U"a\uFFFD"},  // truncated at the end
        {"\xD0"
         "A",
         U"\uFFFDA"},                             // lead byte without continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // UTF-16 surrogate
    };
    for (const auto& [in, out] : bad) EXPECT_EQ(Utf8::Decode(in), out) << in.size();
    std::u32string round = U"Привет, κόσμε 😀";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(round)), round);
}

TEST(Font, MissingOrBrokenFileNamesThePath) {
    std::string error;
    EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    // This path is meant to exist but hold plain text, so it exercises the parse failure instead
    // of the open failure.
    EXPECT_EQ(Font::Load("/etc/hostname", &error), nullptr);
    EXPECT_NE(error.find("/etc/hostname"), std::string::npos);
}

TEST_F(FontTest, MetricsScaleWithSizeAndCoverCyrillicAndGreek) {
    EXPECT_GT(font->Ascent(32), 20.0f);
    EXPECT_GT(font->Descent(32), 4.0f);
    // Line height is linear in size: twice the size gives twice the height.
    EXPECT_NEAR(font->LineHeight(64), 2 * font->LineHeight(32), 1e-3f);
    for (char32_t c : {U'A', U'Ж', U'я', U'Ω', U'λ'}) {
        EXPECT_TRUE(font->HasGlyph(c)) << uint32_t(c);
        EXPECT_GT(font->Advance(c, 32), 5.0f);
    }
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));  // DejaVu has no CJK
    EXPECT_GT(font->LineWidth(U"WWW", 20), font->LineWidth(U"iii", 20));
}

TEST_F(FontTest, WrapsCyrillicAtSpacesInsideTheBox) {
    const std::string text = "Привет мир, это проверка переноса строк";
    float size = 24;
    // Just wide enough for the first two words, with one unit of slack, so the third word has to
    // wrap.
    float width = font->Measure("Привет мир,", size).x + 1;
    std::vector<TextLine> lines = font->WrapLines(text, size, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, U"Привет мир,");
    std::u32string joined;
    for (const TextLine& l : lines) {
        EXPECT_LE(l.Width, width);
        EXPECT_NE(l.Text.front(), U' ');
        EXPECT_NE(l.Text.back(), U' ');
        // The space at a break belongs to neither line, so putting one back between lines must
        // rebuild the text.
        joined += (joined.empty() ? U"" : U" ") + l.Text;
    }
    EXPECT_EQ(joined, Utf8::Decode(text));  // nothing lost or duplicated at the breaks
    Vec2 box = font->Measure(text, size, width);
    EXPECT_NEAR(box.y, float(lines.size()) * font->LineHeight(size), 1e-3f);
}

TEST_F(FontTest, NewlinesLongWordsAndEmptyText) {
    // The blank line between the two newlines counts too: a, b, empty, c. Empty text still gives
    // one line.
    EXPECT_EQ(font->WrapLines("a\nb\n\nc", 20, 0).size(), 4u);
    EXPECT_EQ(font->WrapLines("", 20, 100).size(), 1u);
    // A word wider than the box breaks between characters rather than overflowing.
    std::vector<TextLine> lines = font->WrapLines("Ааааааааааааааааааааааа", 20, 60);
    ASSERT_GT(lines.size(), 2u);
    // The width limit must hold for each piece of the broken word.
    for (const TextLine& l : lines) EXPECT_LE(l.Width, 60.0f);
    // Without a width nothing wraps.
    EXPECT_EQ(font->WrapLines("one two three four five six", 20, 0).size(), 1u);
}

TEST_F(FontTest, GlyphsRasteriseIntoAGrowingAtlas) {
    uint32_t version = font->AtlasVersion();
    const GlyphInfo& g = font->Glyph(U'Ж', 40);
    EXPECT_GT(g.Size.x, 10);
    EXPECT_LT(g.Offset.y, 0);  // the bitmap starts above the baseline
    // Rasterising a new glyph changes the version, so a holder of an uploaded copy can see that it
    // is stale.
    EXPECT_NE(font->AtlasVersion(), version);
    int inked = 0;
    for (int y = 0; y < int(g.Size.y); ++y)
        for (int x = 0; x < int(g.Size.x); ++x)
            inked += font->AtlasPixels()[size_t(g.AtlasY + y) * size_t(font->AtlasSize()) + size_t(g.AtlasX + x)] > 128;
    EXPECT_GT(inked, 20);
    version = font->AtlasVersion();
    font->Glyph(U'Ж', 40);
    EXPECT_EQ(font->AtlasVersion(), version);  // cached
    // A space has no ink and so gets no bitmap.
    EXPECT_EQ(font->Glyph(U' ', 40).Size.x, 0);
    // Many large glyphs force the atlas to grow; earlier glyphs keep their pixels.
    GlyphInfo first = font->Glyph(U'A', 120);
    // Copies a glyph's pixels out of the atlas, one byte each. The row stride is the current atlas
    // size, so it must be read at the time of the call, since growth changes it.
    auto pixelsOf = [&](const GlyphInfo& g) {
        std::vector<uint8_t> px;
        for (int y = 0; y < int(g.Size.y); ++y)
            for (int x = 0; x < int(g.Size.x); ++x)
                px.push_back(
                    font->AtlasPixels()[size_t(g.AtlasY + y) * size_t(font->AtlasSize()) + size_t(g.AtlasX + x)]);
        return px;
    };
    std::vector<uint8_t> before = pixelsOf(first);
    int oldSize = font->AtlasSize();
    // The range covers 64 Cyrillic letters at a large size.
    for (char32_t c = U'А'; c <= U'я'; ++c) font->Glyph(c, 120);
    EXPECT_GT(font->AtlasSize(), oldSize);
    // The glyph is looked up again, so the check holds even if growth moved it within the atlas.
    EXPECT_EQ(pixelsOf(font->Glyph(U'A', 120)), before);
}

}  // namespace
}  // namespace engine
