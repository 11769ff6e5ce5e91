/*
 * Follows the car along the centre line and times it at each intermediate point. OnBegin finds the
 * car and the winning time, and Tick turns the car's position into a distance along the road; once
 * that reaches the next point, Pasar stores the split, works out the differences and shows the
 * panel. siguiente_ only grows, so a point is timed once and in order.
 */
#include "game/replay/TiemposParciales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/names/Nombres.h"
#include "game/replay/CocheFantasma.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace rally {
namespace {

// The car moves a few metres a frame: the nearest centre-line point is looked for this many
// points either side of the last one.
constexpr int kVentanaBusqueda = 20;

// The winning time of the stage being raced, in its category; 0 when it is not a stage of the
// calendar.
float TiempoGanador(const std::string& escena) {
    const auto& nombres = VariablesGlobales::array_nombres_escenas;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (nombres[i] == escena) {
            return VariablesGlobales::GetTiempoPrimerPuestoEtapa(
                static_cast<int>(i), VariablesGlobales::categoria_seleccionada);
        }
    }
    return 0.0f;
}

}  // namespace

void TiemposParciales::OnBegin() {
    coche_ = GetScene().FindWithTag(nombres::kTagPlayer);
    ganador_ = TiempoGanador(GetScene().Name());
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    // distancias runs parallel to linea_central, so the sizes must match. Disabling the script
    // matters because Tick uses coche_ without checking it.
    if (coche_ == nullptr || linea_central.size() < 2 ||
        distancias.size() != linea_central.size()) {
        SetEnabled(false);
        return;
    }
    seguimiento_.Seguir(linea_central, coche_->Position(), kVentanaBusqueda);
}

void TiemposParciales::Tick() {
    // Hiding comes before the returns below, so the panel also closes after the last split.
    if (panel != nullptr && panel->ActiveSelf() && Time().Time() >= ocultar_en_) {
        panel->SetActive(false);
    }
    if (siguiente_ >= kParciales || grabador == nullptr || grabador->TiempoCarrera() <= 0.0) {
        return;
    }
    const int indice = seguimiento_.Seguir(linea_central, coche_->Position(), kVentanaBusqueda);
    if (distancias[static_cast<std::size_t>(indice)] >= puntos[siguiente_]) {
        Pasar(siguiente_, static_cast<float>(grabador->TiempoCarrera()));
        ++siguiente_;
    }
}

void TiemposParciales::Pasar(int parcial, float tiempo) {
    parciales_[parcial] = tiempo;
    grabador->parciales[parcial] = tiempo;
    const ArchivoFantasma* rival = fantasma != nullptr ? fantasma->Fantasma() : nullptr;
    const bool hay_fantasma = rival != nullptr && rival->parciales[parcial] > 0.0f;
    dif_fantasma_[parcial] = hay_fantasma ? tiempo - rival->parciales[parcial] : 0.0f;
    // The point's share of the timed stretch, 0 if the finish does not lie beyond the start. With
    // salida 100, meta 5100 and a point at 2600 it is 0.5; a winning time of 200 s then gives 100
    // s, and a split of 103 s is shown as +3.
    const float parte = meta > salida ? (puntos[parcial] - salida) / (meta - salida) : 0.0f;
    dif_ganador_[parcial] = ganador_ > 0.0f ? tiempo - ganador_ * parte : 0.0f;
    if (panel == nullptr) {
        return;
    }
    if (texto_tiempo != nullptr) {
        texto_tiempo->SetText(TextoJuego::parcial + " " + std::to_string(parcial + 1) + "  " +
                              Herramientas::FormatearTiempo(tiempo));
    }
    if (texto_fantasma != nullptr) {
        texto_fantasma->Object().SetActive(hay_fantasma);
        Escribir(texto_fantasma, TextoJuego::fantasma, dif_fantasma_[parcial]);
    }
    if (texto_ganador != nullptr) {
        texto_ganador->Object().SetActive(ganador_ > 0.0f);
        Escribir(texto_ganador, "1º", dif_ganador_[parcial]);
    }
    panel->SetActive(true);
    ocultar_en_ = Time().Time() + kSegundosVisible;
}

void TiemposParciales::Escribir(engine::Text* texto, const std::string& titulo, float diferencia) {
    texto->SetText(titulo + "  " + FormatearDiferencia(diferencia));
    // A difference of exactly zero counts as green.
    texto->SetColor(diferencia > 0.0f ? kRojo : kVerde);
}

bool TiemposParciales::PanelVisible() const {
    return panel != nullptr && panel->ActiveSelf();
}

std::string TiemposParciales::FormatearDiferencia(float segundos) {
    // Rounding to whole hundredths before splitting carries over correctly: 1.999 becomes 200 and
    // prints as "2,00".
    const long centesimas = std::lround(std::fabs(segundos) * 100.0f);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%c%ld,%02ld", segundos > 0.0f ? '+' : '-', centesimas / 100,
                  centesimas % 100);
    return texto;
}

}  // namespace rally
