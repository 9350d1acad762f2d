/*
 * Forwards the game-wide resource calls to one shared TemplateLoader, which sits in a replaceable
 * slot and is made on first use. Callers reach the loader through the slot on each call, so
 * swapping it redirects later loads at once. The table of kinds is kept apart from the loader, so
 * registrations outlive a change of root or cache.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <map>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string DefaultRoot() {
    const char* env = std::getenv("DM_CONTENT");
    return env && *env ? env : "content";
}

// Returns the owning pointer itself, not the loader, so that SetRoot and WithFreshCache can put
// another loader in its place.
std::unique_ptr<TemplateLoader>& LoaderSlot() {
    static std::unique_ptr<TemplateLoader> loader = std::make_unique<TemplateLoader>(DefaultRoot());
    return loader;
}

std::map<std::string, Resources::KindLoader>& Kinds() {
    static std::map<std::string, Resources::KindLoader> kinds;
    return kinds;
}

}  // namespace

TemplateLoader& Resources::Loader() { return *LoaderSlot(); }

// Overwrites `errors` even on success, so a list reused between calls holds only the latest
// result.
TemplateRef Resources::Load(const std::string& path, std::vector<std::string>* errors) {
    std::vector<std::string> errs;
    TemplateRef t = Loader().Load(path, &errs);
    if (errors) *errors = errs;
    return t;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string err;
    auto text = Loader().LoadText(path, &err);
    if (!text && !err.empty()) Log::Warning(err);
    return text;
}

std::shared_ptr<const void> Resources::LoadResource(const std::string& kind, const std::string& path,
                                                    std::string* error) {
    std::string err;
    auto r = Loader().LoadResource(kind, path, &err);
    if (!r && error) *error = err;
    return r;
}

// Destroys the former loader with its cache, so a reference taken from Loader() earlier must not
// be used afterwards.
void Resources::SetRoot(const std::string& dir) { LoaderSlot() = std::make_unique<TemplateLoader>(dir); }

std::string Resources::Root() { return Loader().Root(); }

std::optional<std::string> Resources::FileOf(const std::string& path, const std::string& extension,
                                             std::string* error) {
    if (!TemplateLoader::CheckPath(path, error)) return std::nullopt;
    return Loader().Root() + "/" + path + extension;
}

void Resources::ClearCache() { Loader().ClearCache(); }

void Resources::WithFreshCache(const std::function<void()>& read) {
    std::unique_ptr<TemplateLoader> fresh = std::make_unique<TemplateLoader>(Loader().Root());
    // After this swap `fresh` owns the shared loader and the slot the temporary one; Restore
    // reverses that before `fresh` is destroyed.
    LoaderSlot().swap(fresh);
    // Put back even when the reader throws: the game plays on with the cache it had.
    struct Restore {
        std::unique_ptr<TemplateLoader>& held;
        ~Restore() { LoaderSlot().swap(held); }
    } restore{fresh};
    read();
}

std::vector<std::string> Resources::Validate(const std::string& dir) {
    // A loader of its own, so validation neither reads nor fills the shared cache.
    TemplateLoader loader(dir.empty() ? Loader().Root() : dir);
    return loader.ValidateAll();
}

void Resources::RegisterKind(const std::string& kind, KindLoader loader) { Kinds()[kind] = std::move(loader); }

// The pointer stays valid while other kinds are registered, since map nodes do not move;
// registering the same kind again changes the reader it points to.
const Resources::KindLoader* Resources::FindKind(const std::string& kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace engine
