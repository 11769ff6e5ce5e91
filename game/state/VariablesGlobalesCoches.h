#pragma once

#include <array>

#include "game/state/Coche.h"

namespace rally {

// The car catalogue with its unlock and upgrade prices, and the drag divisors from which race
// setup derives each car's top speed. Unlocks are kept in the preferences store.
class VariablesGlobalesCoches {
  public:
    VariablesGlobalesCoches() = delete;

    static constexpr int kNumeroCoches = 18;

    // Element i is the car with index i: A3 cars 0 to 4, A2 cars 8 to 13 and 17, A1 cars 5 to 7
    // and 14 to 16.
    static std::array<Coche, kNumeroCoches> array_coches;
    // By selected category, from the lowest to the highest: A3, A2, A1. The reverse of the
    // enumeration's order.
    static constexpr std::array<int, 3> array_divisor_drag_categorias = {240, 300, 350};
    // The lowest drag a car body may have, whatever its speed.
    static constexpr float minimo_drag_coches = 0.15f;
    // The engine torque of every car, the player's and the computer's.
    static constexpr int engine_torque_base = 2000;

    static bool GetCocheDesbloqueado(int indice_coche);
    static void SetDesbloquearCoche(int indice_coche);
    // Unlocks a car that is still locked when the credits reach its price: the credits and the
    // unlock are saved together. False, with nothing changed, otherwise.
    static bool ComprarCoche(int indice_coche);
    // Credits to unlock a car. An index outside the catalogue is logged and priced out of reach.
    static int GetCosteDesbloqueoCoche(int indice_coche);
    // Credits to raise an upgrade from `nivel_mejora` (0 to 9) to the next level. A level
    // outside 0 to 9 is logged and priced out of reach.
    static int GetCosteMejora(int nivel_mejora);
    // The base drag divisor of the selected category (not of the car's own category).
    static int GetDivisorDragSegunCategoria();

  private:
    static const std::array<int, kNumeroCoches> array_precio_desbloqueo_coches;
    static const std::array<int, Coche::kNivelMaximoMejora> array_precio_mejoras_coches;
};

}  // namespace rally
