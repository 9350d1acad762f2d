/*
 * Loads a TrueType font through stb_truetype, measures and wraps text with its metrics, and
 * rasterises glyphs into a square atlas that grows on demand. Measuring and wrapping are const and
 * never touch the atlas. Glyph does: it looks in the cache, asks Pack for a place, calls
 * GrowOrReset while there is none, then draws the bitmap and raises the version. Because a reset
 * drops the whole cache, glyph references and atlas positions are only good until a later Glyph
 * call resets it.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/render/Utf8.h"

namespace engine {

namespace {
constexpr int MAX_ATLAS_SIZE = 4096;
constexpr int MAX_PIXEL_SIZE = 512;

// A no-break space is not listed, so it neither allows a break nor gets trimmed. 0x3000 is the
// ideographic space, which also falls within IsCjk's first range.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
}  // namespace

// The font info keeps a pointer into Data, so Data must not be resized or reassigned once
// stbtt_InitFont has run. Holding the Impl by unique_ptr lets ownership move to the Font without
// moving either.
struct Font::Impl {
    std::vector<unsigned char> Data;  // stb_truetype reads straight from this buffer
    stbtt_fontinfo Info{};
    int Ascent = 0, Descent = 0, LineGap = 0;  // font units

    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&Info, size); }
};

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        if (error) *error = "Font " + path + ": " + why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    auto impl = std::make_unique<Impl>();
    impl->Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl->Data.size() < 12) return fail("file too short to be a TrueType font");
    // Index 0 picks the first font when the file is a collection; a negative offset means the data
    // is not a recognised font.
    int offset = stbtt_GetFontOffsetForIndex(impl->Data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->Info, impl->Data.data(), offset))
        return fail("not a TrueType font stb_truetype can read");
    stbtt_GetFontVMetrics(&impl->Info, &impl->Ascent, &impl->Descent, &impl->LineGap);
    return std::unique_ptr<Font>(new Font(std::move(impl), path));
}

Font::Font(std::unique_ptr<Impl> impl, std::string path) : _impl(std::move(impl)), _path(std::move(path)) {
    // Atomic, so fonts constructed on different threads still get distinct serials.
    static std::atomic<uint64_t> nextSerial{1};
    _serial = nextSerial++;
    _atlas.assign(size_t(_atlasSize) * size_t(_atlasSize), 0);
}

Font::~Font() = default;

float Font::Ascent(float size) const { return float(_impl->Ascent) * _impl->Scale(size); }
// stb_truetype gives the descent as a negative number below the baseline, hence the sign change
// here and the subtraction in LineHeight: ascent 800, descent -200 and gap 100 make 1100 font
// units.
float Font::Descent(float size) const { return -float(_impl->Descent) * _impl->Scale(size); }
float Font::LineHeight(float size) const {
    return float(_impl->Ascent - _impl->Descent + _impl->LineGap) * _impl->Scale(size);
}

float Font::Advance(char32_t codepoint, float size) const {
    // A tab is as wide as one space; there are no tab stops.
    if (codepoint == U'\t') codepoint = U' ';
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_impl->Info, int(codepoint), &advance, &bearing);
    return float(advance) * _impl->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    return float(stbtt_GetCodepointKernAdvance(&_impl->Info, int(left), int(right))) * _impl->Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&_impl->Info, int(codepoint)) != 0; }

float Font::LineWidth(std::u32string_view text, float size) const {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Kerning belongs to a pair, so the first character has none. WrapLines adds up its widths
        // the same way, which keeps its fit test in line with the width it stores.
        if (i > 0) w += Kerning(text[i - 1], text[i], size);
        w += Advance(text[i], size);
    }
    return w;
}

std::vector<TextLine> Font::WrapLines(std::string_view utf8, float size, float maxWidth) const {
    std::vector<TextLine> lines;
    std::u32string all = Utf8::Decode(utf8);
    size_t paraStart = 0;
    // The test is <= so that empty text still yields one empty line, and "a\n" yields two: "a" and
    // an empty one.
    while (paraStart <= all.size()) {
        size_t paraEnd = all.find(U'\n', paraStart);
        if (paraEnd == std::u32string::npos) paraEnd = all.size();
        std::u32string_view para(all.data() + paraStart, paraEnd - paraStart);
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);

        size_t start = 0;
        bool first = true;
        // The body runs at least once, so an empty paragraph still takes up a line.
        do {
            if (!first)
                while (start < para.size() && IsSpace(para[start])) ++start;  // wrapped lines start at a word
            first = false;
            // Walk forward while the line without its trailing spaces still fits.
            float w = 0, wInk = 0;
            size_t end = start, lastBreak = start;
            while (end < para.size()) {
                char32_t c = para[end];
                // w counts every character so far, while wInk stops at the last one that is not a
                // space. Only the ink is held against maxWidth, so spaces at the end of a line
                // never force a wrap.
                float next = w + (end > start ? Kerning(para[end - 1], c, size) : 0) + Advance(c, size);
                float nextInk = IsSpace(c) ? wInk : next;
                // A break before c is allowed after a space or next to CJK; note it before testing the width
                // so the word that overflows moves to the next line whole.
                if (end > start && (IsSpace(para[end - 1]) || IsCjk(c) || IsCjk(para[end - 1])) && !IsSpace(c))
                    lastBreak = end;
                // The end > start condition lets a line take one character even if that alone is
                // too wide; without it a very narrow box would loop forever.
                if (maxWidth > 0 && nextInk > maxWidth && end > start) break;
                w = next;
                wInk = nextInk;
                ++end;
            }
            size_t cut = end;
            // With one unit per character, no kerning and maxWidth 4, "ab cd" stops at end = 4
            // with lastBreak = 3, so the lines are "ab" and "cd". A single long word has no break
            // and is cut at end.
            if (end < para.size() && lastBreak > start) cut = lastBreak;
            std::u32string_view text = para.substr(start, cut - start);
            while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
            lines.push_back({std::u32string(text), LineWidth(text, size)});
            start = cut;
        } while (start < para.size());
        paraStart = paraEnd + 1;
    }
    return lines;
}

Vec2 Font::Measure(std::string_view utf8, float size, float maxWidth) const {
    std::vector<TextLine> lines = WrapLines(utf8, size, maxWidth);
    float width = 0;
    for (const TextLine& l : lines) width = std::max(width, l.Width);
    return {width, float(lines.size()) * LineHeight(size)};
}

const GlyphInfo& Font::Glyph(char32_t codepoint, float size) {
    // The metrics are those of the rounded size: 15.6 gives a glyph with the advance and bitmap of
    // 16 pixels.
    int px = std::clamp(int(std::lround(size)), 1, MAX_PIXEL_SIZE);
    // The size is at most 512, so it fits in the low 16 bits and can't run into the code point:
    // 'A' (65) at 12 pixels gives 65 * 65536 + 12 = 4259852.
    uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(px);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;

    GlyphInfo g;
    float scale = _impl->Scale(float(px));
    g.Advance = Advance(codepoint, float(px));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!IsSpace(codepoint))
        stbtt_GetCodepointBitmapBox(&_impl->Info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        bool placed = false;
        // px is capped well below the largest atlas, so a fresh atlas always takes the glyph.
        for (int attempt = 0; attempt < 8 && !(placed = Pack(w, h, x, y)); ++attempt) GrowOrReset();
        if (placed) {
            // The address and stride are taken after packing, since growing replaces both the
            // buffer and its size.
            stbtt_MakeCodepointBitmap(&_impl->Info, &_atlas[size_t(y) * size_t(_atlasSize) + size_t(x)], w, h,
                                      _atlasSize, scale, scale, int(codepoint));
            g.Offset = {float(x0), float(y0)};
            g.Size = {float(w), float(h)};
            g.AtlasX = x;
            g.AtlasY = y;
            ++_atlasVersion;
        }
    }
    // Inserted last because a reset during packing clears the map. An unplaced or blank glyph is
    // cached too, with zero size but a valid advance.
    return _glyphs.emplace(key, g).first->second;
}

bool Font::Pack(int w, int h, int& x, int& y) {
    // Shelf packing with a one-pixel gutter so bilinear sampling never bleeds between glyphs.
    if (_shelfX + w + 1 > _atlasSize) {
        // With a 512 atlas and the cursor at x = 500, a glyph 20 wide needs 521 and opens a new
        // shelf, below the tallest glyph of the old one plus the gutter.
        _shelfY += _shelfHeight + 1;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    if (_shelfY + h + 1 > _atlasSize || _shelfX + w + 1 > _atlasSize) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

void Font::GrowOrReset() {
    if (_atlasSize < MAX_ATLAS_SIZE) {
        // Doubling keeps every glyph at its pixel position; only the UVs (derived from the size) change.
        int bigger = _atlasSize * 2;
        std::vector<uint8_t> grown(size_t(bigger) * size_t(bigger), 0);
        // The stride doubles, so rows have to be copied one at a time.
        for (int row = 0; row < _atlasSize; ++row)
            std::memcpy(&grown[size_t(row) * size_t(bigger)], &_atlas[size_t(row) * size_t(_atlasSize)],
                        size_t(_atlasSize));
        _atlas = std::move(grown);
        // The shelf cursor stays: the current shelf simply runs on into the wider rows.
        _atlasSize = bigger;
    } else {
        // Out of room at the largest size: forget every glyph and rasterise again on demand.
        _glyphs.clear();
        // Old pixels must go, or they would show in the gutters around newly packed glyphs.
        std::fill(_atlas.begin(), _atlas.end(), 0);
        _shelfX = _shelfY = 1;
        _shelfHeight = 0;
    }
    // Growing counts as a change too: texture size and UVs differ even though no glyph moved.
    ++_atlasVersion;
}

}  // namespace engine
