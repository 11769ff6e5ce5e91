/*
 * Holds the car table and the price lists, and carries out the purchase of a car. ComprarCoche
 * compares the price from GetCosteDesbloqueoCoche with the balance kept by VariablesGlobales, then
 * writes the new balance and the unlock inside one store transaction. A price asked for with an
 * index outside its list comes back as the largest int, so a bad index ends as a refused purchase.
 * GetCosteMejora only quotes a price: no credits are taken there.
 */
#include "game/state/VariablesGlobalesCoches.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/VariablesGlobales.h"

namespace rally {
namespace {

// What a purchase that must never happen costs: no balance reaches it.
constexpr int kPrecioInalcanzable = std::numeric_limits<int>::max();

}  // namespace

// Index, power (horsepower), category, weight (kilograms).
std::array<Coche, VariablesGlobalesCoches::kNumeroCoches> VariablesGlobalesCoches::array_coches = {{
    {0, 210, Categoria::A3, 1355},
    {1, 205, Categoria::A3, 1312},
    {2, 210, Categoria::A3, 1385},
    {3, 212, Categoria::A3, 1395},
    {4, 200, Categoria::A3, 1302},
    {5, 380, Categoria::A1, 1261},
    {6, 382, Categoria::A1, 1278},
    {7, 385, Categoria::A1, 1296},
    {8, 287, Categoria::A2, 1379},
    {9, 275, Categoria::A2, 1155},
    {10, 283, Categoria::A2, 1363},
    {11, 280, Categoria::A2, 1295},
    {12, 280, Categoria::A2, 1225},
    {13, 290, Categoria::A2, 1394},
    {14, 384, Categoria::A1, 1273},
    {15, 380, Categoria::A1, 1242},
    {16, 382, Categoria::A1, 1251},
    {17, 282, Categoria::A2, 1295},
}};

// By car index, in step with array_coches. Prices do not simply follow the category: car 17, an
// A2, costs 470000 and car 5, an A1, 450000.
const std::array<int, VariablesGlobalesCoches::kNumeroCoches>
    VariablesGlobalesCoches::array_precio_desbloqueo_coches = {
        0,      70000,  85000,  78000,  80000,  450000, 510000, 485000, 240000,
        310000, 290000, 280000, 327000, 233000, 524000, 585000, 910000, 470000};

// Element n is the step from level n to n + 1: 2000 from level 0, 100000 from level 9, and 342000
// for all ten.
const std::array<int, Coche::kNivelMaximoMejora>
    VariablesGlobalesCoches::array_precio_mejoras_coches = {2000,  4000,  6000,  10000, 15000,
                                                            25000, 40000, 60000, 80000, 100000};

// A car with no entry in the store reads as 0, locked. That includes car 0, whose price is 0.
bool VariablesGlobalesCoches::GetCocheDesbloqueado(int indice_coche) {
    return engine::PreferencesStore::Active().GetInt(
               ClavesPreferencias::CocheDesbloqueado(indice_coche), 0) != 0;
}

// Takes no credits and checks no price; ComprarCoche does both before it calls this.
void VariablesGlobalesCoches::SetDesbloquearCoche(int indice_coche) {
    engine::PreferencesStore::Active().SetInt(ClavesPreferencias::CocheDesbloqueado(indice_coche),
                                              1);
}

bool VariablesGlobalesCoches::ComprarCoche(int indice_coche) {
    // Price and balance are held in 64 bits, so the subtraction below is done in 64 bits too.
    const std::int64_t precio = GetCosteDesbloqueoCoche(indice_coche);
    const std::int64_t creditos = VariablesGlobales::GetCreditos();
    // A car already unlocked is turned down before anything is charged. A balance equal to the
    // price is enough: 80000 credits buy car 4 and leave 0.
    if (GetCocheDesbloqueado(indice_coche) || creditos < precio) {
        return false;
    }
    // Lives until the function returns, so both writes below fall inside it. Without it, a stop
    // between them could leave the credits spent and the car locked.
    engine::StoreTransaction compra;
    VariablesGlobales::SetCreditos(creditos - precio);
    SetDesbloquearCoche(indice_coche);
    return true;
}

int VariablesGlobalesCoches::GetCosteDesbloqueoCoche(int indice_coche) {
    if (indice_coche < 0 || indice_coche >= kNumeroCoches) {
        engine::Log::Error("No car " + std::to_string(indice_coche) +
                           " in the catalogue: it cannot be unlocked");
        return kPrecioInalcanzable;
    }
    return array_precio_desbloqueo_coches[indice_coche];
}

// nivel_mejora is the level held now, so the top level has no step left and takes the error
// branch.
int VariablesGlobalesCoches::GetCosteMejora(int nivel_mejora) {
    if (nivel_mejora < 0 || nivel_mejora >= Coche::kNivelMaximoMejora) {
        engine::Log::Error("No upgrade step from level " + std::to_string(nivel_mejora) +
                           ": levels run from 0 to " + std::to_string(Coche::kNivelMaximoMejora));
        return kPrecioInalcanzable;
    }
    return array_precio_mejoras_coches[nivel_mejora];
}

// Chosen by name because the array runs opposite to the enumeration, so a category cast to a
// subscript would pick the wrong divisor.
int VariablesGlobalesCoches::GetDivisorDragSegunCategoria() {
    switch (VariablesGlobales::categoria_seleccionada) {
        case Categoria::A3:
            return array_divisor_drag_categorias[0];
        case Categoria::A2:
            return array_divisor_drag_categorias[1];
        default:
            return array_divisor_drag_categorias[2];
    }
}

}  // namespace rally
