#include "engine/core/MoveLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
std::vector<void*> Taken(MoveLog& log) { return log.Take(); }
int tagA = 0;
int tagB = 0;
}  // namespace

TEST(MoveLogTest, ListsEachMovedTransformOncePerTakeWhateverMovedIt) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* cell = GameObject::Create("cell", &root->transform());
    GameObject* still = GameObject::Create("still");
    MoveLog log;
    log.Watch(cell->transform(), &tagA);
    log.Watch(still->transform(), &tagB);
    EXPECT_TRUE(Taken(log).empty());

    // Moved, read clean by someone else, moved again: still one listing until the next take.
    cell->transform().SetLocalPosition({1, 0, 0});
    (void)cell->transform().Position();
    cell->transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(Taken(log), std::vector<void*>{&tagA});
    EXPECT_TRUE(Taken(log).empty());

    // A parent's move, and a re-parenting, move the child's world pose.
    (void)cell->transform().Position();
    root->transform().SetPosition({0, 3, 0});
    EXPECT_EQ(Taken(log), std::vector<void*>{&tagA});
    (void)cell->transform().Position();
    cell->transform().SetParent(&still->transform(), true);
    EXPECT_EQ(Taken(log), std::vector<void*>{&tagA});
    // Left dirty by its watcher, a transform reports nothing more until something reads it; then its
    // next move is heard again.
    still->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Taken(log), std::vector<void*>{&tagB});
    (void)still->transform().Position();
    (void)cell->transform().Position();
    still->transform().SetPosition({6, 0, 0});
    EXPECT_EQ(Taken(log), (std::vector<void*>{&tagB, &tagA}));

    // A second log hears the same moves on its own schedule.
    MoveLog other;
    other.Watch(cell->transform(), &tagB);
    cell->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Taken(log), std::vector<void*>{&tagA});
    (void)cell->transform().Position();
    cell->transform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(Taken(log), std::vector<void*>{&tagA});
    EXPECT_EQ(Taken(other), std::vector<void*>{&tagB});
}

TEST(MoveLogTest, UnwatchedAndDestroyedTransformsLeaveTheLog) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    MoveLog log;
    // Counted: two watches of one pair need two unwatches.
    log.Watch(a->transform(), &tagA);
    log.Watch(a->transform(), &tagA);
    log.Watch(b->transform(), &tagB);
    log.Watch(c->transform(), &tagA);
    log.Watch(c->transform(), &tagB);
    EXPECT_EQ(log.WatchCount(), 4u);
    a->transform().SetPosition({1, 0, 0});
    log.Unwatch(a->transform(), &tagA);
    EXPECT_TRUE(log.Watches(a->transform(), &tagA));
    log.Unwatch(a->transform(), &tagA);
    EXPECT_FALSE(log.Watches(a->transform(), &tagA));
    // The listing made before the unwatch is gone with it.
    const std::vector<void*> afterUnwatch = Taken(log);
    EXPECT_TRUE(afterUnwatch.empty() || afterUnwatch == std::vector<void*>{nullptr});
    a->transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(Taken(log).empty());

    // Moved, then destroyed before the take: nothing is handed out for it, and the other pairs stay.
    (void)a->transform().Position();
    b->transform().SetPosition({1, 0, 0});
    c->transform().SetPosition({1, 0, 0});
    GameObject::Destroy(b);
    engine.RunFrames(1, 0.02f);
    std::vector<void*> taken = Taken(log);
    std::erase(taken, nullptr);
    EXPECT_EQ(taken, (std::vector<void*>{&tagA, &tagB}));
    EXPECT_EQ(log.WatchCount(), 2u);
    (void)c->transform().Position();
    c->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(Taken(log), (std::vector<void*>{&tagA, &tagB}));
}

TEST(MoveLogTest, ALogGoneFirstLeavesItsTransforms) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    {
        MoveLog log;
        log.Watch(a->transform(), &tagA);
        a->transform().SetPosition({1, 0, 0});
    }
    // The transform no longer reaches the log (the sanitizers see any use of it).
    (void)a->transform().Position();
    a->transform().SetPosition({2, 0, 0});
    MoveLog next;
    EXPECT_FALSE(next.Watches(a->transform(), &tagA));
    next.Watch(a->transform(), &tagA);
    a->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Taken(next), std::vector<void*>{&tagA});
}
