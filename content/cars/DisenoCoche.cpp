#include "content/cars/DisenoCoche.h"

#include <array>

namespace content {
namespace {

using engine::Color;

constexpr Color kBlanco{0.95f, 0.95f, 0.95f, 1};
constexpr Color kNegro{0.06f, 0.06f, 0.07f, 1};
constexpr Color kPlata{0.72f, 0.73f, 0.75f, 1};
constexpr Color kOro{0.85f, 0.68f, 0.22f, 1};
constexpr Color kRojo{0.82f, 0.08f, 0.08f, 1};
constexpr Color kAzul{0.08f, 0.25f, 0.75f, 1};
constexpr Color kAmarillo{1.0f, 0.8f, 0.08f, 1};
constexpr Color kVerde{0.1f, 0.5f, 0.2f, 1};
constexpr Color kNaranja{0.95f, 0.42f, 0.02f, 1};

// A3 (cars 0 to 4) are small road cars made for rallying; A2 larger and lower; A1 the wide,
// winged cars. Every car has its own shape, colours and number, so each is known at a glance.
constexpr std::array<DisenoCoche, 18> kDisenos = {{
    // 0: the red hot hatch.
    {Silueta::Compacto, 3.8f, 0.85f, 1.40f, 0.92f, 0.78f, 0.38f, -0.25f, Aleron::Labio, 0.03f,
     kRojo, kBlanco, kNegro, Dibujo::FranjasCentrales, kBlanco, 4, 1},
    // 1: the blue saloon with yellow flashes.
    {Silueta::Berlina, 4.2f, 0.86f, 1.40f, 0.90f, 0.80f, 0.36f, -0.1f, Aleron::Labio, 0.02f, kAzul,
     kAmarillo, kBlanco, Dibujo::Rayos, kOro, 6, 7},
    // 2: the white coupé with a green nose.
    {Silueta::Cupe, 4.0f, 0.86f, 1.30f, 0.88f, 0.74f, 0.34f, -0.15f, Aleron::Ala, 0.03f, kBlanco,
     kVerde, kNegro, Dibujo::Diagonal, kVerde, 5, 12},
    // 3: the black three-door with an orange band.
    {Silueta::Compacto, 3.9f, 0.86f, 1.44f, 0.94f, 0.8f, 0.4f, -0.3f, Aleron::Ala, 0.04f, kNegro,
     kNaranja, kBlanco, Dibujo::BandaLateral, kNaranja, 4, 23},
    // 4: the yellow pickup.
    {Silueta::Pickup, 4.4f, 0.88f, 1.5f, 0.98f, 0.86f, 0.22f, 0.55f, Aleron::Ninguno, 0.05f,
     kAmarillo, kAzul, kNegro, Dibujo::BandaLateral, kNegro, 6, 44},
    // 5: the dark red coupé with a tall wing.
    {Silueta::Cupe,
     4.2f,
     0.92f,
     1.26f,
     0.86f,
     0.70f,
     0.33f,
     -0.1f,
     Aleron::AlaAlta,
     0.08f,
     {0.55f, 0.0f, 0.08f, 1},
     kBlanco,
     kOro,
     Dibujo::FranjasCentrales,
     kOro,
     5,
     2},
    // 6: the teal winged hatch.
    {Silueta::Compacto,
     4.0f,
     0.92f,
     1.40f,
     0.9f,
     0.76f,
     0.38f,
     -0.3f,
     Aleron::AlaAlta,
     0.09f,
     {0.0f, 0.52f, 0.58f, 1},
     kBlanco,
     kNaranja,
     Dibujo::Rayos,
     kBlanco,
     5,
     5},
    // 7: the orange saloon with a black nose.
    {Silueta::Berlina, 4.3f, 0.92f, 1.38f, 0.88f, 0.76f, 0.35f, -0.15f, Aleron::AlaAlta, 0.08f,
     kNaranja, kNegro, kBlanco, Dibujo::Diagonal, kNegro, 6, 3},
    // 8: the green saloon with a yellow band.
    {Silueta::Berlina,
     4.4f,
     0.88f,
     1.42f,
     0.92f,
     0.8f,
     0.37f,
     -0.1f,
     Aleron::Ala,
     0.05f,
     {0.18f, 0.55f, 0.14f, 1},
     kAmarillo,
     kBlanco,
     Dibujo::BandaLateral,
     kPlata,
     6,
     8},
    // 9: the purple lightweight coupé.
    {Silueta::Cupe,
     3.9f,
     0.86f,
     1.24f,
     0.84f,
     0.70f,
     0.32f,
     -0.2f,
     Aleron::Labio,
     0.04f,
     {0.45f, 0.1f, 0.6f, 1},
     kBlanco,
     kAmarillo,
     Dibujo::FranjasCentrales,
     kBlanco,
     4,
     9},
    // 10: the silver hatch in red and blue.
    {Silueta::Compacto, 4.0f, 0.88f, 1.42f, 0.92f, 0.78f, 0.40f, -0.25f, Aleron::Ala, 0.05f, kPlata,
     kRojo, kAzul, Dibujo::Rayos, kNegro, 5, 10},
    // 11: the navy estate with a red nose.
    {Silueta::Familiar,
     4.5f,
     0.88f,
     1.44f,
     0.92f,
     0.80f,
     0.46f,
     -0.35f,
     Aleron::Labio,
     0.04f,
     {0.05f, 0.14f, 0.38f, 1},
     kRojo,
     kBlanco,
     Dibujo::Diagonal,
     kPlata,
     6,
     11},
    // 12: the white coupé with a blue band and a red roof.
    {Silueta::Cupe, 4.1f, 0.88f, 1.28f, 0.86f, 0.72f, 0.34f, -0.1f, Aleron::Ala, 0.05f, kBlanco,
     kAzul, kRojo, Dibujo::BandaLateral, kAzul, 5, 14},
    // 13: the grey pickup with lime flashes.
    {Silueta::Pickup,
     4.6f,
     0.9f,
     1.55f,
     1.0f,
     0.88f,
     0.22f,
     0.55f,
     Aleron::Ninguno,
     0.07f,
     {0.3f, 0.3f, 0.32f, 1},
     {0.65f, 0.95f, 0.1f, 1},
     kNegro,
     Dibujo::Rayos,
     {0.65f, 0.95f, 0.1f, 1},
     6,
     13},
    // 14: the cream hatch with a maroon nose.
    {Silueta::Compacto,
     4.1f,
     0.93f,
     1.38f,
     0.9f,
     0.76f,
     0.37f,
     -0.25f,
     Aleron::AlaAlta,
     0.1f,
     {0.9f, 0.85f, 0.68f, 1},
     {0.55f, 0.08f, 0.1f, 1},
     kNegro,
     Dibujo::Diagonal,
     kOro,
     5,
     4},
    // 15: the sky-blue coupé with white stripes and a yellow roof.
    {Silueta::Cupe,
     4.3f,
     0.93f,
     1.24f,
     0.84f,
     0.68f,
     0.32f,
     -0.1f,
     Aleron::AlaAlta,
     0.1f,
     {0.1f, 0.45f, 0.9f, 1},
     kBlanco,
     kAmarillo,
     Dibujo::FranjasCentrales,
     kBlanco,
     6,
     6},
    // 16: the black and gold saloon.
    {Silueta::Berlina, 4.4f, 0.93f, 1.36f, 0.88f, 0.74f, 0.35f, -0.15f, Aleron::AlaAlta, 0.1f,
     kNegro, kOro, kOro, Dibujo::Rayos, kOro, 6, 16},
    // 17: the pink estate with a grey band.
    {Silueta::Familiar,
     4.4f,
     0.88f,
     1.46f,
     0.94f,
     0.80f,
     0.46f,
     -0.3f,
     Aleron::Ala,
     0.05f,
     {0.95f, 0.2f, 0.5f, 1},
     {0.22f, 0.22f, 0.24f, 1},
     kBlanco,
     Dibujo::BandaLateral,
     kBlanco,
     5,
     17},
}};

}  // namespace

const DisenoCoche& DisenoDeCoche(int indice_coche) {
    if (indice_coche < 0 || indice_coche >= static_cast<int>(kDisenos.size())) {
        return kDisenos[0];
    }
    return kDisenos[static_cast<size_t>(indice_coche)];
}

}  // namespace content
