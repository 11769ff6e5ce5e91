#pragma once

#include "game/state/Enumeraciones.h"

namespace rally {

// One car of the catalogue. Power and weight are what the car data panel shows; the four upgrade
// levels are not kept here but in the preferences store, read and written on every access.
class Coche {
  public:
    static constexpr int kNumeroMejoras = 4;
    static constexpr int kNivelMaximoMejora = 10;

    constexpr Coche(int i, int pot, Categoria cat, int p)
        : indice_coche(i), potencia(pot), categoria(cat), peso(p) {}

    Categoria GetCategoria() const { return categoria; }
    int GetPotencia() const { return potencia; }  // horsepower
    int GetPeso() const { return peso; }          // kilograms

    // Level 0 to 10 of upgrade 0 to 3; 0 when never bought.
    int GetNivelMejoraCoche(int indice_mejora) const;
    // The caller keeps the level within 0 to 10.
    void SetNivelMejoraCoche(int indice_mejora, int nivel_mejora);
    // Buys the next level of an upgrade when the credits reach its price: the credits and the
    // level are saved together. False, with nothing changed, at level 10 or with too few credits.
    bool ComprarMejora(int indice_mejora);
    // Half the sum of the four levels, rounded down (0 to 20): what the upgrades add to the
    // drag divisor, and so to the top speed.
    int GetSumaMejoras() const;

  private:
    int indice_coche;
    int potencia;
    Categoria categoria;
    int peso;
};

}  // namespace rally
