#pragma once
// A TrueType font on the CPU: metrics, measurement, line wrapping and a dynamic glyph atlas that
// rasterises code points on first use (Latin, Cyrillic, Greek, anything the font covers). Nothing here
// touches GL, so headless runs lay text out exactly as windowed ones do; the renderer uploads the atlas
// whenever AtlasVersion() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// A glyph as rasterised at one pixel size. Offsets are from the pen position on the baseline, y down.
struct GlyphInfo {
    float Advance = 0;           // pixels
    Vec2 Offset{0, 0};           // top-left of the bitmap relative to the pen
    Vec2 Size{0, 0};             // bitmap pixels; zero for blanks
    int AtlasX = 0, AtlasY = 0;  // bitmap position in the atlas (UVs follow from AtlasSize())
};

struct TextLine {
    std::u32string Text;  // without the break that ended it
    float Width = 0;      // pixels, trailing spaces excluded
};

class Font {
public:
    // The font at `path`, or nullptr with a message naming the file in `error`.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Sizes are pixels per em, the way text sizes are usually given.
    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, positive
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // Width of one line of code points (no wrapping), trailing spaces included.
    float LineWidth(std::u32string_view text, float size) const;
    // Splits at '\n' and, when maxWidth > 0, wraps at spaces (or anywhere between CJK characters); a word
    // wider than the box breaks between characters so nothing runs outside it.
    std::vector<TextLine> WrapLines(std::string_view utf8, float size, float maxWidth) const;
    // Width of the widest line and height of all lines.
    Vec2 Measure(std::string_view utf8, float size, float maxWidth = 0) const;

    // Rasterises on first use into the atlas. Sizes round to whole pixels for the cache.
    const GlyphInfo& Glyph(char32_t codepoint, float size);
    int AtlasSize() const { return _atlasSize; }
    const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }  // one coverage byte per pixel
    // Changes whenever atlas pixels change; a reset also changes every cached glyph's place.
    uint32_t AtlasVersion() const { return _atlasVersion; }
    const std::string& Path() const { return _path; }
    // Unique per loaded font, so a renderer never mistakes a new font at a reused address for an old one.
    uint64_t Serial() const { return _serial; }

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string path);
    bool Pack(int w, int h, int& x, int& y);
    void GrowOrReset();

    std::unique_ptr<Impl> _impl;
    std::string _path;
    std::unordered_map<uint64_t, GlyphInfo> _glyphs;  // key: code point << 16 | pixel size
    std::vector<uint8_t> _atlas;
    int _atlasSize = 512;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;  // shelf packer cursor
    uint32_t _atlasVersion = 1;
    uint64_t _serial;
};

}  // namespace engine
