/*
 * Settles a rally-cross race and presents the outcome. On a first opening the record, stars and
 * credits are worked out from the race globals and saved; on a return from the replay they are
 * copied back from a static that outlives the scene object. Either way the figures end up in the
 * same member fields, which the texts and the star sequence then read, so the deciding step has to
 * come before any display step. The stars light over later frames, after OnBegin has returned.
 */
#include "game/results/EscenaResultadoPruebaRallyCross.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoreTransaction.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/HUDDineroBarraSuperior.h"
#include "game/replay/Repeticion.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"
#include "game/ui_effects/EfectoNumerosProgresivos.h"
#include "game/ui_effects/HUDEfectoZoomIcono.h"

namespace rally {
namespace {

using VG = VariablesGlobales;
using R = ResultadosComunes;

}  // namespace

// The default also takes in places outside the expected range, so a finished race earns at least
// one star. Zero stars comes only from retiring, which CalcularEstrellasYCreditos handles without
// calling this.
int EscenaResultadoPruebaRallyCross::EstrellasPorPosicion(int posicion) {
    switch (posicion) {
        case 0:
            return 3;
        case 1:
            return 2;
        default:
            return 1;
    }
}

// With no kept result the test below stops at its first half and TomarVuelta is not called, so the
// race is settled as a new one.
void EscenaResultadoPruebaRallyCross::OnBegin() {
    // Back from the replay the same result shows again, and nothing is saved or paid twice.
    mostrado_de_nuevo_ = ultimo_decidido && Repeticion::TomarVuelta(GetScene().Name());
    if (mostrado_de_nuevo_) {
        // Only the earned figures are restored. The place, the time and the circuit name are read
        // again from the globals by EscribirTextos, so those must still hold the values of the
        // same race.
        experiencia_conseguida_posicion = ultimo_decidido->experiencia_conseguida_posicion;
        experiencia_conseguida_drift = ultimo_decidido->experiencia_conseguida_drift;
        experiencia_total_conseguida = ultimo_decidido->experiencia_total_conseguida;
        estrellas_conseguidas = ultimo_decidido->estrellas_conseguidas;
    } else {
        GuardarResultado();
        // Kept only after GuardarResultado, because that call fills the four fields copied here.
        // The next race settled overwrites it.
        ultimo_decidido = Decidido{experiencia_conseguida_posicion, experiencia_conseguida_drift,
                                   experiencia_total_conseguida, estrellas_conseguidas};
    }
    // Refreshed after the payment, when the new balance is already stored.
    if (script_dinero_barra_superior != nullptr) {
        script_dinero_barra_superior->ActualizarHUDCreditos();
    }
    EscribirTextos();
    StartSequence(EncenderEstrellas());
}

void EscenaResultadoPruebaRallyCross::GuardarResultado() {
    // The record, the stars and the credits reach the save together or not at all.
    engine::StoreTransaction resultado;
    // The transaction above covers these writes by its scope, so it needs its name: an unnamed
    // temporary would be destroyed before the first of them.
    GuardarRecord();
    CalcularEstrellasYCreditos();
    // Needs the total from the call above. With 800 for the place and 150 for drifting, a balance
    // of 2000 becomes 2950; after retiring the total is 0 and the balance stays.
    VG::SetCreditos(VG::GetCreditos() + experiencia_total_conseguida);
}

void EscenaResultadoPruebaRallyCross::GuardarRecord() {
    const int circuito = VG::indice_circuito_rally_cross_actual;
    // TiempoValido goes first because a time of 0 would beat any positive record. The comparison
    // is strict, so equalling the record writes nothing.
    if (R::TiempoValido() &&
        VG::tiempo_rally < VG::GetRecordRallyCross(circuito, VG::categoria_seleccionada)) {
        VG::SetRecordRallyCross(circuito, VG::categoria_seleccionada, VG::tiempo_rally);
    }
}

void EscenaResultadoPruebaRallyCross::CalcularEstrellasYCreditos() {
    const int posicion = VG::posicion_player_rally_cross;
    // Retiring forfeits the drift credits as well as those for the place, whatever place the
    // globals hold.
    if (VG::abandonar_carrera) {
        estrellas_conseguidas = 0;
        experiencia_conseguida_posicion = 0;
        experiencia_conseguida_drift = 0;
    } else {
        estrellas_conseguidas = EstrellasPorPosicion(posicion);
        experiencia_conseguida_posicion = VG::GetRecompensa(posicion, VG::categoria_seleccionada);
        experiencia_conseguida_drift = VG::creditos_conseguido_por_derrape;
    }
    experiencia_total_conseguida = experiencia_conseguida_posicion + experiencia_conseguida_drift;
    const int circuito = VG::indice_circuito_rally_cross_actual;
    // Stars are never lowered by a worse race.
    if (VG::GetEstrellasConseguidasRallyCross(circuito) < estrellas_conseguidas) {
        VG::SetEstrellasConseguidasRallyCross(circuito, estrellas_conseguidas);
    }
    // Comes after GetRecompensa, so this race's reward has been read before the call.
    VG::AumentarPlusRecompensa(posicion);
}

void EscenaResultadoPruebaRallyCross::EscribirTextos() {
    EscribirTexto(texto_titulo_rally_cross, kTituloModo);
    EscribirTexto(texto_titulo, TextoJuego::titulo_resumen_carrera);
    EscribirTexto(texto_experiencia_conseguida_posicion,
                  R::Etiqueta(TextoJuego::creditos_por_posicion));
    EscribirTexto(texto_experiencia_conseguida_drift, R::Etiqueta(TextoJuego::creditos_por_drift));
    EscribirTexto(texto_experiencia_total_conseguida,
                  R::Etiqueta(TextoJuego::creditos_totales_conseguidos));
    EscribirTexto(texto_texto_posicion, R::Etiqueta(TextoJuego::posicion));
    EscribirTexto(texto_texto_tiempo_etapa_mundial, R::Etiqueta(TextoJuego::tiempo));
    EscribirTexto(texto_texto_etapa_mundial, kEtiquetaCircuito);
    EscribirTexto(valor_experiencia_conseguida_posicion,
                  std::to_string(experiencia_conseguida_posicion));
    EscribirTexto(valor_experiencia_conseguida_drift, std::to_string(experiencia_conseguida_drift));
    EscribirTexto(valor_experiencia_total_conseguida, std::to_string(experiencia_total_conseguida));
    const std::string puesto = R::Puesto(VG::posicion_player_rally_cross);
    EscribirTexto(texto_valor_posicion, puesto);
    EscribirTexto(texto_valor_posicion_grande, puesto);
    EscribirTexto(texto_valor_etapa_mundial, VG::circuito_texto_escenas);
    // Retiring is the one case that shows the no-time text; any other time is formatted as it
    // stands.
    texto_tiempo_etapa_mundial = VG::abandonar_carrera
                                     ? Herramientas::kTextoSinTiempo
                                     : Herramientas::FormatearTiempo(VG::tiempo_rally);
    EscribirTexto(texto_valor_tiempo_etapa_mundial, texto_tiempo_etapa_mundial);
    // Started last, when the value texts already hold their final figures.
    if (script_efecto_numeros_progresivos != nullptr) {
        script_efecto_numeros_progresivos->ActivarEfectosNumerosProgresivo();
    }
}

// Three stars light about 0.5, 0.7 and 0.9 seconds after the start. With none earned, the images
// are switched off after the same first delay.
engine::TimedSequence EscenaResultadoPruebaRallyCross::EncenderEstrellas() {
    co_await engine::Wait(kRetardoPrimeraEstrella);
    if (estrellas_conseguidas == 0) {
        for (engine::Image* estrella : estrellas) {
            if (estrella != nullptr) {
                estrella->SetEnabled(false);
            }
        }
        co_return;
    }
    // The second bound keeps the index inside the array of three images should the star count ever
    // be larger.
    for (int i = 0; i < estrellas_conseguidas && i < static_cast<int>(estrellas.size()); ++i) {
        // Waiting before each star but the first leaves no idle pause after the last one.
        if (i > 0) {
            co_await engine::Wait(kRetardoEntreEstrellas);
        }
        Encender(static_cast<size_t>(i));
    }
}

void EscenaResultadoPruebaRallyCross::Encender(size_t i) {
    // An image the scene lacks is skipped, but its pause has already passed, so the others keep
    // their rhythm.
    if (estrellas[i] == nullptr) {
        return;
    }
    estrellas[i]->SetEnabled(true);
    if (auto* zoom = estrellas[i]->GetComponent<HUDEfectoZoomIcono>()) {
        zoom->IniciarParametrosProgresion();
    }
}

}  // namespace rally
