/*
 * Checks when a script's timed sequence runs, pauses and ends. A sequence body runs at once up to
 * its first co_await and resumes after the ticks of a later frame; Sequencer writes each of these
 * points to g_log, which the fixture's tests compare whole or search. The last test watches a
 * local's destructor instead, through a bool that the test owns. Both scripts start their sequence
 * in OnBegin, so a scene has to be loaded before the host is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"
#include "engine/host/HeadlessHost.h"

namespace {

using engine::Scene;

std::vector<std::string> g_log;

class Sequencer : public engine::SceneScript {
  public:
    void OnBegin() override {
        StartSequence(Steps());
        g_log.push_back("after start");
    }
    void Tick() override { g_log.push_back("tick " + std::to_string(Time().FrameCount())); }

    engine::TimedSequence Steps() {
        // Runs inside StartSequence, which is why it is logged before "after start".
        g_log.push_back("first step");
        co_await engine::NextFrame();
        g_log.push_back("next frame " + std::to_string(Time().FrameCount()));
        // The wait begins in frame 2. At 0.02 seconds a frame, 0.1 seconds takes five frames, so
        // the body resumes in frame 7.
        co_await engine::Wait(0.1f);
        g_log.push_back("waited " + std::to_string(Time().FrameCount()));
    }
};

class TimedSequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // g_log is global and outlives the fixture, so entries from an earlier test would
        // otherwise stay in it.
        g_log.clear();
        runtime.GetLoader().Register("S", [this](Scene& scene) {
            sequencer = &scene.CreateObject("seq").AddScript<Sequencer>();
        });
        runtime.GetLoader().Register("Other", [](Scene&) {});
        runtime.GetLoader().Load("S");
    }
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    Sequencer* sequencer = nullptr;
};

TEST_F(TimedSequenceTest, FirstStepRunsAtOnceAndResumesAfterTheTicks) {
    for (int i = 0; i < 8; ++i) {
        host.Step();
    }
    const std::vector<std::string> expected = {"first step",   "after start", "tick 1",   "tick 2",
                                               "next frame 2", "tick 3",      "tick 4",   "tick 5",
                                               "tick 6",       "tick 7",      "waited 7", "tick 8"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(TimedSequenceTest, TimeScaleZeroHoldsWaits) {
    host.Step();
    host.Step();
    runtime.GetClock().SetTimeScale(0.0f);
    host.RunFor(10.0f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), std::string("waited 7")), 0);
    // Compares only the start of each entry, so a wait that ended in any frame would be found, not
    // just in frame 7.
    EXPECT_TRUE(std::none_of(g_log.begin(), g_log.end(),
                             [](const std::string& s) { return s.rfind("waited", 0) == 0; }));
    runtime.GetClock().SetTimeScale(1.0f);
    // 0.2 seconds is ten frames, twice the whole wait, so it ends however little of it had passed
    // before the clock stopped.
    host.RunFor(0.2f);
    EXPECT_TRUE(std::any_of(g_log.begin(), g_log.end(),
                            [](const std::string& s) { return s.rfind("waited", 0) == 0; }));
}

TEST_F(TimedSequenceTest, SequenceEndsWithItsScene) {
    host.Step();
    host.Step();
    runtime.GetLoader().Load("Other");
    host.RunFor(1.0f);
    EXPECT_TRUE(std::none_of(g_log.begin(), g_log.end(),
                             [](const std::string& s) { return s.rfind("waited", 0) == 0; }));
}

// A sequence's locals are destroyed when its scene goes, so cleanup in destructors runs.
struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

class Holder : public engine::SceneScript {
  public:
    bool* destroyed = nullptr;
    void OnBegin() override { StartSequence(Hold()); }
    engine::TimedSequence Hold() {
        // Copies the pointer when the body starts, so destroyed must be set before OnBegin runs.
        // The long wait then keeps the local alive until the owner goes.
        Flag flag{destroyed};
        co_await engine::Wait(100.0f);
    }
};

TEST(TimedSequenceLifetime, LocalsAreDestroyedWhenTheOwnerGoes) {
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime);
    bool destroyed = false;
    engine::SceneObject* holder = nullptr;
    runtime.GetLoader().Register("S", [&](Scene& scene) {
        holder = &scene.CreateObject("holder");
        holder->AddScript<Holder>().destroyed = &destroyed;
    });
    runtime.GetLoader().Load("S");
    // The sequence must have started by the end of this step, or there would be no Flag to
    // destroy.
    host.Step();
    EXPECT_FALSE(destroyed);
    runtime.ActiveScene().Destroy(*holder);
    host.Step();
    EXPECT_TRUE(destroyed);
}

}  // namespace
