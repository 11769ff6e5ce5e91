#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace content {

struct DisenoCoche;
class PerfilCarroceria;

// The livery picture of a car body, laid out in the bands of its profile: the base colour with
// the design's second and third colours in its pattern, the glass, the dark sills and door
// shuts, the race number in white roundels on the doors and the roof, and the driver's name
// (upper case) on the rear side windows.
std::shared_ptr<const engine::Texture> PintarLibrea(const DisenoCoche& diseno,
                                                    const PerfilCarroceria& perfil,
                                                    const std::string& piloto);

}  // namespace content
