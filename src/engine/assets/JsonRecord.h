#pragma once
// Reading one JSON record (a preset, a catalogue, the settings) into a struct whose fields are defined
// with StructFields, with errors a content author can act on: every line names the file, then either
// the line and column of a syntax error or the JSON path of the bad field, as in
//   "content/presets/levels_control.json: /Levels/3: expected string, got number".
// Records name no scene objects; what else they may name is up to their RecordContext.
#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Value.h"

namespace engine {

// "FILE: " before every line of a (possibly multi-line) error.
std::string InFile(const std::string& file, const std::string& errors);

// The field context of a record. Scene objects are refused with "<subject> cannot refer to scene
// objects" and resources with "<subject> cannot refer to the <kind> '<path>'"; loaders whose records
// name templates or other assets override ResolveResource, using LoadTemplate for the common case.
class RecordContext : public FieldContext {
public:
    explicit RecordContext(std::string subject) : _subject(std::move(subject)) {}
    GameObject* ResolveObject(const Value& ref, std::string* error) override;
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override;

protected:
    const std::string& Subject() const { return _subject; }
    // The template at `path`, or null with "<label> '<path>' cannot be loaded; <its errors>".
    static std::shared_ptr<const void> LoadTemplate(const std::string& path, const std::string& label,
                                                    std::string* error);

private:
    std::string _subject;
};

// Parses `text` (the contents of `file`) into `out`; false with the error set when the text is not JSON.
bool ParseJsonRecord(const std::string& text, const std::string& file, Value& out, std::string* error);

// Parses `text` and reads it into `out` with T's field codec. On failure `out` may be partly filled.
template <class T>
bool ReadJsonRecord(const std::string& text, const std::string& file, T& out, FieldContext& ctx, std::string* error) {
    Value value;
    if (!ParseJsonRecord(text, file, value, error)) return false;
    std::string err;
    if (FieldCodec<T>::Read(value, out, ctx, &err)) return true;
    if (error) *error = InFile(file, err);
    return false;
}

// The same into a new record, for the readers given to Resources::RegisterKind; null on failure.
template <class T>
std::shared_ptr<T> MakeJsonRecord(const std::string& text, const std::string& file, FieldContext& ctx,
                                  std::string* error) {
    auto record = std::make_shared<T>();
    if (!ReadJsonRecord(text, file, *record, ctx, error)) return nullptr;
    return record;
}

}  // namespace engine
