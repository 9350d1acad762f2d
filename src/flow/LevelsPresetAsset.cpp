#include "flow/LevelsPresetAsset.h"

#include "engine/assets/Fields.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace Quorlin::Casual::SDK {

namespace {

// A levels preset names level templates by resource path and no scene objects.
class PresetContext : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const engine::Value&, std::string* error) override {
        *error = "a levels preset cannot refer to scene objects";
        return nullptr;
    }
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        if (kind != "template") {
            *error = "a levels preset names level templates only, not a '" + kind + "'";
            return nullptr;
        }
        std::vector<std::string> errors;
        engine::TemplateRef tpl = engine::Resources::Load(path, &errors);
        if (!tpl) {
            *error = "level template '" + path + "' cannot be loaded";
            for (const auto& e : errors) *error += "; " + e;
        }
        return tpl;
    }
};

void DefinePresetFields() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::StructFields<LevelsPreset>::Define("LevelsPreset",
                                               engine::Field("UseResourcesLoading", &LevelsPreset::UseResourcesLoading),
                                               engine::Field("Levels", &LevelsPreset::Levels),
                                               engine::Field("NonResourcesLevels", &LevelsPreset::NonResourcesLevels));
}

// Every error line names the file, as the template loader's lines do.
std::string InFile(const std::string& file, const std::string& errors) {
    std::string out;
    size_t start = 0;
    while (start <= errors.size()) {
        size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        if (!out.empty()) out += '\n';
        out += file + ": " + errors.substr(start, end - start);
        start = end + 1;
    }
    return out;
}

}  // namespace

std::shared_ptr<const LevelsPreset> LoadLevelsPreset(const std::string& resourcePath, std::string* error) {
    DefinePresetFields();
    const std::string file = engine::Resources::Root() + "/" + resourcePath + ".json";
    std::string err;
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        if (error) *error = file + ": levels preset not found";
        return nullptr;
    }
    engine::Value value;
    if (!engine::JsonReader::Parse(*text, value, &err)) {
        if (error) *error = file + ": " + err;
        return nullptr;
    }
    auto preset = std::make_shared<LevelsPreset>();
    PresetContext ctx;
    if (!engine::FieldCodec<LevelsPreset>::Read(value, *preset, ctx, &err)) {
        if (error) *error = InFile(file, err);
        return nullptr;
    }
    return preset;
}

}  // namespace Quorlin::Casual::SDK
