#pragma once
// Reads templates, texts and other resources from one resource root folder, by resource path
// ("env/default_env" is <root>/env/default_env.json). Parsed templates are cached; a refused template is
// cached with its errors so that it is reported, not re-read, on every use. Resources is the game-wide
// instance; tools and tests may own others (each with its own root and cache).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace engine {

class TemplateLoader {
public:
    static constexpr size_t MAX_NESTING = 16;
    explicit TemplateLoader(std::string root = "content");
    TemplateLoader(const TemplateLoader&) = delete;
    TemplateLoader& operator=(const TemplateLoader&) = delete;

    const std::string& Root() const { return _root; }
    // The template at a resource path, or nullptr with every error of the file ("file: /json/path: msg").
    TemplateRef Load(const std::string& path, std::vector<std::string>* errors = nullptr);
    // Parses template text named `fileName` in errors; its nested templates load through this loader.
    TemplateRef Parse(const std::string& text, const std::string& fileName, std::vector<std::string>* errors,
                      const std::string& resourcePath = "");
    // <root>/<path>.json, else <root>/<path>.txt, verbatim.
    std::optional<std::string> LoadText(const std::string& path, std::string* error = nullptr);
    // A resource of a kind: "template", "text" or a kind registered with Resources::RegisterKind.
    std::shared_ptr<const void> LoadResource(const std::string& kind, const std::string& path, std::string* error);
    // Loads every .json file under the given folders of the root; returns all errors, each once.
    std::vector<std::string> ValidateAll(const std::vector<std::string>& folders = {"templates", "levels", "env",
                                                                                    "scenes"});
    void ClearCache();

    // Resource paths are relative, '/'-separated and stay inside the root: no "..", no absolute paths.
    static bool CheckPath(const std::string& path, std::string* error);
    // The file a resource path names, as written in errors.
    std::string FileOf(const std::string& path, const std::string& extension = ".json") const;

    // For the parser: a nested template; a template already being loaded is a cycle (an error).
    TemplateRef LoadNested(const std::string& path, std::string* error, std::vector<std::string>* nestedErrors);
    bool IsLoading(const std::string& path) const;

private:
    struct Entry {
        TemplateRef tpl;
        std::vector<std::string> errors;
    };
    static std::string Normalise(const std::string& path);

    std::string _root;
    std::map<std::string, Entry> _cache;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>> _resources;
    std::vector<std::string> _loading;  // resource paths being parsed, outermost first
};

}  // namespace engine
