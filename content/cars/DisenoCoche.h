#pragma once

#include "engine/math/Math.h"

namespace content {

// The shape of a car's body: each one lofts its own profile curves.
enum class Silueta {
    Compacto,  // hatchback: short bonnet, a roof to the tail and a steep tailgate
    Berlina,   // saloon: three boxes, a boot behind the rear screen
    Cupe,      // coupé: low roof, a long rear screen down to a short tail
    Familiar,  // estate: a long flat roof over a square back
    Pickup,    // a cab and an open load bed
};

enum class Aleron { Ninguno, Labio, Ala, AlaAlta };

// How the second and third colours lie on the body.
enum class Dibujo {
    FranjasCentrales,  // twin stripes over bonnet, roof and boot
    BandaLateral,      // a broad band along the doors
    Diagonal,          // the nose in the second colour, cut on a slant
    Rayos,             // slanted flashes along the side
};

// One catalogue car as it is drawn: its body, its livery and its wheels. Lengths in metres in
// the car's frame (origin on the ground under its middle, z forward).
struct DisenoCoche {
    Silueta silueta;
    float largo;         // bumper to bumper
    float ancho;         // half width at the doors
    float alto_techo;    // roof above the ground
    float alto_cintura;  // the waist under the side windows
    float alto_capo;     // bonnet at the nose
    float cabina;        // fraction of the length from the windscreen's foot to the rear screen's
    float adelanto_cabina;  // the cabin's middle ahead of the car's (m)
    Aleron aleron;
    float aletas;  // how far the wheel arches flare past the body
    engine::Color color_base;
    engine::Color color_segundo;
    engine::Color color_tercero;
    Dibujo dibujo;
    engine::Color color_llanta;
    int radios;  // spokes of the rims
    int dorsal;  // the race number
};

// The design of catalogue car `indice_coche` (0 to 17; any other index draws car 0).
const DisenoCoche& DisenoDeCoche(int indice_coche);

}  // namespace content
