/*
 * Checks that out-of-range texture and terrain sizes are limited to a usable range, with one
 * warning for each value changed. A listener object keeps a running total of warnings through the
 * whole test, so each expected count includes the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/terrain/TerrainData.h"

namespace {

// Counts the warnings logged while it lives.
class WarningCount {
  public:
    // The callback captures this, so the object must stay where it was built. count_ is declared
    // before id_ and is therefore zero before the listener can be called.
    WarningCount()
        : id_(engine::Log::AddListener([this](engine::LogLevel level, const std::string&) {
              count_ += level == engine::LogLevel::Warning ? 1 : 0;
          })) {}
    ~WarningCount() { engine::Log::RemoveListener(id_); }
    int Count() const { return count_; }

  private:
    int count_ = 0;
    int id_;
};

TEST(SizeLimitsTest, AbsurdPictureAndTerrainSizesAreBroughtInRangeWithAWarning) {
    WarningCount warnings;
    const engine::Texture huge("sky", 100000, -3);
    EXPECT_EQ(huge.Width(), 8192);
    EXPECT_EQ(huge.Height(), 1);
    EXPECT_EQ(huge.Pixels().size(), 8192u * 4u);
    // One warning for the width and one for the height.
    EXPECT_EQ(warnings.Count(), 2);

    engine::TerrainData terrain(1000000, 500.0f);
    EXPECT_EQ(terrain.Resolution(), 4097);
    terrain.SetTextureLayers(1000000000, 64);
    EXPECT_EQ(terrain.TextureLayers(), 16);
    terrain.SetGrassLayers(2, -5);
    EXPECT_EQ(terrain.DetailResolution(), 1);
    // Three more values were out of range: the terrain resolution, the number of texture layers
    // and the detail resolution. The 64 and the 2 passed beside them added nothing.
    EXPECT_EQ(warnings.Count(), 5);

    // Sizes in range pass without a word.
    const engine::Texture fine("grass", 64, 32);
    engine::TerrainData small(65, 100.0f);
    small.SetTextureLayers(4, 32);
    EXPECT_EQ(fine.Width(), 64);
    EXPECT_EQ(small.Resolution(), 65);
    EXPECT_EQ(warnings.Count(), 5);
}

}  // namespace
