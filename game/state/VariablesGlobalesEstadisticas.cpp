#include "game/state/VariablesGlobalesEstadisticas.h"

#include "engine/storage/PreferencesStore.h"
#include "game/state/ClavesPreferencias.h"

namespace rally {

int VariablesGlobalesEstadisticas::GetCampeonatosGanados(Categoria categoria) {
    return engine::PreferencesStore::Active().GetInt(
        ClavesPreferencias::CampeonatosGanados(categoria), 0);
}

void VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria categoria, int campeonatos) {
    engine::PreferencesStore::Active().SetInt(ClavesPreferencias::CampeonatosGanados(categoria),
                                              campeonatos);
}

}  // namespace rally
