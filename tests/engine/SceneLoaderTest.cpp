/*
 * Checks when a requested scene load takes effect, what survives it, and how objects leave a
 * scene. The fixture registers two small scenes, A and B, and the tests call Load and then step
 * the host, since Load only queues the change. Listeners for loaded scenes and for log messages
 * collect into local vectors, so each test can compare what was reported with what the active
 * scene holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"
#include "engine/host/HeadlessHost.h"

namespace {

using engine::Scene;

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.GetLoader().Register("A", [](Scene& scene) {
            scene.CreateObject("in_a");
            // Marked to outlive later loads, in contrast to "in_a", which goes when B replaces A.
            scene.KeepAcrossLoads(scene.CreateObject("kept"));
        });
        runtime.GetLoader().Register("B", [](Scene& scene) { scene.CreateObject("in_b"); });
    }
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime};
};

TEST_F(SceneLoaderTest, LoadTakesPlaceAtTheStartOfTheNextFrame) {
    std::vector<std::string> loaded;
    // The handle keeps the callback connected; once Reset is called on it, later loads no longer
    // reach the vector.
    auto subscription =
        runtime.GetLoader().OnSceneLoaded([&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(runtime.GetLoader().Load("A"));
    EXPECT_EQ(runtime.ActiveScene().Find("in_a"), nullptr);
    host.Step();
    EXPECT_NE(runtime.ActiveScene().Find("in_a"), nullptr);
    EXPECT_EQ(runtime.GetLoader().ActiveSceneName(), "A");
    runtime.GetLoader().Load("B");
    // Load has been called for B, but A stays active until the next Step.
    EXPECT_EQ(runtime.ActiveScene().Name(), "A");
    host.Step();
    EXPECT_EQ(runtime.ActiveScene().Name(), "B");
    EXPECT_EQ(runtime.ActiveScene().Find("in_a"), nullptr);
    EXPECT_NE(runtime.ActiveScene().Find("in_b"), nullptr);
    EXPECT_NE(runtime.ActiveScene().Find("kept"), nullptr) << "a kept object survives the load";
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
    subscription.Reset();
    runtime.GetLoader().Load("A");
    host.Step();
    EXPECT_EQ(loaded.size(), 2u) << "an ended subscription hears nothing";
}

TEST_F(SceneLoaderTest, UnknownSceneIsOneClearErrorAndTheSceneStays) {
    runtime.GetLoader().Load("A");
    host.Step();
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it is removed by this id before the test ends.
    const int listener =
        engine::Log::AddListener([&](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Error) {
                errors.push_back(m);
            }
        });
    EXPECT_FALSE(runtime.GetLoader().Load("NO_SUCH_SCENE"));
    // A frame is run after the refused load to show that nothing was queued: the scene is still A
    // and no second error appears.
    host.Step();
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NO_SUCH_SCENE"), std::string::npos);
    EXPECT_EQ(runtime.ActiveScene().Name(), "A");
    EXPECT_NE(runtime.ActiveScene().Find("in_a"), nullptr);
}

TEST_F(SceneLoaderTest, DestroyedObjectsGoAtTheEndOfTheFrameAndGetNoMoreHooks) {
    // Static because a local struct cannot use the automatic variables of the function around it.
    static int ticks = 0;
    struct Counter : engine::SceneScript {
        void Tick() override { ++ticks; }
    };
    runtime.GetLoader().Load("A");
    host.Step();
    // Fetched after the step, so the new objects are added to A and are not swept away by the
    // pending load.
    Scene& scene = runtime.ActiveScene();
    engine::SceneObject& parent = scene.CreateObject("parent");
    engine::SceneObject& child = scene.CreateObject("child", &parent);
    child.AddScript<Counter>();
    // The new script begins and ticks within this one frame, hence a count of exactly 1.
    host.Step();
    EXPECT_EQ(ticks, 1);
    scene.Destroy(parent);
    EXPECT_EQ(scene.Find("child"), nullptr) << "an object being destroyed is not found";
    // Counted after Destroy, yet parent and child are both still included, as removal waits for
    // the end of the frame. The step then lowers the count by 2.
    const size_t before = scene.ObjectCount();
    host.Step();
    EXPECT_EQ(ticks, 1) << "a script being destroyed gets no more ticks";
    EXPECT_EQ(scene.ObjectCount(), before - 2);
}

}  // namespace
