#pragma once
// The game's resources: templates, texts and registered kinds by resource path, from one root folder
// (default: $DM_CONTENT, else "content" in the working directory). Paths are relative and carry no
// extension: Resources::Load("env/default_env") reads <root>/env/default_env.json. Missing or refused
// resources give nullptr (the reasons are logged and returned to callers that ask).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace engine {

class TemplateLoader;

class Resources {
public:
    // Builds a resource of a registered kind from its file's text ("anim controllers", ...).
    using KindLoader = std::function<std::shared_ptr<const void>(const std::string& text, const std::string& file,
                                                                 std::string* error)>;

    static TemplateRef Load(const std::string& path, std::vector<std::string>* errors = nullptr);
    // Localization tables and other texts: <root>/<path>.json, else <root>/<path>.txt.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::shared_ptr<const void> LoadResource(const std::string& kind, const std::string& path,
                                                    std::string* error = nullptr);
    template <class T>
    static std::shared_ptr<const T> LoadAs(const std::string& kind, const std::string& path) {
        return std::static_pointer_cast<const T>(LoadResource(kind, path));
    }

    // The file behind a resource path with its extension (".wav", ".png"), or nullopt with the reason when
    // the path would leave the root ("..", an absolute path) or is malformed. Every reader of content by
    // resource path goes through here or through the loader, which makes the same check.
    static std::optional<std::string> FileOf(const std::string& path, const std::string& extension,
                                             std::string* error = nullptr);

    // Changes the root folder and empties the cache.
    static void SetRoot(const std::string& dir);
    static std::string Root();
    static void ClearCache();
    // Runs `read` against a loader of its own on the same root, with an empty cache: what it loads comes
    // from disk, and the shared cache keeps what it held (a check of edited files while the game runs).
    static void WithFreshCache(const std::function<void()>& read);
    // Every template under templates/, levels/, env/ and scenes/ of `dir` (default: the root); all errors.
    static std::vector<std::string> Validate(const std::string& dir = "");

    static void RegisterKind(const std::string& kind, KindLoader loader);
    static const KindLoader* FindKind(const std::string& kind);
    static TemplateLoader& Loader();
};

}  // namespace engine
