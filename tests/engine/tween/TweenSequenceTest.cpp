/*
 * Checks how sequences place child tweens, gaps and callbacks on one timeline and play them. Each
 * test builds its children first, hands them to a sequence and then steps the fixture's manager,
 * observing plain floats, counters and a log of names. Appending must happen before the sequence
 * or the child has played, because a started or nested one is refused. The later tests cover
 * endings: kills, dead targets and callbacks that act on the sequence they run in.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace engine {
namespace {

using TweenSequences = testing::TweenFixture;

// Both lambdas hold a reference to the caller's float, so it has to outlive the tween. The start
// is read through the getter and not passed in, which lets a child continue from whatever the
// value is when its turn comes.
TweenHandle Linear(float& value, float to, float durationSec) {
    return Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, durationSec)
        .SetEase(Ease::Linear);
}

TEST_F(TweenSequences, AppendIntervalInsertAndJoinPlaceTweensOnOneTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<std::string> log;
    auto seq = Tween::Sequence()
                   .Append(Linear(a, 1.0f, 1.0f))         // 0 .. 1
                   .AppendInterval(0.5f)                  // 1 .. 1.5
                   .Append(Linear(b, 1.0f, 1.0f))         // 1.5 .. 2.5
                   .Join(Linear(c, 1.0f, 0.5f))           // 1.5 .. 2
                   .Insert(0.25f, Linear(d, 1.0f, 0.5f))  // 0.25 .. 0.75
                   .InsertCallback(2.0f, [&] { log.push_back("at2"); })
                   .AppendCallback([&] { log.push_back("end"); });
    seq.OnComplete([&] { log.push_back("complete"); });
    ASSERT_TRUE(seq.Accepted());
    // The end of the last appended tween sets the length: 1 + 0.5 + 1 = 2.5. The joined and
    // inserted tweens finish earlier, and callbacks take no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    struct Row {
        float dt, a, b, c, d;
    };
    // Steps that straddle the boundaries: no child loses the time the sequence gave it.
    const Row rows[] = {
        {0.5f, 0.5f, 0, 0, 0.5f},
        {0.75f, 1, 0, 0, 1},
        {0.5f, 1, 0.25f, 0.5f, 1},
        {0.5f, 1, 0.75f, 1, 1},
    };
    // The rows end at 0.5, 1.25, 1.75 and 2.25 s. At 1.75, b has played 0.25 of its 1 s and c 0.25
    // of its 0.5 s, hence 0.25 and 0.5. The last row passes 2 s, which fires the inserted
    // callback.
    for (const Row& r : rows) {
        Run(1, r.dt);
        EXPECT_FLOAT_EQ(a, r.a);
        EXPECT_FLOAT_EQ(b, r.b);
        EXPECT_FLOAT_EQ(c, r.c);
        EXPECT_FLOAT_EQ(d, r.d);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"at2"}));
    // This reaches exactly 2.5 s. The callback placed at the end of the timeline runs before the
    // sequence reports its own completion.
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"at2", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequences, FadeInHoldFadeOutReadsEachStartWhenItBegins) {
    float alpha = 0.0f;
    auto fade = [&](float to) {
        return Tween::Fade([&] { return alpha; }, [&](float v) { alpha = v; }, to, 0.2f).SetEase(Ease::Linear);
    };
    Tween::Sequence().Append(fade(1.0f)).AppendInterval(2.0f).Append(fade(0.0f));
    // The fades occupy 0 to 0.2 s and 2.2 to 2.4 s. The three steps stop at 0.1, 2.3 and 2.4 s:
    // halfway in, halfway out and finished.
    Run(1, 0.1f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    Run(1, 2.2f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);  // the fade out began from 1, not from the 0 it held at creation
    Run(1, 0.1f);
    EXPECT_NEAR(alpha, 0.0f, 1e-5f);
}

TEST_F(TweenSequences, OneLargeStepRunsEveryChildInTimelineOrder) {
    std::vector<std::string> log;
    // The name is captured by value because the callbacks run after this lambda has returned, when
    // its parameter no longer exists.
    auto child = [&](const std::string& name, float durationSec) {
        return Tween::Value<float>(0.0f, 1.0f, durationSec, [](float) {})
            .OnStart([&log, name] { log.push_back(name + ".start"); })
            .OnComplete([&log, name] { log.push_back(name + ".complete"); });
    };
    Tween::Sequence()
        .Append(child("a", 0.3f))
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(child("b", 0.3f).SetDelay(0.1f).SetLoops(2))
        .OnComplete([&] { log.push_back("seq.complete"); });
    // The step is far longer than the timeline, yet callbacks keep their timeline order. The two
    // loops of b produce one start and one completion.
    Run(1, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete", "cb", "b.start", "b.complete", "seq.complete"}));
}

TEST_F(TweenSequences, LoopsReplayTheChildren) {
    float value = 0.0f;
    int callbacks = 0;
    auto seq = Tween::Sequence()
                   .Append(Tween::Value<float>(0.0f, 4.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++callbacks; });
    seq.SetLoops(3, LoopType::Yoyo);  // sequences only restart
    // The second pass is half played, so the value is 2 and the callback at the end of the pass
    // has run once. Two more seconds go past the 3 s total and bring the count to 3.
    Run(1, 1.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(callbacks, 1);
    Run(1, 2.0f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequences, RefusesWhatItCannotPlaySafely) {
    float v = 0.0f;
    auto started = Linear(v, 1.0f, 1.0f);
    auto killed = Linear(v, 1.0f, 1.0f);
    // Killed before the update, while `started` is left to play, so the two handles stand for a
    // dead tween and a running one.
    killed.Kill();
    Run(1, 0.1f);  // `started` has played a step
    auto inner = Tween::Sequence();
    // Accepting `inner` closes it: from here on it can neither be nested again nor take children.
    auto outer = Tween::Sequence().Append(inner);
    EXPECT_TRUE(outer.Accepted());

    EXPECT_FALSE(Tween::Sequence().Append(started).Accepted());
    EXPECT_FALSE(Tween::Sequence().Append(killed).Accepted());
    EXPECT_FALSE(Tween::Sequence().Append(TweenHandle()).Accepted());
    EXPECT_FALSE(Tween::Sequence().Append(inner).Accepted());      // already nested
    EXPECT_FALSE(inner.Append(Linear(v, 1.0f, 1.0f)).Accepted());  // a nested sequence is closed
    EXPECT_FALSE(inner.Append(outer).Accepted());                  // which is what keeps cycles out
    EXPECT_FALSE(outer.Append(outer).Accepted());
    // The interval gives the sequence something to play, so after the next update it is under way
    // and no longer open to additions.
    auto running = Tween::Sequence().AppendInterval(1.0f);
    Run(1, 0.1f);
    EXPECT_FALSE(running.Append(Linear(v, 1.0f, 1.0f)).Accepted());
    EXPECT_TRUE(started.IsActive());  // a refused tween plays on by itself
}

TEST_F(TweenSequences, KillingTheSequenceEndsItsChildrenOnceAndSilentlyWhenItsTargetDies) {
    int childKills = 0, childWrites = 0;
    auto make = [&] {
        return Tween::Value<float>(0.0f, 1.0f, 1.0f, [&](float) { ++childWrites; }).OnKill([&] { ++childKills; });
    };
    auto seq = Tween::Sequence().Append(make()).Append(make());
    Run(1, 0.5f);
    seq.Kill();
    // The count includes the second child, which had not begun at 0.5 s. Killing the sequence ends
    // waiting children as well.
    EXPECT_EQ(childKills, 2);

    childKills = 0;
    childWrites = 0;
    LifeToken owner;
    // The token belongs to the sequence and not to its children. The one write comes from the
    // first child before the token dies; after that there are no writes and no kill callbacks.
    Tween::Sequence(owner).Append(make()).Append(make());
    Run(1, 0.5f);
    owner.Kill();
    Run(3, 0.5f);
    EXPECT_EQ(childWrites, 1);
    EXPECT_EQ(childKills, 0);
}

TEST_F(TweenSequences, AChildWhoseTargetDiesIsSkippedAndTheRestPlays) {
    LifeToken banner;
    int bannerWrites = 0, completes = 0;
    float other = 0.0f;
    Tween::Sequence()
        .Append(Tween::Value<float>(
            0.0f, 1.0f, 1.0f, [&](float) { ++bannerWrites; }, banner))
        .Append(Linear(other, 1.0f, 1.0f))
        .OnComplete([&] { ++completes; });
    Run(1, 0.5f);
    // Only the first child is tied to the token, so the sequence carries on. The remaining 2 s are
    // enough to pass the 2 s timeline from 0.5 s.
    banner.Kill();
    Run(4, 0.5f);
    EXPECT_EQ(bannerWrites, 1);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequences, ChildCallbacksMayKillOrCompleteTheSequence) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // Declared ahead of the child because the child's callback captures it by reference; the
        // real sequence is assigned before any update runs.
        SequenceHandle seq;
        int firstCompletes = 0, seqCompletes = 0;
        float second = 0.0f;
        auto first = Tween::Value<float>(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] {
            ++firstCompletes;
            seq.Kill(complete);
        });
        seq = Tween::Sequence();
        seq.Append(first).Append(Linear(second, 1.0f, 1.0f)).OnComplete([&] { ++seqCompletes; });
        // The second step goes from 0.75 to 1.5 s and crosses the first child's end at 1. A plain
        // kill keeps the spare 0.5 s from reaching the second child, which stays at 0. A
        // completing kill takes it to 1 and reports the sequence once, without completing the
        // first child again.
        Run(5, 0.75f);
        EXPECT_EQ(firstCompletes, 1);
        EXPECT_EQ(seqCompletes, complete ? 1 : 0);
        EXPECT_FLOAT_EQ(second, complete ? 1.0f : 0.0f);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSequences, EmptySequenceCompletesOnItsFirstUpdate) {
    int completes = 0;
    Tween::Sequence().OnComplete([&] { ++completes; });
    // A step of zero is enough, since an empty timeline has already reached its end.
    Run(1, 0.0f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace engine
