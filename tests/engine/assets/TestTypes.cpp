/*
 * Binds the test components to the names that templates use, pairing each JSON key with a member
 * pointer. Changing a string here breaks the fixtures and the expected error texts that use it.
 */
#include "TestTypes.h"

namespace assets_test {

void RegisterTestTypes() {
    // SetUp calls this before every test while registrations outlive a single test, so the flag
    // lets only the first call through.
    static bool done = false;
    if (done) return;
    done = true;
    using namespace engine;
    StructFields<EffectorVal>::Define("EffectorVal", Field("Reach", &EffectorVal::Reach),
                                      Field("Ids", &EffectorVal::Ids));
    Register<TestRanged>("TestRanged").Field("Range", &TestRanged::Range).Field("More", &TestRanged::More);
    Register<TestGate>("TestGate").Method("Open", &TestGate::Open);
    Register<TestCell>("TestCell").Field("Height", &TestCell::Height).Field("Peer", &TestCell::Peer);
    // TargetSetAtCreate is left out on purpose of the list of fields, so a template cannot set it
    // and only OnCreate can.
    Register<TestMover>("TestMover")
        .Field("Speed", &TestMover::Speed)
        .Field("Count", &TestMover::Count)
        .Field("Loud", &TestMover::Loud)
        .Field("Label", &TestMover::Label)
        .Field("Kind", &TestMover::Kind)
        .Field("Offset", &TestMover::Offset)
        .Field("Turn", &TestMover::Turn)
        .Field("Tint", &TestMover::Tint)
        .Field("Weights", &TestMover::Weights)
        .Field("Big", &TestMover::Big)
        .Field("Precise", &TestMover::Precise)
        .Field("Target", &TestMover::Target)
        .Field("Door", &TestMover::Door)
        .Field("Self", &TestMover::Self)
        .Field("Visuals", &TestMover::Visuals)
        .Field("Effector", &TestMover::Effector)
        .Field("Effectors", &TestMover::Effectors)
        .Field("Spawn", &TestMover::Spawn)
        .Field("OnDone", &TestMover::OnDone)
        .Method("Stop", &TestMover::Stop);
}

}  // namespace assets_test
