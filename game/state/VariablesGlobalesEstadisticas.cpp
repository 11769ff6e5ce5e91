/*
 * Reads and writes the number of championships won in a category, both through the same store key,
 * with the count held between 0 and a maximum on reading.
 */
#include "game/state/VariablesGlobalesEstadisticas.h"

#include "engine/storage/PreferencesStore.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/LecturaPreferencias.h"

namespace rally {

int VariablesGlobalesEstadisticas::GetCampeonatosGanados(Categoria categoria) {
    return LecturaPreferencias::Entero(ClavesPreferencias::CampeonatosGanados(categoria), 0, 0,
                                       ClavesPreferencias::kCampeonatosGanadosMaximos);
}

// Replaces the stored count, so a caller recording a win reads it first and passes the sum.
void VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria categoria, int campeonatos) {
    engine::PreferencesStore::Active().SetInt(ClavesPreferencias::CampeonatosGanados(categoria),
                                              campeonatos);
}

}  // namespace rally
