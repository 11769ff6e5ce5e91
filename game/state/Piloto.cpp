#include "game/state/Piloto.h"

#include "engine/core/Random.h"

namespace rally {
namespace {

// Drivers below this index make up the leading group.
constexpr int kPilotosGrupoCabeza = 4;

}  // namespace

Piloto::Piloto(int ind, std::string n) : indice_piloto(ind), nombre(std::move(n)) {}

void Piloto::EstablecerTiempoEtapaActual(float tiempo_primer_puesto) {
    const float diferencia = indice_piloto < kPilotosGrupoCabeza
                                 ? engine::Random::Range(0.0f, 1.0f)
                                 : engine::Random::Range(1.0f, 10.0f);
    tiempo_etapa = tiempo_primer_puesto + diferencia;
}

}  // namespace rally
