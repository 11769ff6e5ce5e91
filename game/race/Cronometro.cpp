/*
 * Measures elapsed game time and turns times into text by indexing tables built at creation.
 * IniciarCronometro takes the start time, CronometroUpdate refreshes the elapsed time, and the
 * text methods show that last refreshed value. Consultar does the lookup for all of them and
 * handles times outside the tables.
 */
#include "game/race/Cronometro.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace rally {
namespace {

constexpr int kMinutos = 3;
constexpr int kSegundosPorMinuto = 60;
constexpr int kCentesimasPorSegundo = 100;

// Holds for 0 to 99, with room for two characters: 7 is written as "07".
void EscribirDosCifras(char* destino, int valor) {
    destino[0] = static_cast<char>('0' + valor / 10);
    destino[1] = static_cast<char>('0' + valor % 10);
}

}  // namespace

void Cronometro::OnCreate() {
    ConstruirTablas();
}

// Every text is short enough to live in the string's own buffer, so the tables cost one
// allocation each, the vector's.
void Cronometro::ConstruirTablas() {
    array_tiempos.clear();
    array_tiempos.reserve(kEntradasTiempos);
    array_tiempos_exacto.clear();
    array_tiempos_exacto.reserve(kEntradasTiemposExacto);
    // One buffer is overwritten in place: the minute at position 1, seconds at 3 and 4, hundredths
    // at 6 and 7. The loop order makes each text land at its own index.
    std::string exacto = "00:00,00";
    for (int m = 0; m < kMinutos; ++m) {
        exacto[1] = static_cast<char>('0' + m);
        for (int s = 0; s < kSegundosPorMinuto; ++s) {
            EscribirDosCifras(&exacto[3], s);
            array_tiempos.push_back(exacto.substr(0, 5));
            for (int h = 0; h < kCentesimasPorSegundo; ++h) {
                EscribirDosCifras(&exacto[6], h);
                array_tiempos_exacto.push_back(exacto);
            }
        }
    }
    // These are entries 180 and 18000, which bring the tables to their declared sizes.
    array_tiempos.emplace_back();
    array_tiempos_exacto.emplace_back();
}

void Cronometro::IniciarCronometro() {
    start_time = Time().Time();
}

void Cronometro::CronometroUpdate() {
    // Taken as a difference from the start, not summed per frame, so skipped calls add no error.
    tiempo_crono = Time().Time() - start_time;
}

const std::string& Cronometro::TiempoCronoTexto() {
    // Both running-clock methods write text_time, so a reference kept from one changes with the
    // next call of either.
    text_time = Consultar(array_tiempos, tiempo_crono, 1.0f);
    return text_time;
}

const std::string& Cronometro::TiempoCronoTextoExacto() {
    text_time = Consultar(array_tiempos_exacto, tiempo_crono, kCentesimasPorSegundo);
    return text_time;
}

const std::string& Cronometro::FormatearTiempo(float t) {
    if (t == 0.0f) {
        text_time_exacto = kTextoTiempoCero;
    } else {
        text_time_exacto = Consultar(array_tiempos_exacto, t, kCentesimasPorSegundo);
    }
    return text_time_exacto;
}

const std::string& Cronometro::Consultar(const std::vector<std::string>& tabla, float t,
                                         float escala) {
    static const std::string fuera_de_limite = kTextoFueraDeLimite;
    static const std::string vacio;
    // Written as a negation so that a NaN also ends here; converting it to an index would be
    // undefined.
    if (!(t < kLimiteSegundos)) {
        return fuera_de_limite;
    }
    if (t < 0.0f) {
        if (!aviso_dado) {
            engine::Log::Warning("Stopwatch asked to show a negative time: shown as 0");
            aviso_dado = true;
        }
        t = 0.0f;
    }
    // In single precision, as the times themselves: 65.07 must read as 6507 hundredths.
    const float escalado = t * escala;
    const auto indice = static_cast<std::size_t>(std::floor(escalado));
    // Before OnCreate the tables are empty, so even index 0 is caught here.
    if (indice >= tabla.size()) {
        if (!aviso_dado) {
            engine::Log::Warning("Stopwatch used before its scene created it: no time shown");
            aviso_dado = true;
        }
        return vacio;
    }
    return tabla[indice];
}

}  // namespace rally
