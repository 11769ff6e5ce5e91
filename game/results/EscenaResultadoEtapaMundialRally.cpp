/*
 * Turns the stage just raced into championship results, credits and records. OnCreate stores the
 * player's time, ranks the drivers, shares out points, fills the list and decides whether the
 * season is over. OnBegin then saves the records, pays the credits, writes the texts and moves on
 * to the next stage. The second half depends on the first, since the payment needs the stage
 * position and campeonato_completado. Driver index 0 is the player throughout.
 */
#include "game/results/EscenaResultadoEtapaMundialRally.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/HUDDineroBarraSuperior.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"
#include "game/ui_effects/EfectoNumerosProgresivos.h"

namespace rally {
namespace {

using VG = VariablesGlobales;
constexpr int kPilotos = VG::kNumeroPilotos;
constexpr int kEtapas = VG::kNumeroEtapas;
using R = ResultadosComunes;

}  // namespace

EscenaResultadoEtapaMundialRally::Clasificacion EscenaResultadoEtapaMundialRally::ClasificarTiempos(
    const std::array<float, kPilotos>& tiempos,
    const std::array<int, kPilotos>& puntos_por_puesto) {
    std::array<float, kPilotos> ordenados = tiempos;
    // Only the copy is sorted; tiempos keeps its driver order, so d still names a driver below.
    std::sort(ordenados.begin(), ordenados.end());
    Clasificacion c;
    for (int d = 0; d < kPilotos; ++d) {
        // The scan goes on past a match: equal times end on the last of their places.
        for (int p = 0; p < kPilotos; ++p) {
            // Exact comparison works because both sides hold the same stored values. Times of 50,
            // 40 and 50 sort to 40, 50, 50: driver 1 gets place 0, drivers 0 and 2 both get place
            // 2, and nobody gets place 1.
            if (tiempos[d] == ordenados[p]) {
                c.posicion[d] = p;
                c.puntos[d] = puntos_por_puesto[p];
            }
        }
    }
    return c;
}

void EscenaResultadoEtapaMundialRally::OnCreate() {
    // The transaction is held in a member because it must outlive this method: it is opened before
    // the first write and closed at the end of OnBegin.
    transaccion_resultado.emplace();
    categoria = VG::categoria_seleccionada;
    // The stage index is kept here because OnBegin advances the global one; the member goes on
    // naming the stage that was raced.
    numero_rally_actual = VG::GetIndiceCircuitoActualMundial();
    sonido_boton = SonidosMenus::Buscar(Object().GetScene(), nombres::kSonidoPulsacion);
    // These calls build on each other: the ranking needs the player's time, the season totals need
    // the points just shared out, and the end of the season is judged on those totals.
    GuardarTiempoPlayer();
    RepartirPuntos();
    RellenarListado();
    SumarTemporada();
    ComprobarFinTemporada();
}

void EscenaResultadoEtapaMundialRally::GuardarTiempoPlayer() {
    // The comparison is strict, so an equal time leaves the stored first-place time alone.
    if (R::TiempoValido() &&
        VG::tiempo_rally < VG::GetTiempoPrimerPuestoEtapa(numero_rally_actual, categoria)) {
        VG::SetTiempoPrimerPuestoEtapa(numero_rally_actual, categoria, VG::tiempo_rally);
    }
    // A time that is not a number would break the ranking's sort: it counts as no time.
    const bool sin_tiempo = VG::abandonar_carrera || !std::isfinite(VG::tiempo_rally);
    // Abandoning the race gives kSinTiempo even if a time was measured.
    VG::array_pilotos[0].SetTiempoEtapa(sin_tiempo ? kSinTiempo : VG::tiempo_rally);
}

void EscenaResultadoEtapaMundialRally::RepartirPuntos() {
    std::array<float, kPilotos> tiempos{};
    for (int d = 0; d < kPilotos; ++d) {
        tiempos[d] = VG::array_pilotos[d].GetTiempoEtapa();
    }
    // All times are gathered first, since a place can only be given against the whole field.
    const Clasificacion c = ClasificarTiempos(tiempos, array_puntuaciones_a_repartir);
    for (int d = 0; d < kPilotos; ++d) {
        VG::array_pilotos[d].SetPosicionEtapa(c.posicion[d]);
        VG::array_pilotos[d].SetPuntuacionEtapa(c.puntos[d]);
        // The points are stored twice: on the driver for this stage, and in the season's table by
        // driver and stage.
        VG::SetPuntuacion(d, numero_rally_actual, c.puntos[d]);
    }
}

void EscenaResultadoEtapaMundialRally::RellenarListado() {
    array_pilotos_listado.clear();
    for (int d = 0; d < kPilotos; ++d) {
        // The list is made of copies, so sorting it leaves VG::array_pilotos in driver order,
        // which the other methods index.
        const Piloto& piloto = VG::array_pilotos[d];
        // The player's row carries the name the player entered, as the standings do.
        Piloto copia(d, d == 0 ? VG::GetNombresPilotos(0) : piloto.GetNombre());
        copia.SetTiempoEtapa(piloto.GetTiempoEtapa());
        copia.SetPuntuacionEtapa(piloto.GetPuntuacionEtapa());
        array_pilotos_listado.push_back(std::move(copia));
    }
    // Equal times are exchanged too, so drivers on the same time stand in descending index.
    std::array<int, kPilotos> piloto_de_fila{};
    // Remembers which driver each row holds; it is swapped together with the rows, as the player's
    // row could not be told by index after the sort.
    for (int d = 0; d < kPilotos; ++d) {
        piloto_de_fila[d] = d;
    }
    for (int i = 0; i < kPilotos - 1; ++i) {
        for (int j = i + 1; j < kPilotos; ++j) {
            // With times 40, 40 and 50 for drivers 0, 1 and 2, the first comparison swaps the
            // equal pair and the rows end as 1, 0, 2.
            if (array_pilotos_listado[i].GetTiempoEtapa() >=
                array_pilotos_listado[j].GetTiempoEtapa()) {
                std::swap(array_pilotos_listado[i], array_pilotos_listado[j]);
                std::swap(piloto_de_fila[i], piloto_de_fila[j]);
            }
        }
    }
    for (int r = 0; r < kPilotos; ++r) {
        const float t = array_pilotos_listado[r].GetTiempoEtapa();
        EscribirTexto(array_textos_nombres[r], array_pilotos_listado[r].GetNombre());
        // kSinTiempo is stored and copied unchanged, so an exact comparison recognises it.
        EscribirTexto(array_textos_tiempos[r], t == kSinTiempo ? Herramientas::kTextoSinTiempo
                                                               : Herramientas::FormatearTiempo(t));
        if (piloto_de_fila[r] == 0) {
            fila_player = r;
            if (array_fondos_filas[r] != nullptr) {
                array_fondos_filas[r]->SetColor(color_fila_player);
            }
        }
    }
}

void EscenaResultadoEtapaMundialRally::SumarTemporada() {
    matriz_puntuaciones = R::LeerPuntuaciones();
    array_puntuaciones_totales = R::SumarTotales(matriz_puntuaciones);
}

void EscenaResultadoEtapaMundialRally::ComprobarFinTemporada() {
    // Indices start at 0, so only the last stage passes: with ten stages, 8 does not and 9 does.
    if (numero_rally_actual > kEtapas - 2) {
        VG::SetEstadoCampeonato(VG::kCampeonatoCompletado);
    }
    // The state is read back rather than taken from the test above, so a championship marked as
    // completed earlier also counts.
    const bool completado = VG::GetEstadoCampeonato() == VG::kCampeonatoCompletado;
    // Exactly one of the two buttons is shown, so a finished season leads only to its summary.
    Herramientas::Mostrar(boton_atras, !completado);
    Herramientas::Mostrar(boton_resumen_campeonato, completado);
    if (!completado) {
        return;
    }
    campeonato_completado = true;
    array_puntos_totales = array_puntuaciones_totales;
    // The sort is ascending, which puts the highest total at the back. array_puntuaciones_totales
    // is left unsorted, so its element 0 is still the player's.
    std::sort(array_puntos_totales.begin(), array_puntos_totales.end());
    // A tie for the top counts as won.
    if (array_puntos_totales.back() == array_puntuaciones_totales[0]) {
        VG::campeonato_ganado = true;
        VariablesGlobalesEstadisticas::SetCampeonatosGanados(
            categoria, VariablesGlobalesEstadisticas::GetCampeonatosGanados(categoria) + 1);
    }
}

void EscenaResultadoEtapaMundialRally::OnBegin() {
    GuardarRecord();
    CalcularCreditos();
    // The credits are added before the bar is refreshed, so it shows the new balance.
    VG::SetCreditos(VG::GetCreditos() + experiencia_total_conseguida);
    if (script_dinero_barra_superior != nullptr) {
        script_dinero_barra_superior->ActualizarHUDCreditos();
    }
    EscribirTextos();
    // After the last stage the index stays where it is, as there is no next one to point to.
    if (VG::GetEstadoCampeonato() != VG::kCampeonatoCompletado) {
        VG::SetIndiceCircuitoActualMundial(VG::GetIndiceCircuitoActualMundial() + 1);
    }
    // Closed last, so that every write of both OnCreate and OnBegin falls within the transaction.
    transaccion_resultado.reset();
}

void EscenaResultadoEtapaMundialRally::GuardarRecord() {
    // Only a valid time that is strictly better replaces the record; an equal one keeps the old.
    if (R::TiempoValido() &&
        VG::tiempo_rally < VG::GetRecordEtapa(numero_rally_actual, VG::categoria_seleccionada)) {
        VG::SetRecordEtapa(numero_rally_actual, VG::categoria_seleccionada, VG::tiempo_rally);
    }
    // The run just raced, kept in the same transaction as its result when it is the best.
    const CarreraGrabada& carrera = GrabadorCarrera::UltimaCarrera();
    // Matching times tie the recording to this result, so a run left over from another race is not
    // stored for it.
    if (R::TiempoValido() && carrera.fantasma.tiempo == VG::tiempo_rally) {
        FantasmasGuardados::GuardarSiMejor(carrera);
    }
}

void EscenaResultadoEtapaMundialRally::CalcularCreditos() {
    const int posicion = VG::array_pilotos[0].GetPosicionEtapa();
    int base_completado = kBonoCompletado;
    // An abandoned race earns nothing for position or drifting, though base_completado still holds
    // the completion bonus.
    if (VG::abandonar_carrera) {
        experiencia_conseguida_posicion = 0;
        experiencia_conseguida_drift = 0;
    } else {
        experiencia_conseguida_posicion = VG::GetRecompensa(posicion, VG::categoria_seleccionada);
        experiencia_conseguida_drift = VG::creditos_conseguido_por_derrape;
        base_completado += experiencia_conseguida_posicion;
    }
    if (campeonato_completado) {
        // This assigns and does not add, because base_completado already includes the position
        // reward. With a reward of 500 the amount becomes kBonoCompletado + 500; adding would
        // count the 500 twice.
        experiencia_conseguida_posicion = base_completado;
    }
    if (VG::campeonato_ganado) {
        // The bonus for winning comes on top of the completion amount and is shown in the same
        // position line.
        experiencia_conseguida_posicion += kBonoGanado;
    }
    experiencia_total_conseguida = experiencia_conseguida_posicion + experiencia_conseguida_drift;
    // Called after GetRecompensa, so whatever it changes cannot alter the payment just worked out.
    VG::AumentarPlusRecompensa(posicion);
}

void EscenaResultadoEtapaMundialRally::EscribirTextos() {
    EscribirTexto(texto_titulo_resumen, TextoJuego::titulo_resumen_carrera);
    EscribirTexto(texto_titulo_tiempos, TextoJuego::tiempo);
    EscribirTexto(texto_experiencia_conseguida_posicion,
                  R::Etiqueta(TextoJuego::creditos_por_posicion));
    EscribirTexto(texto_experiencia_conseguida_drift, R::Etiqueta(TextoJuego::creditos_por_drift));
    EscribirTexto(texto_experiencia_total_conseguida,
                  R::Etiqueta(TextoJuego::creditos_totales_conseguidos));
    EscribirTexto(texto_posicion, R::Etiqueta(TextoJuego::posicion));
    EscribirTexto(texto_tiempo_etapa_mundial, R::Etiqueta(TextoJuego::tiempo));
    EscribirTexto(texto_etapa_mundial, R::Etiqueta(TextoJuego::etapa));
    EscribirTexto(valor_experiencia_conseguida_posicion,
                  std::to_string(experiencia_conseguida_posicion));
    EscribirTexto(valor_experiencia_conseguida_drift, std::to_string(experiencia_conseguida_drift));
    EscribirTexto(valor_experiencia_total_conseguida, std::to_string(experiencia_total_conseguida));
    const std::string puesto = R::Puesto(VG::array_pilotos[0].GetPosicionEtapa());
    EscribirTexto(valor_posicion, puesto);
    EscribirTexto(valor_posicion_grande, puesto);
    EscribirTexto(valor_etapa_mundial, VG::circuito_texto_escenas);
    // The time is shown as no time when the race was abandoned, matching the player's row in the
    // list.
    tiempo_etapa_mundial = VG::abandonar_carrera ? Herramientas::kTextoSinTiempo
                                                 : Herramientas::FormatearTiempo(VG::tiempo_rally);
    EscribirTexto(valor_tiempo_etapa_mundial, tiempo_etapa_mundial);
    if (script_efecto_numeros_progresivos != nullptr) {
        // Started last, once the values it works with have been written.
        script_efecto_numeros_progresivos->ActivarEfectosNumerosProgresivo();
    }
}

void EscenaResultadoEtapaMundialRally::BotonResumenCampeonato() {
    Herramientas::ActivarSonido(sonido_boton);
    StartSequence(Herramientas::CargarEscena(nombres::kEscenaCampeonatoFinalizado,
                                             SonidosMenus::Duracion(sonido_boton)));
}

}  // namespace rally
