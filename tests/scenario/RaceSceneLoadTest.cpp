#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackNames.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ads/EscenaIntermediaIntersticial.h"

namespace {

class RaceSceneLoadTest : public ::testing::TestWithParam<content::RaceSceneEntry> {};

// Every race scene loads by its name through the game's loader and runs headless.
TEST_P(RaceSceneLoadTest, LoadsByNameAndRuns) {
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, 0.02f);
    content::RegisterContent(runtime);
    ASSERT_TRUE(runtime.GetLoader().Load(GetParam().name));
    host.RunFor(2.0f);
    EXPECT_EQ(runtime.GetLoader().ActiveSceneName(), GetParam().name);
    EXPECT_NE(runtime.ActiveScene().Find(content::track_names::kPlayerStart), nullptr);
    EXPECT_TRUE(runtime.GetLoader().Has(rally::EscenaIntermediaIntersticial::kEscena));
    engine::PreferencesStore::SetActive(nullptr);
}

INSTANTIATE_TEST_SUITE_P(RegisteredRaceScenes, RaceSceneLoadTest,
                         ::testing::ValuesIn(content::RaceScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
