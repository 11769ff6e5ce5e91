#pragma once

#include <array>
#include <string>

#include "game/state/Enumeraciones.h"

namespace engine {
class SceneObject;
}

// Measurements of the player's cars for tuning: slides, the catalogue's pull and the stages.
namespace sondas {

enum class Maniobra { Soltar, Frenar };

struct Derrape {
    float limite = 0.0f;  // sideways acceleration the car held at most, m/s²
    float kmh_giro = 0.0f;
    float giro_estable = 0.0f;    // yaw rate in the steady turn, degrees per second
    float deriva_estable = 0.0f;  // largest body slip in the steady turn, degrees
    bool bandera_estable = false;
    float deriva_maxima = 0.0f;  // within a second of lifting off
    bool bandera_derrape = false;
    float recuperada = -1.0f;  // seconds of counter-steer to get under 5 degrees; -1 never
    bool trompo = false;
    float kmh_final = 0.0f;
};

// Template values to try on a car before it drives (negative: the template's own).
struct Prueba {
    float agarre_trasero_sueltas = -1.0f;
    float agarre_delantero_sueltas = -1.0f;
    float agarre_trasero_sin_gas = -1.0f;
    float altura_centro_de_masa = -1.0f;
    float traslado_asfalto = -1.0f;
    float traslado_sueltas = -1.0f;
    float frontal_base = -1.0f;
    float lateral_base = -1.0f;
    float asintota_lateral = -1.0f;
    float agarre_lateral = -1.0f;
    float umbral_derrape = -1.0f;
};

// Puts the trial values on a player's car that has been built.
void AplicarPrueba(engine::SceneObject& coche, const Prueba& prueba);

Derrape ProbarDerrape(int coche, const char* superficie, Maniobra maniobra, const Prueba& prueba);
void TablaDerrapes();
void TablaDerrapes(const char* titulo, const Prueba& prueba);
void TablaArrancadas();

struct Etapa {
    bool terminada = false;
    float tiempo = 0.0f;
    int drift = 0;
};
// A stage driven by the autopilot from the lights to the finish, in a fresh in-memory game.
Etapa CorrerEtapa(int coche, rally::Categoria categoria, const std::string& escena,
                  const std::array<int, 4>& mejoras, const Prueba& prueba = Prueba{});
// The autopilot on every stage in cars 0, 8 and 5 with the trial values: how far above the
// winning times it finishes.
void ResumenEtapas(const Prueba& prueba);
void TablaCatalogoEtapa();
void TablaMejoras();
void TablaEtapas();
void TablaTeclado();
void TablaHierba();
float TiempoGanador(const std::string& escena, rally::Categoria categoria);

}  // namespace sondas
