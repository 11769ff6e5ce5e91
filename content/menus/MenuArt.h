#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Texture;
}

namespace content {

// The picture behind a big menu card: a diagonal sweep from `from` to `to` crossed by racing
// stripes. Made once per colour pair and shared.
std::shared_ptr<const engine::Texture> CardTexture(const engine::Color& from,
                                                   const engine::Color& to);

}  // namespace content
