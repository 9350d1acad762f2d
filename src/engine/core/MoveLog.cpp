#include "engine/core/MoveLog.h"

#include <algorithm>
#include <memory>

#include "engine/core/Transform.h"

namespace engine {

MoveLog::~MoveLog() {
    // Whatever is still watched outlives the log (a system torn down before its scene): forget it there.
    for (const Listed& w : _watched) {
        MoveWatch* watch = w.Moved->_watch.get();
        if (!watch) continue;
        std::erase_if(watch->Entries, [this](const MoveWatch::Entry& e) { return e.Log == this; });
        if (watch->Entries.empty()) w.Moved->_watch.reset();
    }
}

void MoveLog::Watch(Transform& t, void* user) {
    if (!t._watch) t._watch = std::make_unique<MoveWatch>();
    for (MoveWatch::Entry& e : t._watch->Entries)
        if (e.Log == this && e.User == user) {
            ++e.Count;
            return;
        }
    // Read clean, so that the first change after this is heard.
    t.LocalToWorld();
    t._watch->Entries.push_back({this, user, 0, 0, 1, static_cast<uint32_t>(_watched.size())});
    _watched.push_back({&t, user});
}

void MoveLog::Unwatch(Transform& t, void* user) {
    MoveWatch* watch = t._watch.get();
    if (!watch) return;
    auto it = std::find_if(watch->Entries.begin(), watch->Entries.end(),
                           [&](const MoveWatch::Entry& e) { return e.Log == this && e.User == user; });
    if (it == watch->Entries.end() || --it->Count > 0) return;
    if (it->ListedIn == _round) Drop(it->ListedAt);
    const uint32_t index = it->Index;
    watch->Entries.erase(it);
    if (watch->Entries.empty()) t._watch.reset();
    Forget(index);
}

void MoveLog::Forget(uint32_t index) {
    const Listed last = _watched.back();
    _watched.pop_back();
    if (index >= _watched.size()) return;
    _watched[index] = last;
    // The pair that took the place: its transform's entry learns where it now is.
    if (MoveWatch* watch = last.Moved->_watch.get())
        for (MoveWatch::Entry& e : watch->Entries)
            if (e.Log == this && e.User == last.User) e.Index = index;
}

bool MoveLog::Watches(const Transform& t, const void* user) const {
    if (!t._watch) return false;
    return std::any_of(t._watch->Entries.begin(), t._watch->Entries.end(),
                       [&](const MoveWatch::Entry& e) { return e.Log == this && e.User == user; });
}

uint32_t MoveLog::Note(Transform& t, void* user) {
    _listed.push_back({&t, user});
    return static_cast<uint32_t>(_listed.size() - 1);
}

void MoveLog::Drop(uint32_t listedAt) { _listed[listedAt] = {nullptr, nullptr}; }

const std::vector<void*>& MoveLog::Take() {
    _taken.clear();
    ++_round;  // every pair listed so far may be listed again
    for (const Listed& l : _listed) _taken.push_back(l.User);
    _listed.clear();
    return _taken;
}

}  // namespace engine
