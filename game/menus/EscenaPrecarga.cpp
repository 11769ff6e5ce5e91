/*
 * Prepares the screen for the current game mode and starts the race on request. OnBegin first has
 * VariablesGlobales set the circuit's parameters, then reads the circuit's name from there and
 * shows one mode's panels while hiding the other's. BotonContinuar works out the race's scene
 * name, checks that the loader has it, and only then swaps the button for the loading note and
 * asks VariablesGlobales to load.
 */
#include "game/menus/EscenaPrecarga.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "game/ui_effects/IluminacionPeriodicaUI.h"

namespace rally {
namespace {

void MostrarTexto(engine::Text* texto, bool mostrar) {
    if (texto != nullptr) {
        texto->Object().SetActive(mostrar);
    }
}

}  // namespace

void EscenaPrecarga::OnBegin() {
    sonido_boton = SonidosMenus::Buscar(GetScene(), nombres::kSonidoPulsacion);
    Herramientas::Mostrar(gui_cargando_circuito, false);
    // Any mode other than rally-cross is treated as the championship, here and in the two later
    // choices of scene.
    if (VariablesGlobales::modo_juego == ModoJuego::rally_cross) {
        PrepararRallyCross();
    } else {
        PrepararCampeonato();
    }
}

void EscenaPrecarga::PrepararCampeonato() {
    // Must run before the circuit's name is read below, since the name belongs to the parameters
    // set here.
    VariablesGlobales::EstablecerParametrosCircuitoActualCampeonatoMundial();
    MostrarTexto(texto_nombre_circuito_rally_cross, false);
    MostrarTexto(texto_nombre_circuito_mundial, true);
    if (texto_nombre_circuito_mundial != nullptr) {
        texto_nombre_circuito_mundial->SetText(VariablesGlobales::circuito_texto_escenas);
    }
    Herramientas::Mostrar(panel_WC, true);
    Herramientas::Mostrar(panel_titulo_WC, true);
    Herramientas::Mostrar(panel_RC, false);
    Herramientas::Mostrar(panel_titulo_RC, false);
    for (size_t i = 0; i < array_guitext_etapas.size(); ++i) {
        if (array_guitext_etapas[i] != nullptr) {
            // Stages are numbered in pairs: indices 0 and 1 read 1 and 2, then index 2 starts
            // again at 1.
            array_guitext_etapas[i]->SetText(TextoJuego::etapa + (i % 2 == 0 ? " 1" : " 2"));
        }
    }
    // Stages before this index count as driven. With 3, entries 0 to 2 show the points of driver
    // 0, the player, and entries from 3 on show the dashes.
    const int actual = VariablesGlobales::GetIndiceCircuitoActualMundial();
    for (size_t i = 0; i < array_guitext_puntos_etapas.size(); ++i) {
        if (array_guitext_puntos_etapas[i] == nullptr) {
            continue;
        }
        const auto etapa = static_cast<int>(i);
        array_guitext_puntos_etapas[i]->SetText(
            etapa < actual ? std::to_string(VariablesGlobales::GetPuntuacion(0, etapa))
                           : kSinPuntos);
    }
    // Every glow is switched off first so that at most one stays lit; an index outside the list
    // lights none.
    for (IluminacionPeriodicaUI* efecto : array_scripts_efectos_etapas) {
        if (efecto != nullptr) {
            efecto->SetEnabled(false);
        }
    }
    if (actual >= 0 && actual < static_cast<int>(array_scripts_efectos_etapas.size()) &&
        array_scripts_efectos_etapas[static_cast<size_t>(actual)] != nullptr) {
        array_scripts_efectos_etapas[static_cast<size_t>(actual)]->SetEnabled(true);
    }
}

void EscenaPrecarga::PrepararRallyCross() {
    VariablesGlobales::EstablecerParametrosCircuitoRallyCross();
    MostrarTexto(texto_nombre_circuito_mundial, false);
    MostrarTexto(texto_nombre_circuito_rally_cross, true);
    if (texto_nombre_circuito_rally_cross != nullptr) {
        texto_nombre_circuito_rally_cross->SetText(VariablesGlobales::circuito_texto_escenas);
    }
    Herramientas::Mostrar(panel_RC, true);
    Herramientas::Mostrar(panel_titulo_RC, true);
    Herramientas::Mostrar(panel_WC, false);
    Herramientas::Mostrar(panel_titulo_WC, false);
}

// Circuit index 4 gives CIRCUITO_RALLYCROSS_4, while a championship stage takes its name from the
// table. A stage index outside the calendar gives an empty name.
std::string EscenaPrecarga::EscenaCarrera() {
    if (VariablesGlobales::modo_juego == ModoJuego::rally_cross) {
        return "CIRCUITO_RALLYCROSS_" +
               std::to_string(VariablesGlobales::indice_circuito_rally_cross_actual);
    }
    const int etapa = VariablesGlobales::GetIndiceCircuitoActualMundial();
    if (etapa < 0 || etapa >= VariablesGlobales::kNumeroEtapas) {
        return {};
    }
    return std::string(VariablesGlobales::array_nombres_escenas[static_cast<size_t>(etapa)]);
}

void EscenaPrecarga::BotonContinuar() {
    Herramientas::ActivarSonido(sonido_boton);
    // A race that is not in the game leaves the player here with continue still to press,
    // rather than on a loading note that never ends.
    const std::string escena = EscenaCarrera();
    if (!engine::Runtime::Current().GetLoader().Has(escena)) {
        engine::Log::Error("the race '" + escena +
                           "' is not in the game; staying on the preload screen");
        return;
    }
    Herramientas::Mostrar(boton_continuar, false);
    Herramientas::Mostrar(gui_cargando_circuito, true);
    // The loading calls take no scene name from here, so EscenaCarrera must name the same scene
    // they load for the check above to mean anything.
    if (VariablesGlobales::modo_juego == ModoJuego::rally_cross) {
        VariablesGlobales::CargarEscenaCircuitoRallyCross();
    } else {
        VariablesGlobales::GestionarCargaSiguienteCircuitoMundial();
    }
}

}  // namespace rally
