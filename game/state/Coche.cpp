/*
 * Reads, sets and buys the upgrade levels of one car, all of them held in the preferences store
 * under a key made from the upgrade and car indices. Reads pass through a 0 to 10 check, writes do
 * not. A purchase joins this class to the credits in VariablesGlobales, and both writes share one
 * transaction.
 */
#include "game/state/Coche.h"

#include <cmath>
#include <cstdint>

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/LecturaPreferencias.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace rally {

int Coche::GetNivelMejoraCoche(int indice_mejora) const {
    return LecturaPreferencias::Entero(ClavesPreferencias::NivelMejora(indice_mejora, indice_coche),
                                       0, 0, kNivelMaximoMejora);
}

void Coche::SetNivelMejoraCoche(int indice_mejora, int nivel_mejora) {
    engine::PreferencesStore::Active().SetInt(
        ClavesPreferencias::NivelMejora(indice_mejora, indice_coche), nivel_mejora);
}

bool Coche::ComprarMejora(int indice_mejora) {
    // Tested before anything is read, since a key can be formed from any integer.
    if (indice_mejora < 0 || indice_mejora >= kNumeroMejoras) {
        return false;
    }
    const int nivel = GetNivelMejoraCoche(indice_mejora);
    if (nivel >= kNivelMaximoMejora) {
        return false;
    }
    // The level is 0 to 9 here, as 10 has already returned.
    const std::int64_t precio = VariablesGlobalesCoches::GetCosteMejora(nivel);
    const std::int64_t creditos = VariablesGlobales::GetCreditos();
    if (creditos < precio) {
        return false;
    }
    // Opened only after every check has passed and alive to the end of the method, so it spans
    // both writes. The balance written cannot be negative, because the price is at most the
    // credits read above.
    engine::StoreTransaction compra;
    VariablesGlobales::SetCreditos(creditos - precio);
    SetNivelMejoraCoche(indice_mejora, nivel + 1);
    return true;
}

int Coche::GetSumaMejoras() const {
    int suma = 0;
    for (int mejora = 0; mejora < kNumeroMejoras; ++mejora) {
        suma += GetNivelMejoraCoche(mejora);
    }
    // Levels 3, 4, 0 and 0 add up to 7, and 3.5 is floored to 3.
    return static_cast<int>(std::floor(suma * 0.5));
}

}  // namespace rally
