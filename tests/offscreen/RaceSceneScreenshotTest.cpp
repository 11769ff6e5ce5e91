#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/Content.h"
#include "content/dressing/DressingAssets.h"
#include "content/scenes/RaceScenes.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace content {

// The test log names each case by its scene.
void PrintTo(const RaceSceneEntry& entry, std::ostream* out) {
    *out << entry.name;
}

}  // namespace content

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// During the countdown: the initial message is down and the start lights are on.
constexpr float kShotAt = 8.0f;
constexpr float kFrame = 0.02f;

class RaceSceneScreenshotTest : public OffscreenGameTestConParametro<content::RaceSceneEntry> {
  protected:
    void SetUp() override { OpenWindow(kWidth, kHeight); }
};

// Pixels whose colour differs between the two pictures.
int Changed(const engine::Screenshot& a, const engine::Screenshot& b) {
    int count = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            // Compares one pixel out of each 2 × 2 block and multiplies the count by 4 at the end
            // to estimate the whole picture. With 230400 samples the result can reach 921600.
            const engine::Color p = a.Average(x, y, x + 1, y + 1);
            const engine::Color q = b.Average(x, y, x + 1, y + 1);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
        }
    }
    return count * 4;
}

// Writes the race scene as a player sees it during the countdown into the build folder, and
// checks that its scenery shows: the same frame without the scenery's layer differs widely.
TEST_P(RaceSceneScreenshotTest, WritesAPictureOfTheDressedScene) {
    // Seeded before the load, so that whatever the scene draws from this generator is the same on
    // each run.
    engine::Random::Seed(1);
    runtime.GetLoader().Load(GetParam().name);
    for (float t = 0.0f; t < kShotAt; t += kFrame) {
        host->Step(kFrame, false);
    }
    host->Step(kFrame);
    const engine::Screenshot dressed = host->Capture();
    const auto path = std::filesystem::current_path() / "screenshots" / (GetParam().name + ".png");
    ASSERT_TRUE(dressed.Save(path));
    // Reads the file back, which shows that it holds a picture that can be decoded.
    ASSERT_TRUE(engine::Screenshot::Load(path).has_value());

    for (engine::Camera* camera : runtime.ActiveScene().FindAllScripts<engine::Camera>()) {
        // Clears the scenery's bit and keeps the rest of each camera's mask.
        camera->SetCullingMask(camera->CullingMask() &
                               ~(1u << content::DressingAssets::kSceneryLayer));
    }
    // A step of zero seconds draws again without moving the race on, so the cars and lights stay
    // where they were.
    host->Step(0.0f);
    const engine::Screenshot bare = host->Capture();
    // The limit is 921600 / 20 = 46080 pixels, so at least 11521 of the samples must differ.
    EXPECT_GT(Changed(dressed, bare), kWidth * kHeight / 20)
        << "trees, banners and backdrops cover a good part of the view";
}

// The scene's name doubles as test name and file name, so it must hold letters, digits and
// underscores alone.
INSTANTIATE_TEST_SUITE_P(RaceScenes, RaceSceneScreenshotTest,
                         ::testing::ValuesIn(content::RaceScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
