/*
 * Gives records their shared error wording and a default context that refuses references. Text
 * goes through JsonReader, and InFile puts the file name before each line of the reader's message.
 * The context's resolvers write through error without testing it, so callers must pass a valid
 * pointer.
 */
#include "engine/assets/JsonRecord.h"

#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace engine {

std::string InFile(const std::string& file, const std::string& errors) {
    std::string out;
    size_t start = 0;
    // The test includes the end position, so an empty message still gives one "file: " line, and
    // "a\nb" becomes "f: a\nf: b".
    while (start <= errors.size()) {
        size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        if (!out.empty()) out += '\n';
        out += file + ": " + errors.substr(start, end - start);
        start = end + 1;
    }
    return out;
}

GameObject* RecordContext::ResolveObject(const Value&, std::string* error) {
    *error = _subject + " cannot refer to scene objects";
    return nullptr;
}

std::shared_ptr<const void> RecordContext::ResolveResource(const std::string& kind, const std::string& path,
                                                           std::string* error) {
    *error = _subject + " cannot refer to the " + kind + " '" + path + "'";
    return nullptr;
}

std::shared_ptr<const void> RecordContext::LoadTemplate(const std::string& path, const std::string& label,
                                                        std::string* error) {
    std::vector<std::string> errors;
    TemplateRef tpl = Resources::Load(path, &errors);
    if (!tpl) {
        *error = label + " '" + path + "' cannot be loaded";
        // Joined with "; " rather than newlines, so the causes stay attached to the field whose
        // error this becomes.
        for (const auto& e : errors) *error += "; " + e;
    }
    return tpl;
}

bool ParseJsonRecord(const std::string& text, const std::string& file, Value& out, std::string* error) {
    std::string err;
    if (JsonReader::Parse(text, out, &err)) return true;
    if (error) *error = InFile(file, err);
    return false;
}

}  // namespace engine
