/*
 * Drives a headless runtime one frame at a time and checks the order in which script hooks fire.
 * Recorder scripts append their label and hook name to one shared list, which the fixture empties
 * before each test. A test registers a builder for a scene, asks for the load, and then steps the
 * host; the load itself happens inside that step, so the list stays empty until then. The last
 * test also has a script build further objects from within its own OnCreate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"
#include "engine/host/HeadlessHost.h"

namespace {

using engine::HeadlessHost;
using engine::Runtime;
using engine::Scene;
using engine::SceneObject;

// Shared by every script in a test, because only a single list can show how the hooks of different
// objects interleave. Tests clear it midway to look at one phase alone.
std::vector<std::string> g_calls;

class Recorder : public engine::SceneScript {
  public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void OnCreate() override { g_calls.push_back(label_ + ".OnCreate"); }
    void OnActivate() override { g_calls.push_back(label_ + ".OnActivate"); }
    void OnBegin() override { g_calls.push_back(label_ + ".OnBegin"); }
    void Tick() override { g_calls.push_back(label_ + ".Tick"); }
    void PhysicsTick() override { g_calls.push_back(label_ + ".PhysicsTick"); }
    void LateTick() override { g_calls.push_back(label_ + ".LateTick"); }

  private:
    std::string label_;
};

class SceneHooksTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    Runtime runtime;
    // Declared after runtime, which it refers to, so it is built second and destroyed first. A
    // frame of 0.02 seconds matches the physics step, which gives one PhysicsTick per frame once a
    // script has begun.
    HeadlessHost host{runtime, 0.02f};
};

TEST_F(SceneHooksTest, HooksRunInFrameOrderWithinAndAcrossFrames) {
    runtime.GetLoader().Register("S", [](Scene& scene) {
        scene.CreateObject("a").AddScript<Recorder>("a");
        scene.CreateObject("b").AddScript<Recorder>("b");
    });
    runtime.GetLoader().Load("S");
    host.Step();
    host.Step();
    const std::vector<std::string> expected = {
        // Frame 1: load (every OnCreate, then every OnActivate), then begin and tick. New
        // scripts get no physics step before they have begun.
        "a.OnCreate", "b.OnCreate", "a.OnActivate", "b.OnActivate", "a.OnBegin", "b.OnBegin",
        "a.Tick", "b.Tick", "a.LateTick", "b.LateTick",
        // Frame 2: one physics step at 50 steps a second and 50 frames a second.
        "a.PhysicsTick", "b.PhysicsTick", "a.Tick", "b.Tick", "a.LateTick", "b.LateTick"};
    EXPECT_EQ(g_calls, expected);
}

// Two ways of being switched off are compared. An inactive object holds back even OnCreate, while
// a disabled script on an active object still gets OnCreate but neither OnActivate nor any frame
// hooks.
TEST_F(SceneHooksTest, InactiveObjectCreatesOnFirstActivationAndDisabledScriptGetsNoFrames) {
    SceneObject* sleeper = nullptr;
    Recorder* disabled = nullptr;
    runtime.GetLoader().Register("S", [&](Scene& scene) {
        sleeper = &scene.CreateObject("sleeper");
        sleeper->AddScript<Recorder>("s");
        // This runs while the scene is still being built, before the load calls any OnCreate, so
        // "s" leaves no entry in the first frame.
        sleeper->SetActive(false);
        disabled = &scene.CreateObject("off").AddScript<Recorder>("d");
        disabled->SetEnabled(false);
    });
    runtime.GetLoader().Load("S");
    host.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnCreate"}));
    g_calls.clear();
    // The hooks run inside this call, not in the next frame, which is why the list is checked
    // without a Step in between.
    sleeper->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.OnCreate", "s.OnActivate"}));
    g_calls.clear();
    disabled->SetEnabled(true);
    // The ticks come out with s ahead of d, the reverse of the begin order: s was activated by
    // SetActive before d was enabled.
    host.Step();
    // Scripts begin in the order they were created (d at the load, s when activated), and a
    // script that has not begun gets no physics step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnActivate", "d.OnBegin", "s.OnBegin", "s.Tick",
                                                 "d.Tick", "s.LateTick", "d.LateTick"}));
}

class Spawner : public engine::SceneScript {
  public:
    explicit Spawner(const engine::ObjectTemplate& tmpl) : tmpl_(tmpl) {}
    void OnCreate() override {
        g_calls.push_back("spawner.OnCreate");
        // The entries pushed before and after this call bracket it, so whatever the new objects
        // log during Instantiate must land between the two.
        spawned = &GetScene().Instantiate(tmpl_, {1, 2, 3}, engine::math::Identity());
        g_calls.push_back("spawner.after");
    }
    SceneObject* spawned = nullptr;

  private:
    // Held by reference, so the template must still exist when OnCreate runs. In the test below it
    // is a local that outlives the Step in which the load happens.
    const engine::ObjectTemplate& tmpl_;
};

TEST_F(SceneHooksTest, TemplateInstantiatedDuringOnCreateIsCreatedAtOnce) {
    // The builder returns the root so that the position given to Instantiate can be applied to it;
    // the wheel is reached through its parent.
    engine::ObjectTemplate car("car", [](Scene& scene) -> SceneObject& {
        SceneObject& root = scene.CreateObject("car");
        root.AddScript<Recorder>("car");
        scene.CreateObject("wheel", &root).AddScript<Recorder>("wheel");
        return root;
    });
    Spawner* spawner = nullptr;
    runtime.GetLoader().Register("S", [&](Scene& scene) {
        spawner = &scene.CreateObject("spawner").AddScript<Spawner>(car);
    });
    runtime.GetLoader().Load("S");
    host.Step();
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->Position(), engine::Vec3(1, 2, 3));
    // The wheel was given no local offset, so it shares the world position of its parent.
    EXPECT_EQ(spawner->spawned->Child(0)->Position(), engine::Vec3(1, 2, 3));
    // Six entries cover the spawner's two markers and the two hooks of each new object. Later
    // begin and tick entries are left out of the comparison.
    const std::vector<std::string> head(g_calls.begin(), g_calls.begin() + 6);
    EXPECT_EQ(head,
              (std::vector<std::string>{"spawner.OnCreate", "car.OnCreate", "wheel.OnCreate",
                                        "car.OnActivate", "wheel.OnActivate", "spawner.after"}));
}

}  // namespace
