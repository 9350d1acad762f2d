#pragma once
// UTF-8 to code points. Malformed input (stray continuation bytes, truncated or overlong sequences,
// surrogates) becomes U+FFFD per bad byte, so a broken string still lays out instead of vanishing.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codepoints);
};

}  // namespace engine
