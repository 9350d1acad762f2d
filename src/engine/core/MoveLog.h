#pragma once
// A list of the watched transforms that moved, so that a system keeping thousands of objects in step
// (physics, tints) visits the ones that moved instead of asking every one whether it did.
//
// A watcher registers (transform, user) pairs; when a watched transform's world pose or scale may have
// changed (its own write or an ancestor's, the moments its Version() moves), the log lists the pair's
// user, once until the next Take(). Take() hands over the users listed since the last one. A transform
// reports a change when it goes from clean to dirty: a watcher that wants to hear the next move of one
// it took reads it clean (LocalToWorld, Position) when it looks at it. One it leaves dirty (a body that
// follows its owner, say) reports nothing until something reads it, and nothing that reads it is missed.
//
// A transform destroyed while watched leaves the log (and its listing) by itself; a log destroyed
// while watching leaves its transforms. Pairs are counted: each Watch needs its own Unwatch.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class MoveLog {
public:
    MoveLog() = default;
    ~MoveLog();
    MoveLog(const MoveLog&) = delete;
    MoveLog& operator=(const MoveLog&) = delete;

    void Watch(Transform& transform, void* user);
    void Unwatch(Transform& transform, void* user);
    bool Watches(const Transform& transform, const void* user) const;

    // The users whose transforms moved since the last Take, each once, in the order they first moved
    // (null where one was unwatched since). Valid until the next Take.
    const std::vector<void*>& Take();
    size_t WatchCount() const { return _watched.size(); }

private:
    friend class Transform;
    struct Listed {
        Transform* Moved;
        void* User;
    };
    uint32_t Note(Transform& transform, void* user);  // from Transform::MarkDirty; where it was listed
    void Drop(uint32_t listedAt);                     // a listed pair that goes before the next Take
    void Forget(uint32_t index);                      // takes _watched[index] out, keeping the others' indices

    std::vector<Listed> _listed;
    std::vector<void*> _taken;
    std::vector<Listed> _watched;  // every pair, for the destructor
    uint64_t _round = 1;           // moves on every Take: a pair is listed when its mark equals it
};

// What a transform keeps of the logs that watch it (Transform::_watch), made on first watch.
struct MoveWatch {
    struct Entry {
        MoveLog* Log;
        void* User;
        uint64_t ListedIn;  // the log's round when this pair was last listed
        uint32_t ListedAt;  // its place in the log's listing of that round
        uint32_t Count;     // Watch calls not undone
        uint32_t Index;     // of the pair in the log's list of every pair
    };
    std::vector<Entry> Entries;
};

}  // namespace engine
