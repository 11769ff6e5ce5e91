#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Texture;
}

namespace content {

// The pictures of the game's own adverts, drawn in code: a rally car seen from the side in the
// given colour, darkened while it is still locked, and a rally-cross circuit seen from above
// with its field on the grid.
std::shared_ptr<engine::Texture> PintarCocheBloqueado(engine::Color carroceria, bool bloqueado);
std::shared_ptr<engine::Texture> PintarCircuitoRallyCross();

}  // namespace content
