#pragma once

#include <array>
#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace content {

// The ten tree species of the dressing, by the index the tree combinations use: a detailed
// mesh for near and a plain one for afar, each in one piece so that every tree of a kind draws
// in one call. Origins at the foot of the trunk, heights in metres.
//   0 birch, 1 spruce, 2 acacia, 3 cypress, 4 pine, 5 palm, 6 oak, 7 bush, 8 candelabra
//   cactus, 9 eucalyptus.
class TreeModels {
  public:
    static constexpr int kSpecies = 10;
    // Trees beyond this many metres draw their plain mesh; beyond the second, nothing.
    static constexpr float kLodDistance = 90.0f;
    static constexpr float kDrawDistance = 900.0f;

    struct Species {
        std::string name;
        std::shared_ptr<const engine::Mesh> near;
        std::shared_ptr<const engine::Mesh> far;
    };

    // Built on first use, shared from then on.
    static const std::array<Species, kSpecies>& All();
};

}  // namespace content
