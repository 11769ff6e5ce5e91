#include "game/state/Coche.h"

#include <cmath>

#include "engine/storage/PreferencesStore.h"
#include "game/state/ClavesPreferencias.h"

namespace rally {

int Coche::GetNivelMejoraCoche(int indice_mejora) const {
    return engine::PreferencesStore::Active().GetInt(
        ClavesPreferencias::NivelMejora(indice_mejora, indice_coche), 0);
}

void Coche::SetNivelMejoraCoche(int indice_mejora, int nivel_mejora) {
    engine::PreferencesStore::Active().SetInt(
        ClavesPreferencias::NivelMejora(indice_mejora, indice_coche), nivel_mejora);
}

int Coche::GetSumaMejoras() const {
    int suma = 0;
    for (int mejora = 0; mejora < kNumeroMejoras; ++mejora) {
        suma += GetNivelMejoraCoche(mejora);
    }
    return static_cast<int>(std::floor(suma * 0.5));
}

}  // namespace rally
