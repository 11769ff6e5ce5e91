/*
 * Turns the calls already given into a speed limit: each bend is split at its middle, each half
 * gets its own limit, and the lowest one wins. Without a co-driver only the top speed holds.
 */
#include "game/controls/PilotoNotas.h"

#include <algorithm>
#include <cmath>

#include "game/copiloto/Copiloto.h"
#include "game/copiloto/TablaGravedad.h"

namespace rally {

float PilotoNotas::Limite(float aqui, float desde, float hasta, int grado) const {
    if (hasta < aqui) {
        return velocidad_maxima;
    }
    const float v_curva = std::sqrt(aceleracion_lateral * TablaGravedad::RadioTipico(grado));
    const float hasta_curva = std::max(0.0f, desde - aqui);
    // Braking evenly from v to v_curva over d metres gives v² = v_curva² + 2·kFrenada·d: for a 15
    // m/s bend 40 m ahead, √(225 + 400) = 25 m/s. Inside the bend d is 0.
    return std::sqrt(v_curva * v_curva + 2.0f * kFrenada * hasta_curva);
}

float PilotoNotas::VelocidadCurvas(float /*velocidad*/) const {
    float limite = velocidad_maxima;
    if (copiloto == nullptr) {
        return limite;
    }
    const float aqui = copiloto->Recorrido();
    for (int i = 0; i < copiloto->Dadas(); ++i) {
        const NotaCopiloto& nota = copiloto->notas[static_cast<std::size_t>(i)];
        if (nota.tipo != NotaCopiloto::Tipo::Curva) {
            continue;
        }
        // A bend that tightens is its entry's severity to its middle and the tighter one after;
        // one that opens, the other way round.
        const float medio = 0.5f * (nota.desde + nota.hasta);
        const int entrada =
            nota.forma == NotaCopiloto::Forma::Normal ? nota.grado : nota.GradoMinimo();
        const int cierra = nota.cierra > 0 ? std::min(nota.cierra, entrada) : entrada;
        // A grade 4 bend opening to 6 is limited as 4 up to its middle and as 6 after it.
        const int salida = nota.abre > 0 ? std::max(nota.abre, entrada) : cierra;
        limite = std::min(limite, Limite(aqui, nota.desde, medio, entrada));
        limite = std::min(limite, Limite(aqui, medio, nota.hasta, nota.abre > 0 ? salida : cierra));
    }
    return limite;
}

}  // namespace rally
