#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace content {

// The pictures of the track dressing, painted in code the first time they are asked for and
// shared from then on: the road surfaces, the ground beside the road, rock, the mountain
// backdrops, the ground beyond the terrain, banner looks, sign boards and ramp arrows. Every
// surface picture tiles seamlessly.
class DressingTextures {
  public:
    static constexpr int kMountainCount = 6;
    static constexpr int kExtendedGroundCount = 2;
    static constexpr int kBannerCount = 5;

    // Light grey-brown stones on dust: reads as loose gravel at speed.
    static std::shared_ptr<const engine::Texture> Gravel();
    // Mid-grey asphalt with white edge lines and a dashed centre line; u runs across the road,
    // one repeat along it per road width.
    static std::shared_ptr<const engine::Texture> Asphalt();
    static std::shared_ptr<const engine::Texture> Snow();
    // Packed snow with ruts, for snow roads.
    static std::shared_ptr<const engine::Texture> SnowRoad();
    static std::shared_ptr<const engine::Texture> Dirt();
    static std::shared_ptr<const engine::Texture> Grass();
    static std::shared_ptr<const engine::Texture> DryGrass();
    static std::shared_ptr<const engine::Texture> Sand();
    static std::shared_ptr<const engine::Texture> Rock();
    // Ridges against a clear top (alpha 0 above them), wrapped round the horizon: 0 green
    // hills, 1 dark forested fells, 2 grey alpine peaks, 3 red mesas, 4 blue distant ranges,
    // 5 bare brown sierras.
    static std::shared_ptr<const engine::Texture> Mountains(int index);
    // 0 grassland, 1 snowfield.
    static std::shared_ptr<const engine::Texture> ExtendedGround(int index);
    // A band of tree tops against a clear top, for the ring of trees on the horizon.
    static std::shared_ptr<const engine::Texture> TreeLine();
    static std::shared_ptr<const engine::Texture> Banner(int index);
    // Sponsor-style boards in a row of colours.
    static std::shared_ptr<const engine::Texture> SignBoards();
    // Chevrons pointing up the picture, to be scrolled.
    static std::shared_ptr<const engine::Texture> RampArrows();
};

}  // namespace content
