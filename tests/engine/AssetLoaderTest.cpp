/*
 * Checks that the loader returns null for an unknown path or the wrong asset type, and that a
 * registered factory runs once, on the first matching load.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

namespace {

TEST(AssetLoaderTest, AbsentPathsAndAssetsOfAnotherKindLoadAsNothing) {
    engine::AssetLoader assets;
    // Counts factory runs, which shows whether a load really built the clip.
    int made = 0;
    assets.Register<engine::AudioClip>("MotorPlayer/SonidoRally_0", [&] {
        ++made;
        return std::make_shared<engine::AudioClip>("m", std::vector<std::int16_t>(10), 10);
    });
    // Added ready-made, unlike the clip above, which is registered as a factory.
    assets.Add("Coches_Player/Coche_Rally_0",
               std::make_shared<engine::ObjectTemplate>(
                   "car", [](engine::Scene& scene) -> engine::SceneObject& {
                       return scene.CreateObject("car");
                   }));

    EXPECT_EQ(assets.Load<engine::ObjectTemplate>("Coches_Player/Coche_Rally_99"), nullptr);
    EXPECT_EQ(assets.Load<engine::ObjectTemplate>("MotorPlayer/SonidoRally_0"), nullptr)
        << "a sound is not a template";
    // The type must be checked before the factory runs, or the refused load above would have
    // counted here.
    EXPECT_EQ(made, 0) << "a refused load makes nothing";
    const engine::AudioClip* clip = assets.Load<engine::AudioClip>("MotorPlayer/SonidoRally_0");
    ASSERT_NE(clip, nullptr);
    // The same pointer proves that the second load returns the stored clip and not an equal new
    // one.
    EXPECT_EQ(assets.Load<engine::AudioClip>("MotorPlayer/SonidoRally_0"), clip);
    EXPECT_EQ(made, 1) << "an asset is made once and kept";
    EXPECT_NE(assets.Load<engine::ObjectTemplate>("Coches_Player/Coche_Rally_0"), nullptr);
}

}  // namespace
