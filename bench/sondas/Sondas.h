#pragma once

// Measurements of the player's cars for tuning: slides, the catalogue's pull and the stages.
namespace sondas {

enum class Maniobra { Soltar, Frenar };

struct Derrape {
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
    float altura_centro_de_masa = -1.0f;
    float deceleracion_drag_suelo = -1.0f;
    float frontal_base = -1.0f;
    float lateral_base = -1.0f;
};

Derrape ProbarDerrape(int coche, const char* superficie, Maniobra maniobra, const Prueba& prueba);
void TablaDerrapes();
void TablaArrancadas();

}  // namespace sondas
