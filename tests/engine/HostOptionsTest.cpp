#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/host/HostOptions.h"

namespace {

using engine::HostOptions;

TEST(HostOptionsTest, ReadsTheGameOptions) {
    const auto parsed =
        HostOptions::Parse({"--headless", "--seconds", "5", "--scene", "MENU_PRINCIPAL", "--seed",
                            "42", "--prefs", "/tmp/p.db", "--window", "800x600"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->seconds, 5.0f);
    EXPECT_EQ(parsed.options->scene, "MENU_PRINCIPAL");
    EXPECT_EQ(parsed.options->seed, 42u);
    EXPECT_EQ(parsed.options->prefs, "/tmp/p.db");
    EXPECT_EQ(parsed.options->window_width, 800);
}

TEST(HostOptionsTest, BadArgumentsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},      {"--seconds"},       {"--seconds", "abc"},  {"--seconds", "-1"},
        {"--seed", "-3"}, {"--window", "800"}, {"--window", "10x10"}, {"--every", "0"}};
    for (const auto& args : bad) {
        const auto parsed = HostOptions::Parse(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(RandomTest, FloatRangesIncludeBothEndsAndIntRangesExcludeTheTop) {
    engine::Random::Seed(7);
    bool saw_top_int = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = engine::Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        saw_top_int = saw_top_int || n == 2;
        const float f = engine::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(saw_top_int);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    engine::Random::Seed(99);
    const float a = engine::Random::Range(0.0f, 100.0f);
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Range(0.0f, 100.0f), a) << "a seed makes a run reproducible";
}

}  // namespace
