// Callback order and the mutations callbacks make: kills, completions, new tweens and dying owners.
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace engine {
namespace {

using TweenCallbacks = testing::TweenFixture;
using Strings = std::vector<std::string>;

// Builds a tween that writes each lifecycle callback to the log with a prefix. The log is captured
// by reference and must outlive the tween; the name is copied, since the argument is gone by the
// time the callbacks run.
TweenHandle Traced(std::vector<std::string>& log, float durationSec, const std::string& name = "") {
    auto h = Tween::Value<float>(0.0f, 1.0f, durationSec, [](float) {});
    h.OnStart([&log, name] { log.push_back(name + "start"); })
        .OnStepComplete([&log, name] { log.push_back(name + "step"); })
        .OnComplete([&log, name] { log.push_back(name + "complete"); })
        .OnKill([&log, name] { log.push_back(name + "kill"); });
    return h;
}

// The three ways to end differ in what they raise: running out gives step, complete and kill, a
// plain kill gives kill alone, and Kill(true) gives the full sequence.
TEST_F(TweenCallbacks, NaturalEndKillAndCompleteRaiseTheirOwnCallbacks) {
    auto natural = Traced(Log, 0.5f, "n.");
    // A single update covers the whole duration, so start and end callbacks all come from the same
    // call, in this order.
    Run(1, 0.5f);
    EXPECT_EQ(Log, (Strings{"n.start", "n.step", "n.complete", "n.kill"}));
    EXPECT_FALSE(natural.IsActive());

    Log.clear();
    auto killed = Traced(Log, 1.0f, "k.");
    Run(1, 0.25f);
    killed.Kill();
    // The handle is already dead, so this second kill and the completion below must add nothing to
    // the log.
    killed.Kill();
    killed.Complete();
    Run(4, 0.25f);
    EXPECT_EQ(Log, (Strings{"k.start", "k.kill"}));

    Log.clear();
    float value = 0.0f;
    auto completed = Tween::Value<float>(0.0f, 4.0f, 1.0f, [&](float v) { value = v; })
                         .SetLoops(2, LoopType::Yoyo)
                         .OnStepComplete([&] { Log.push_back("step"); })
                         .OnComplete([&] { Log.push_back("complete"); })
                         .OnKill([&] { Log.push_back("kill"); });
    // Stops a quarter into the first of two loops, so completing has two loop ends to pass, and
    // step is logged twice.
    Run(1, 0.25f);
    completed.Kill(true);  // plays out the remaining loop, yoyo back to the start
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(Log, (Strings{"step", "step", "complete", "kill"}));
    completed.Complete();
    EXPECT_EQ(Log.size(), 4u);
}

// Completing jumps over the 5 s delay to the end value, and OnStart is still raised first although
// no update has run.
TEST_F(TweenCallbacks, CompleteBeforeTheFirstUpdateSkipsTheDelay) {
    float value = 0.0f;
    auto h = Tween::Value<float>(0.0f, 2.0f, 1.0f, [&](float v) { value = v; }).SetDelay(5.0f);
    h.OnStart([&] { Log.push_back("start"); }).OnComplete([&] { Log.push_back("complete"); });
    h.Complete();
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(Log, (Strings{"start", "complete"}));
}

// An endless tween has no final loop, so Complete() uses the end of the running one. At 1.5 s the
// yoyo is in its second loop, heading from 2 back to 0, and therefore ends on 0.
TEST_F(TweenCallbacks, EndlessLoopsCompleteAtTheEndOfTheCurrentLoop) {
    float value = 0.0f;
    auto h = Tween::Value<float>(0.0f, 2.0f, 1.0f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    Run(1, 1.5f);  // backwards half way
    h.Complete();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(h.IsActive());
}

// Kills the tween from inside each callback in turn. Updates are half the duration long, so an
// undisturbed tween logs update, then update, step, complete and kill.
TEST_F(TweenCallbacks, KillInsideItsOwnCallbacksNeverRepeatsOne) {
    struct Case {
        const char* where;
        bool complete;
        Strings expected;
    };
    // In the second row the first update kills with completion: the jump to the end raises a
    // nested update, step, complete and kill, and the same kill request made from that nested
    // update must not start the sequence over.
    const Case cases[] = {
        {"update", false, {"update", "kill"}},
        {"update", true, {"update", "update", "step", "complete", "kill"}},
        {"step", false, {"update", "update", "step", "kill"}},
        {"complete", false, {"update", "update", "step", "complete", "kill"}},
        {"complete", true, {"update", "update", "step", "complete", "kill"}},
        {"kill", true, {"update", "update", "step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + (c.complete ? " complete" : " plain"));
        Strings log;
        TweenHandle h = Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {});
        const std::string where = c.where;
        const bool complete = c.complete;
        // The handle is captured by reference so the callbacks act on the tween under test; the
        // other settings are copied, as the closure itself is copied into each callback.
        auto record = [&log, &h, where, complete](const std::string& what) {
            log.push_back(what);
            if (what == where) h.Kill(complete);
        };
        h.OnUpdate([record] { record("update"); })
            .OnStepComplete([record] { record("step"); })
            .OnComplete([record] { record("complete"); })
            .OnKill([record] { record("kill"); });
        if (where == "kill") {
            // Half way gives one update. The completing kill then adds the final update, step,
            // complete and kill, and the last of these asks for another kill.
            Run(1, 0.5f);
            h.Kill(true);  // and OnKill kills again: nothing more may run
            Run(2, 0.5f);
        } else {
            // The third update comes after the end and shows that nothing more is raised.
            Run(3, 0.5f);
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenCallbacks, CompleteFromInsideOnUpdateFinishesOnce) {
    int completes = 0, updates = 0;
    // Declared ahead of the tween so the callback can refer to it; it is assigned long before the
    // first update runs the callback.
    TweenHandle h;
    h = Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {})
            .SetLoops(3)
            .OnUpdate([&] {
                // Complete() raises OnUpdate again for each loop end, so only the first call may
                // ask for it.
                if (++updates == 1) h.Complete();
            })
            .OnComplete([&] { ++completes; });
    Run(4, 0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 4);  // the interrupted one, then the end of each of the three loops
}

// The callback being replaced must stay alive until it returns, even though the tween already
// holds its successor.
TEST_F(TweenCallbacks, ReplacingACallbackFromInsideItselfIsSafe) {
    TweenHandle h;
    int first = 0, second = 0;
    h = Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        ++first;
        h.OnUpdate([&] { ++second; });  // destroys the running callback's original
    });
    // The first update runs the original and the second runs the replacement, which therefore does
    // not also run in the update that installed it.
    Run(2, 0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A restart in OnComplete has to win over the end of the tween, which would otherwise be removed
// right after the callback.
TEST_F(TweenCallbacks, RestartFromInsideOnCompletePlaysAgain) {
    int completes = 0;
    float value = 0.0f;
    TweenHandle h;
    h = Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
        // Restarts once only; without the counter the tween would begin again after every
        // completion.
        if (++completes == 1) h.Restart();
    });
    Run(1, 1.0f);
    EXPECT_TRUE(h.IsActive());
    // Half a second after the restart the linear value is 0.5, so play began again from the start.
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Run(1, 0.5f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(h.IsActive());
}

// An owner's death differs from Kill(): not even OnKill runs, since callbacks may refer to things
// that died with the owner.
TEST_F(TweenCallbacks, OwnerDeathEndsTheTweenSilently) {
    // Dies before the first update, during the delay, and mid-step from inside its own setter.
    for (int when = 0; when < 3; ++when) {
        SCOPED_TRACE(when);
        auto owner = std::make_unique<LifeToken>();
        int writes = 0;
        Strings log;
        auto h = Tween::Value<float>(
                     0.0f, 1.0f, 1.0f,
                     [&](float) {
                         ++writes;
                         // The setter is the last thing to run here; the OnUpdate that would
                         // follow in the same step must be dropped.
                         if (when == 2) owner->Kill();
                     },
                     *owner)
                     .SetDelay(when == 1 ? 1.0f : 0.0f)
                     .OnUpdate([&] { log.push_back("update"); })
                     .OnComplete([&] { log.push_back("complete"); })
                     .OnKill([&] { log.push_back("kill"); });
        if (when == 0) owner->Kill();
        // For the delayed case this uses up half of the 1 s delay, so the owner dies while the
        // tween is still waiting.
        Run(1, 0.5f);
        if (when == 1) owner->Kill();
        Run(4, 0.5f);
        // Only the third case gets as far as a write, and that write is the one that kills the
        // owner.
        EXPECT_EQ(writes, when == 2 ? 1 : 0);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(Manager.ActiveCount(), 0);
    }
}

// Both tweens run in the same update, in creation order, so ownership has to be checked just
// before each tween's step and not once for the whole update.
TEST_F(TweenCallbacks, OwnerKilledByAnEarlierTweenNeverSeesAnotherWrite) {
    LifeToken victim;
    int victimWrites = 0, victimCallbacks = 0;
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float) {}).OnUpdate([&] { victim.Kill(); });
    Tween::Value<float>(
        0.0f, 1.0f, 1.0f, [&](float) { ++victimWrites; }, victim)
        .OnUpdate([&] { ++victimCallbacks; })
        .OnKill([&] { ++victimCallbacks; });
    Run(3, 0.5f);
    EXPECT_EQ(victimWrites, 0);
    EXPECT_EQ(victimCallbacks, 0);
}

// Callbacks may add tweens while the manager is going through its list. A new one waits for the
// next update and gets none of the current step's time.
TEST_F(TweenCallbacks, TweensCreatedInACallbackStartOnTheNextUpdate) {
    std::vector<float> values;
    TweenHandle spawned;
    Tween::Value<float>(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] {
        spawned = Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    });
    Run(1, 0.5f);
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_TRUE(values.empty());
    Run(1, 0.25f);
    // A single value of 0.25 shows that the tween's clock began at zero with this update.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
}

// A kill must take effect on a tween that still waits for its turn in the same update as well as
// on one that has had it.
TEST_F(TweenCallbacks, TweensKilledInAnotherTweensCallbackStopAtOnce) {
    int laterWrites = 0, earlierWrites = 0;
    TweenHandle earlier = Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float) { ++earlierWrites; });
    // Both handles are captured by reference and filled in before Run, so the callback sees the
    // later tween although it is created after the killer.
    TweenHandle killer;
    TweenHandle later;
    killer = Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        earlier.Kill();
        later.Kill();
    });
    later = Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float) { ++laterWrites; });
    Run(2, 0.25f);
    EXPECT_EQ(earlierWrites, 1);  // it ran before the killer in the first update
    EXPECT_EQ(laterWrites, 0);
    // The one left is the killer itself.
    EXPECT_EQ(Manager.ActiveCount(), 1);
}

// Kill by target and kill by id return how many tweens they ended. The id spans owners: one pulse
// tween belongs to b and the other has no target.
TEST_F(TweenCallbacks, KillByTargetAndById) {
    LifeToken a, b;
    int aKills = 0;
    Tween::Value<float>(
        0.0f, 1.0f, 1.0f, [](float) {}, a)
        .OnKill([&] { ++aKills; });
    Tween::Value<float>(
        0.0f, 1.0f, 1.0f, [](float) {}, a)
        .OnKill([&] { ++aKills; });
    Tween::Value<float>(
        0.0f, 1.0f, 1.0f, [](float) {}, b)
        .SetId("pulse");
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).SetId("pulse");
    EXPECT_TRUE(Tween::IsTweening(a));
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_EQ(aKills, 2);
    EXPECT_FALSE(Tween::IsTweening(a));
    // If the empty target matched, it would take the pulse tween created without an owner.
    EXPECT_EQ(Tween::Kill(TweenTarget()), 0);  // an untracked target names nobody
    EXPECT_EQ(Tween::KillById("pulse", true), 2);
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(TweenCallbacks, KillAllWithCompleteMayStartNewTweens) {
    int chained = 0;
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] {
        Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { ++chained; });
    });
    // Ends and counts only what existed at the call. Including tweens added by completions could
    // keep a chain that restarts itself going for ever.
    EXPECT_EQ(Tween::KillAll(true), 1);
    EXPECT_EQ(Manager.ActiveCount(), 1);  // the one started by the completion lives on
    Run(1, 1.0f);
    EXPECT_EQ(chained, 1);
}

// If the nested call counted, the value would move past 0.25, and each nested update would raise
// OnUpdate and update again.
TEST_F(TweenCallbacks, UpdateFromInsideACallbackIsIgnored) {
    float value = 0.0f;
    Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnUpdate([&] {
        Manager.Update(0.5f, 0.5f);
    });
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenCallbacks, DestroyingTheManagerRunsNoCallbacks) {
    int callbacks = 0;
    // Uses a manager of its own because it is destroyed in mid-test; it has to become the default
    // before Tween::Value, which takes no manager argument.
    auto manager = std::make_unique<TweenManager>();
    TweenManager::SetDefault(manager.get());
    auto h = Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnKill([&] { ++callbacks; }).OnComplete([&] {
        ++callbacks;
    });
    manager.reset();
    EXPECT_EQ(callbacks, 0);
    // The handle outlives its manager and must report the tween as gone instead of reaching into
    // freed memory.
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(&TweenManager::Default(), &TweenManager::Default());  // falls back, never dangles
    EXPECT_NE(&TweenManager::Default(), nullptr);
}

}  // namespace
}  // namespace engine
