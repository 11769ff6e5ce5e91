/*
 * Checks how a scene name leads to a country and a country to its dressing: light, ground, grass
 * and barriers. Colours are tested by comparing red with blue, so presets can be retuned without
 * breaking the tests as long as they stay warm or cold.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/track/DressingLayout.h"

namespace {

using content::DressingPreset;

// The country is everything after the stage number, including further underscores, and rally
// numbers may have two digits. Names without that part give an empty string, circuits a shared
// "RALLYCROSS".
TEST(DressingPresetTest, CountryOfEachSceneName) {
    const std::pair<const char*, const char*> rows[] = {
        {"RALLY_0_ETAPA_1_GRAN_BRETANA", "GRAN_BRETANA"},
        {"RALLY_3_ETAPA_2_NUEVA_ZELANDA", "NUEVA_ZELANDA"},
        {"RALLY_11_ETAPA_2_MARRUECOS", "MARRUECOS"},
        {"CIRCUITO_RALLYCROSS_10", "RALLYCROSS"},
        {"RALLY_0_ETAPA_1", ""},
        {"RALLY_", ""},
        {"MENU_PRINCIPAL", ""},
        {"", ""},
    };
    for (const auto& [scene, country] : rows) {
        EXPECT_EQ(content::CountryOfScene(scene), country) << scene;
    }
}

TEST(DressingPresetTest, DryLightInMoroccoAndKenyaColdInSwedenAndFinland) {
    for (const char* country : {"MARRUECOS", "KENYA"}) {
        const content::Environment e = DressingPreset(country).environment;
        EXPECT_GT(e.ambient.r, e.ambient.b) << country << ": warm ambient";
        EXPECT_GT(e.sun_elevation, 55.0f) << country << ": a high sun";
        EXPECT_GT(e.fog.r, e.fog.b) << country << ": dusty haze";
    }
    for (const char* country : {"SUECIA", "FINLANDIA"}) {
        const content::Environment e = DressingPreset(country).environment;
        EXPECT_LT(e.ambient.r, e.ambient.b) << country << ": cold ambient";
        EXPECT_LT(e.sun_elevation, 30.0f) << country << ": a low sun";
        EXPECT_LT(e.fog.r, e.fog.b) << country << ": blue haze";
    }
    EXPECT_EQ(DressingPreset("SUECIA").terrain.ground, content::dressing_names::kGroundSnow);
    EXPECT_FALSE(DressingPreset("SUECIA").terrain.grass);
    EXPECT_EQ(DressingPreset("MARRUECOS").terrain.ground, content::dressing_names::kGroundSand);
}

TEST(DressingPresetTest, StagesGetBarriersAtStartAndFinishCircuitsAndOtherScenesNone) {
    EXPECT_EQ(DressingPreset("GRAN_BRETANA").road_walls.size(), 4u);
    EXPECT_TRUE(DressingPreset("RALLYCROSS").road_walls.empty());
    EXPECT_TRUE(DressingPreset("").road_walls.empty());
    // Goes through the whole chain from scene name to preset, where the checks above start from
    // the country.
    const auto scene = content::DressingForScene("RALLY_7_ETAPA_1_SUECIA");
    EXPECT_EQ(scene.terrain.ground, DressingPreset("SUECIA").terrain.ground);
}

}  // namespace
