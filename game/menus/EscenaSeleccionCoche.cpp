/*
 * Lets the player browse cars, buy them, upgrade them and start a race with the one shown.
 * contador_coche is the shared state: the arrows move it, Refrescar redraws everything that
 * depends on it, and purchases and the race start act on that car. Purchases are decided by
 * VariablesGlobalesCoches and Coche; this code redraws the affected parts afterwards or warns that
 * credits are short. An upgrade takes two steps, with mejora_activa carrying the choice from
 * opening the panel to confirming.
 */
#include "game/menus/EscenaSeleccionCoche.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/AvisoSinCreditos.h"
#include "game/menus/FormatoDinero.h"
#include "game/menus/HUDDatosCoche.h"
#include "game/menus/HUDDineroBarraSuperior.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/texts/TextoEscenaSeleccionCoche.h"

namespace rally {
namespace {

void Escribir(engine::Text* texto, std::string valor) {
    if (texto != nullptr) {
        texto->SetText(std::move(valor));
    }
}

std::string Nivel(int nivel) {
    return std::to_string(nivel) + "/10";
}

}  // namespace

void EscenaSeleccionCoche::OnBegin() {
    sonido_boton = SonidosMenus::Buscar(GetScene(), nombres::kSonidoPulsacion);
    sonido_mejora = SonidosMenus::Buscar(GetScene(), nombres::kSonidoMejora);
    // Car 0 is unlocked on every visit, before Refrescar reads the lock states.
    VariablesGlobalesCoches::SetDesbloquearCoche(0);
    const int guardado = VariablesGlobales::GetCocheSeleccionadoGuardado();
    // A saved index that no longer fits the number of cars falls back to car 0, so CocheMostrado
    // never starts outside the catalogue.
    contador_coche = guardado >= 0 && guardado < NumeroModelos() ? guardado : 0;
    Refrescar();
}

int EscenaSeleccionCoche::NumeroModelos() const {
    // Only cars that are both in the catalogue and on the turntable can be shown.
    const int modelos = std::min(static_cast<int>(array_modelos_coches.size()),
                                 VariablesGlobalesCoches::kNumeroCoches);
    // With no models at all the catalogue size is used, which keeps the count above zero for the
    // remainders in the arrow buttons.
    return modelos > 0 ? modelos : VariablesGlobalesCoches::kNumeroCoches;
}

// Returns a reference into the shared catalogue, so an upgrade bought through it changes the car
// itself. contador_coche must be a valid catalogue index.
Coche& EscenaSeleccionCoche::CocheMostrado() const {
    return VariablesGlobalesCoches::array_coches[static_cast<size_t>(contador_coche)];
}

void EscenaSeleccionCoche::Refrescar() {
    if (script_hud_datos_coche != nullptr) {
        script_hud_datos_coche->SetIndiceCoche(contador_coche);
    }
    MostrarPrecio();
    MostrarEstadoDesbloqueo();
    MostrarModelo();
    MostrarTextosMejoras();
}

void EscenaSeleccionCoche::MostrarPrecio() {
    Escribir(
        texto_coste_creditos,
        FormatoDinero::Formatear(VariablesGlobalesCoches::GetCosteDesbloqueoCoche(contador_coche)));
}

void EscenaSeleccionCoche::MostrarEstadoDesbloqueo() {
    const bool desbloqueado = VariablesGlobalesCoches::GetCocheDesbloqueado(contador_coche);
    const Categoria seleccionada = VariablesGlobales::categoria_seleccionada;
    // A lower value is a higher category. With A3 (2) selected, an A2 car (1) is too high and can
    // be neither bought nor raced here; with A1 (0) selected, no car is.
    const bool demasiado_alta =
        static_cast<int>(CocheMostrado().GetCategoria()) < static_cast<int>(seleccionada);
    // Exactly one of the three conditions holds for any car, so the buy, play and category
    // displays exclude each other.
    Herramientas::Mostrar(HUD_comprar, !demasiado_alta && !desbloqueado);
    Herramientas::Mostrar(HUD_jugar, !demasiado_alta && desbloqueado);
    Herramientas::Mostrar(HUD_mensaje_categoria_superior, demasiado_alta);
    if (demasiado_alta && script_texto != nullptr) {
        script_texto->EstablecerMensajeCategoria(seleccionada);
    }
}

void EscenaSeleccionCoche::MostrarModelo() {
    // All models are hidden and set to the same height first, leaving only the current one visible
    // whatever the scene had switched on.
    for (engine::SceneObject* modelo : array_modelos_coches) {
        if (modelo != nullptr) {
            modelo->SetActive(false);
            engine::Vec3 sitio = modelo->LocalPosition();
            sitio.y = kAlturaModelos;
            modelo->SetLocalPosition(sitio);
        }
    }
    // The index can exceed the list when there are no models and the catalogue size is in use.
    if (contador_coche < static_cast<int>(array_modelos_coches.size())) {
        Herramientas::Mostrar(array_modelos_coches[static_cast<size_t>(contador_coche)], true);
    }
}

void EscenaSeleccionCoche::MostrarTextosMejoras() {
    for (int mejora = 0; mejora < Coche::kNumeroMejoras; ++mejora) {
        Escribir(array_textos_botones_mejoras[static_cast<size_t>(mejora)],
                 Nivel(CocheMostrado().GetNivelMejoraCoche(mejora)));
    }
}

void EscenaSeleccionCoche::CodigoBotonDerecha() {
    Herramientas::ActivarSonido(sonido_boton);
    contador_coche = (contador_coche + 1) % NumeroModelos();
    Refrescar();
}

void EscenaSeleccionCoche::CodigoBotonIzquierda() {
    Herramientas::ActivarSonido(sonido_boton);
    // Adding the count before subtracting keeps the remainder from going negative: from car 0 of
    // 5, (0 + 5 - 1) % 5 gives 4.
    contador_coche = (contador_coche + NumeroModelos() - 1) % NumeroModelos();
    Refrescar();
}

void EscenaSeleccionCoche::CodigoBotonComprarCoche() {
    // A refused purchase does not say why, so affordability is checked separately, before the
    // purchase can change the credits. The warning appears only when money was the reason.
    const bool alcanza = VariablesGlobales::GetCreditos() >=
                         VariablesGlobalesCoches::GetCosteDesbloqueoCoche(contador_coche);
    if (!VariablesGlobalesCoches::ComprarCoche(contador_coche)) {
        if (!alcanza) {
            AvisarSinCreditos();
        }
        return;
    }
    MostrarPrecio();
    MostrarEstadoDesbloqueo();
    if (script_dinero_barra_superior != nullptr) {
        script_dinero_barra_superior->ActualizarHUDCreditos();
    }
}

void EscenaSeleccionCoche::CodigoBotonAbrirPanelComprarMejora(int indice_mejora) {
    if (indice_mejora < 0 || indice_mejora >= Coche::kNumeroMejoras) {
        return;
    }
    const int nivel = CocheMostrado().GetNivelMejoraCoche(indice_mejora);
    // The level is written before the check below, so it is updated even for an upgrade at its
    // maximum, whose panel does not open.
    Escribir(texto_nivel_mejora_panel_compra, Nivel(nivel));
    if (nivel >= Coche::kNivelMaximoMejora) {
        return;
    }
    Herramientas::Mostrar(panel_comprar_mejora, true);
    Escribir(guitext_coste_mejora,
             FormatoDinero::Formatear(VariablesGlobalesCoches::GetCosteMejora(nivel)));
    if (icono_mejora_activa != nullptr &&
        array_iconos_mejoras[static_cast<size_t>(indice_mejora)]) {
        icono_mejora_activa->SetTexture(array_iconos_mejoras[static_cast<size_t>(indice_mejora)]);
    }
    // Remembered for CodigoBotonComprarMejora, which receives no index of its own.
    mejora_activa = indice_mejora;
    Herramientas::Mostrar(gui_escena, false);
}

void EscenaSeleccionCoche::CodigoBotonCerrarPanelComprarMejora() {
    CerrarPanelMejora();
}

void EscenaSeleccionCoche::CerrarPanelMejora() {
    Herramientas::Mostrar(panel_comprar_mejora, false);
    Herramientas::Mostrar(gui_escena, true);
}

void EscenaSeleccionCoche::CodigoBotonComprarMejora() {
    // A level at the top or too few credits buys nothing; the credits and the level are
    // saved together.
    const int nivel = CocheMostrado().GetNivelMejoraCoche(mejora_activa);
    // Worked out before buying, since a successful purchase changes both the credits and the level
    // that sets the price.
    const bool alcanza =
        VariablesGlobales::GetCreditos() >= VariablesGlobalesCoches::GetCosteMejora(nivel);
    if (CocheMostrado().ComprarMejora(mejora_activa)) {
        Herramientas::Mostrar(panel_comprar_mejora, false);
        if (script_dinero_barra_superior != nullptr) {
            script_dinero_barra_superior->ActualizarHUDCreditos();
        }
        Herramientas::ActivarSonido(sonido_mejora);
        if (script_hud_datos_coche != nullptr) {
            // The car's data are rewritten because the upgrade has just changed them, while the
            // index stays the same.
            script_hud_datos_coche->EstablecerDatosPantalla();
        }
        MostrarTextosMejoras();
    } else if (!alcanza) {
        AvisarSinCreditos();
    }
    // Reached whatever the outcome, so the main interface hidden on opening comes back after a
    // refusal too.
    CerrarPanelMejora();
}

void EscenaSeleccionCoche::AvisarSinCreditos() {
    if (script_aviso_sin_creditos != nullptr) {
        script_aviso_sin_creditos->Mostrar();
    }
}

void EscenaSeleccionCoche::CodigoBotonIniciarCarrera() {
    // The choice is kept twice: in the running game's state and as the saved value that OnBegin
    // reads on the next visit.
    VariablesGlobales::coche_seleccionado = contador_coche;
    VariablesGlobales::SetCocheSeleccionadoGuardado(contador_coche);
    Herramientas::ActivarSonido(sonido_boton);
    StartSequence(
        Herramientas::CargarEscena(nombres::kEscenaPrecarga, SonidosMenus::Duracion(sonido_boton)));
}

}  // namespace rally
