#pragma once
// Watches the content folder for a level designer's edits (--watch): which files changed, appeared or
// went since the last look, by each file's size and modification time. A look walks the folder (a few
// hundred files), so the run loop takes one a quarter of a second or so, not every frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dunmarrow {

class ContentWatcher {
public:
    explicit ContentWatcher(std::string root);
    // Paths under the root (with '/'), sorted, that differ from the last look; empty when none.
    std::vector<std::string> Changes();

private:
    struct Seen {
        uintmax_t Size = 0;
        int64_t Modified = 0;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::map<std::string, Seen> Look() const;
    std::string _root;
    std::map<std::string, Seen> _seen;
};

}  // namespace dunmarrow
