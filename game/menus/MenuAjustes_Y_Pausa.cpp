/*
 * Opens and closes the pause menu and applies its driving settings. Opening stops game time, mutes
 * the sound, sets the check marks from the current settings and swaps the HUD for the panel. Both
 * ways out share one undo step and differ in the minimaps, the start lights and the flag that
 * retires the player. A settings button passes its value to the car or controls script and then
 * moves the mark. The scripts looked up at the start may be null, so each use checks first.
 */
#include "game/menus/MenuAjustes_Y_Pausa.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/Controles.h"
#include "game/vehicle/ParametrosCoche.h"

namespace rally {
namespace {
// Guards the indexing of the three-entry tables: 0, 1 and 2 pass, -1 and 3 do not.
bool IndiceValido(int indice) {
    return indice >= 0 && indice < MenuAjustes_Y_Pausa::kOpciones;
}
}  // namespace

void MenuAjustes_Y_Pausa::OnBegin() {
    player = GetScene().FindWithTag(nombres::kTagPlayer);
    script_parametros_coche = player != nullptr ? player->GetComponent<ParametrosCoche>() : nullptr;
    script_controles = GetScript<Controles>();
    script_gamelogic = GetScript<GameLogic>();
}

void MenuAjustes_Y_Pausa::BotonMenuPausa() {
    // The flag stays set until GameLogic::OnCreate clears it, so the menu remains shut for the
    // rest of a retired race.
    if (VariablesGlobales::abandonar_carrera) {
        return;
    }
    Time().SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
    MarcarSolo(array_marcas_seleccion_controles,
               static_cast<int>(VariablesGlobales::GetControlSeleccionadoGuardado()));
    // Through an absent car the settings read as 0, which is no level: no mark.
    const float frenos =
        script_parametros_coche != nullptr ? script_parametros_coche->input_frenos : 0.0f;
    const float sensibilidad =
        script_parametros_coche != nullptr ? script_parametros_coche->sensibilidad_controles : 0.0f;
    // With the brakes at 2.5 IndiceNivel returns 1, so the middle mark is shown and the other two
    // are hidden.
    MarcarSolo(array_marcas_sensibilidad_frenos, IndiceNivel(kFrenos, frenos));
    MarcarSolo(array_marcas_sensibilidad_control, IndiceNivel(kSensibilidades, sensibilidad));
    Herramientas::Mostrar(menu_pausa, true);
    ActivarControles(false);
    Herramientas::Mostrar(grupo_hud, false);
    Herramientas::Mostrar(minimaps, false);
}

void MenuAjustes_Y_Pausa::BotonContinuar() {
    // Reanudar leaves the minimaps alone because abandoning must keep them hidden; only continuing
    // brings them back.
    Reanudar();
    Herramientas::Mostrar(minimaps, true);
}

void MenuAjustes_Y_Pausa::BotonAbandonar() {
    // Retiring after the finish would turn a finished race into a retired one on the result
    // screens.
    if (script_gamelogic != nullptr && script_gamelogic->GetFinalCarrera()) {
        BotonContinuar();
        return;
    }
    // Nothing here ends the race directly: GameLogic::Tick reads this flag and starts the closing
    // sequence.
    VariablesGlobales::abandonar_carrera = true;
    Reanudar();
    Herramientas::Mostrar(minimaps, false);
    Herramientas::Mostrar(semaforo, false);
}

// Reverses BotonMenuPausa except for the minimaps. Time scale and volume go to a fixed 1, not to
// whatever they were before the pause.
void MenuAjustes_Y_Pausa::Reanudar() {
    Time().SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    Herramientas::Mostrar(menu_pausa, false);
    ActivarControles(true);
    Herramientas::Mostrar(grupo_hud, true);
}

void MenuAjustes_Y_Pausa::BotonSeleccionControl(int indice_control) {
    if (!IndiceValido(indice_control)) {
        return;
    }
    if (script_controles != nullptr) {
        // The range check above ensures the cast lands on one of the three schemes, 0 to 2.
        script_controles->ActualizarControles(static_cast<EsquemaControl>(indice_control));
    }
    MarcarSolo(array_marcas_seleccion_controles, indice_control);
}

void MenuAjustes_Y_Pausa::BotonAjusteControl(int indice_boton) {
    if (!IndiceValido(indice_boton)) {
        return;
    }
    if (script_parametros_coche != nullptr) {
        // The button's position picks the level: index 1 sets a sensitivity of 1.5.
        script_parametros_coche->SetSensibilidadControles(kSensibilidades[indice_boton]);
    }
    MarcarSolo(array_marcas_sensibilidad_control, indice_boton);
}

void MenuAjustes_Y_Pausa::BotonAjusteFreno(int indice_boton) {
    if (!IndiceValido(indice_boton)) {
        return;
    }
    if (script_parametros_coche != nullptr) {
        script_parametros_coche->SetInputFrenos(kFrenos[indice_boton]);
    }
    MarcarSolo(array_marcas_sensibilidad_frenos, indice_boton);
}

void MenuAjustes_Y_Pausa::MarcarSolo(const std::array<engine::Image*, kOpciones>& marcas,
                                     int indice) {
    // Every filled slot is written, so the old mark goes off in the same pass that shows the new
    // one. Empty slots are skipped.
    for (int n = 0; n < kOpciones; ++n) {
        if (marcas[n] != nullptr) {
            marcas[n]->Object().SetActive(n == indice);
        }
    }
}

// The levels are compared exactly: a stored value that is none of them marks nothing.
int MenuAjustes_Y_Pausa::IndiceNivel(const std::array<float, kOpciones>& niveles, float valor) {
    for (int n = 0; n < kOpciones; ++n) {
        // Exact comparison works because all the levels, such as 1.5 and 2.5, have exact float
        // representations. Among the brake levels 3.0 gives 2, while 2.4 gives -1.
        if (niveles[n] == valor) {
            return n;
        }
    }
    return -1;
}

void MenuAjustes_Y_Pausa::ActivarControles(bool activos) {
    if (script_controles != nullptr) {
        script_controles->SetEnabled(activos);
    }
}

}  // namespace rally
