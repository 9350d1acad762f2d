/*
 * Loads templates, texts and registered kinds from files under one root folder and caches what it
 * has built. A request has its path checked and normalised, then is answered from a cache or read
 * and parsed. While a template is parsed its path sits on the _loading stack, and the parser is
 * given this loader so that nested templates can come back through it; the stack is how cycles and
 * overlong chains are found. Templates are cached together with their errors, while other
 * resources are cached only on success.
 */
#include "engine/assets/TemplateLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TemplateParser.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const std::string& file) {
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing, and folders are ruled out before the
    // stream is opened.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, not
    // nullopt, so it is reported as bad content rather than as missing.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TemplateLoader::TemplateLoader(std::string root) : _root(std::move(root)) {
    while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
}

bool TemplateLoader::CheckPath(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "bad resource path '" + path + "': " + why;
        return false;
    };
    if (path.empty()) return fail("empty");
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'))
        return fail("must be relative to the resource root");
    // Windows treats a backslash as a separator, so a path such as a\..\b would pass the split on
    // '/' below with its ".." unnoticed.
    if (path.find('\\') != std::string::npos) return fail("use '/' between folders");
    if (path.find('\0') != std::string::npos) return fail("contains a NUL character");
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part == "..") return fail("must stay inside the resource root (no \"..\")");
        if (part.empty() || part == ".") return fail("empty or '.' folder name");
    }
    // getline yields no empty last part for "a/", so a trailing slash needs its own test; "a//b"
    // is caught in the loop.
    if (path.back() == '/') return fail("names a folder");
    return true;
}

// The template cache, the resource cache and _loading all hold this form, so both spellings find
// the same entry. A name that is just ".json" is left alone.
std::string TemplateLoader::Normalise(const std::string& path) {
    // "levels/level1.json" and "levels/level1" name the same resource.
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) return path.substr(0, path.size() - 5);
    return path;
}

std::string TemplateLoader::FileOf(const std::string& path, const std::string& extension) const {
    return _root + "/" + Normalise(path) + extension;
}

bool TemplateLoader::IsLoading(const std::string& path) const {
    return std::find(_loading.begin(), _loading.end(), Normalise(path)) != _loading.end();
}

TemplateRef TemplateLoader::Load(const std::string& rawPath, std::vector<std::string>* errors) {
    std::string err;
    if (!CheckPath(rawPath, &err)) {
        if (errors) errors->push_back(err);
        return nullptr;
    }
    std::string path = Normalise(rawPath);
    if (auto it = _cache.find(path); it != _cache.end()) {
        // A refused template is cached too: later calls get null and the same errors again without
        // reading the file or logging a second time.
        if (errors) errors->insert(errors->end(), it->second.errors.begin(), it->second.errors.end());
        return it->second.tpl;
    }
    std::string file = FileOf(path);
    auto text = ReadFile(file);
    if (!text) {
        // A missing file is not cached: content may be written later (tools, tests).
        if (errors) errors->push_back(file + ": no such template");
        return nullptr;
    }
    std::vector<std::string> errs;
    // Must be pushed before parsing and popped after it, because a nested template that leads back
    // to this one is recognised only by finding its path here.
    _loading.push_back(path);
    TemplateRef tpl = Parse(*text, file, &errs, path);
    _loading.pop_back();
    for (const auto& e : errs) Log::Error(e);
    if (errors) errors->insert(errors->end(), errs.begin(), errs.end());
    _cache[path] = Entry{tpl, std::move(errs)};
    return tpl;
}

TemplateRef TemplateLoader::Parse(const std::string& text, const std::string& fileName,
                                  std::vector<std::string>* errors, const std::string& resourcePath) {
    Value doc;
    std::string err;
    if (!JsonReader::Parse(text, doc, &err)) {
        if (errors) errors->push_back(fileName + ": " + err);
        return nullptr;
    }
    std::vector<std::string> errs;
    TemplateRef tpl = TemplateParser::Build(doc, fileName, resourcePath, *this, errs);
    // One error refuses the whole template, even if the parser returned a tree.
    if (!errs.empty()) tpl = nullptr;
    if (errors) errors->insert(errors->end(), errs.begin(), errs.end());
    return tpl;
}

TemplateRef TemplateLoader::LoadNested(const std::string& rawPath, std::string* error,
                                       std::vector<std::string>* nestedErrors) {
    if (!CheckPath(rawPath, error)) return nullptr;
    std::string path = Normalise(rawPath);
    if (IsLoading(path)) {
        std::string chain;
        // Only the loop itself is shown. With levels/a, env/b and env/c loading and env/b
        // requested again, the message reads env/b -> env/c -> env/b.
        auto from = std::find(_loading.begin(), _loading.end(), path);
        for (auto it = from; it != _loading.end(); ++it) chain += *it + " -> ";
        if (error) *error = "cycle of nested templates: " + chain + path;
        return nullptr;
    }
    // Each nested file is loaded while its parent is, so a long enough chain of files would exhaust the
    // stack; authored chains are three or four deep.
    if (_loading.size() >= MAX_NESTING) {
        if (error) *error = "templates nested more than " + std::to_string(MAX_NESTING) + " files deep";
        return nullptr;
    }
    std::vector<std::string> errs;
    TemplateRef t = Load(path, &errs);
    if (!t) {
        // Recognised by the wording Load uses for an absent file, so the two texts must change
        // together. A missing file is fully described by the message below; the errors of a
        // refused one are passed on through nestedErrors.
        bool missing = errs.size() == 1 && errs[0].find("no such template") != std::string::npos;
        if (error) {
            *error = missing ? "missing template '" + path + "' (" + FileOf(path) + ")"
                             : "template '" + path + "' was refused";
        }
        if (nestedErrors && !missing) nestedErrors->insert(nestedErrors->end(), errs.begin(), errs.end());
    }
    return t;
}

std::optional<std::string> TemplateLoader::LoadText(const std::string& path, std::string* error) {
    if (!CheckPath(path, error)) return std::nullopt;
    // The order matters: when both files exist, the .json one wins.
    for (const char* ext : {".json", ".txt"})
        if (auto text = ReadFile(FileOf(path, ext))) return text;
    if (error) *error = FileOf(path, "[.json|.txt]") + ": no such text";
    return std::nullopt;
}

std::shared_ptr<const void> TemplateLoader::LoadResource(const std::string& kind, const std::string& rawPath,
                                                         std::string* error) {
    // "template" and "text" are handled before the registered kinds, so a reader registered under
    // either name is not consulted. Templates use their own cache rather than _resources.
    if (kind == "template") {
        if (!CheckPath(rawPath, error)) return nullptr;
        // A field naming a template that is being loaded (its own file, or an outer one) is no cycle
        // of instances: it resolves when the template is instantiated.
        if (IsLoading(rawPath)) return nullptr;
        std::string err;
        // Going through LoadNested applies the depth limit to templates named by fields as well.
        // The caller gets just the summary; Load has already logged the details of a refused file.
        auto t = LoadNested(rawPath, &err, nullptr);
        if (!t && error) *error = err;
        return t;
    }
    if (!CheckPath(rawPath, error)) return nullptr;
    std::string path = Normalise(rawPath);
    // The kind is part of the key because one path can be loaded as different kinds, each giving a
    // different object.
    auto key = std::make_pair(kind, path);
    if (auto it = _resources.find(key); it != _resources.end()) return it->second;
    if (kind == "text") {
        auto text = LoadText(path, error);
        if (!text) return nullptr;
        auto r = std::make_shared<const std::string>(std::move(*text));
        _resources[key] = r;
        return r;
    }
    const Resources::KindLoader* loader = Resources::FindKind(kind);
    if (!loader) {
        if (error) *error = "unknown resource kind '" + kind + "' for '" + path + "'";
        return nullptr;
    }
    std::string file = FileOf(path);
    auto text = ReadFile(file);
    if (!text) {
        if (error) *error = file + ": no such " + kind;
        return nullptr;
    }
    std::string err;
    auto r = (*loader)(*text, file, &err);
    if (!r) {
        // A reader may fail without giving a reason; the fallback still names the file and the
        // kind.
        if (error) *error = err.empty() ? file + ": could not load " + kind : err;
        return nullptr;
    }
    _resources[key] = r;
    return r;
}

std::vector<std::string> TemplateLoader::ValidateAll(const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::vector<std::string> paths;
    for (const auto& folder : folders) {
        std::error_code ec;
        fs::path dir = fs::path(_root) / folder;
        if (!fs::is_directory(dir, ec)) continue;
        // Advancing with increment(ec) makes a folder that cannot be read end the walk instead of
        // throwing.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            std::string rel = fs::relative(it->path(), _root, ec).generic_string();
            if (!ec) paths.push_back(Normalise(rel));
        }
    }
    // Directory order is unspecified; sorting makes the report the same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::vector<std::string> errs;
        TemplateRef t = Load(path, &errs);
        // Being a scene is an extra demand on files under scenes/, so it is tested here and not
        // stored with the cached template.
        if (t && path.rfind("scenes/", 0) == 0)
            if (std::string e = SceneRootError(*t); !e.empty()) errs.push_back(e);
        // A broken nested template can hand the same errors to each template that uses it, so each
        // distinct line is reported once, where it first occurs.
        for (auto& e : errs)
            if (seen.insert(e).second) out.push_back(std::move(e));
    }
    return out;
}

void TemplateLoader::ClearCache() {
    // References already handed out keep their objects alive; the next load reads the file again
    // and makes a new object.
    _cache.clear();
    _resources.clear();
}

}  // namespace engine
