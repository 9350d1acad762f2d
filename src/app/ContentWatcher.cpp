/*
 * Compares two snapshots of a folder tree, held as maps from relative path to size and time, and
 * keeps the newer as the base for the next comparison.
 */
#include "app/ContentWatcher.h"

#include <algorithm>
#include <filesystem>

namespace dunmarrow {

namespace fs = std::filesystem;

// The first snapshot is taken here, so files already present are not reported as new by the first
// Changes().
ContentWatcher::ContentWatcher(std::string root) : _root(std::move(root)) { _seen = Look(); }

std::map<std::string, ContentWatcher::Seen> ContentWatcher::Look() const {
    std::map<std::string, Seen> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(_root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        Seen s;
        s.Size = it->file_size(e2);
        s.Modified = static_cast<int64_t>(it->last_write_time(e2).time_since_epoch().count());
        out[fs::relative(it->path(), _root, e2).generic_string()] = s;
    }
    return out;
}

std::vector<std::string> ContentWatcher::Changes() {
    std::map<std::string, Seen> now = Look();
    std::vector<std::string> changed;
    for (const auto& [path, seen] : now)
        if (auto it = _seen.find(path); it == _seen.end() || !(it->second == seen)) changed.push_back(path);
    for (const auto& [path, seen] : _seen)
        if (!now.count(path)) changed.push_back(path);
    _seen = std::move(now);
    // Removed paths were appended after the others: with b.json edited and a.json deleted, the
    // list is b, a until sorted.
    std::sort(changed.begin(), changed.end());
    return changed;
}

}  // namespace dunmarrow
