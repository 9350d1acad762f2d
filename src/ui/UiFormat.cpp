/*
 * Works on text alone and keeps no state of its own; a translated format must keep the literal
 * "{0}", or its value is not shown.
 */
#include "ui/UiFormat.h"

#include <optional>

#include "frame/QuorlinLocalization.h"

namespace Quorlin::Casual::SDK {

std::string UiFormat::Apply(const std::string& format, const std::string& value) {
    static const std::string PLACEHOLDER = "{0}";
    std::string out;
    size_t from = 0;
    // The search goes on in the format, not in the output, so a value that itself contains "{0}"
    // is not expanded again. For "LEVEL {0}" and "7", the loop appends "LEVEL " and "7", and the
    // final append adds an empty tail.
    for (size_t at = format.find(PLACEHOLDER); at != std::string::npos; at = format.find(PLACEHOLDER, from)) {
        out.append(format, from, at - from).append(value);
        from = at + PLACEHOLDER.size();
    }
    return out.append(format, from, std::string::npos);
}

std::string UiFormat::Localized(const std::string& key, const std::string& english) {
    if (key.empty()) return english;
    std::optional<std::string> text = QuorlinLocalization::GetLocalizationText(key);
    return text && !text->empty() ? *text : english;
}

}  // namespace Quorlin::Casual::SDK
