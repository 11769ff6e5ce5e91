/*
 * Runs the menu from state held in VariablesGlobales: OnCreate settles the season, fills the texts
 * and button pictures, locks categories and picks the panel to open on. A category choice writes
 * the selection back and redraws what depends on it. The other buttons set the game mode where the
 * next screen needs one, then leave through Cargar.
 */
#include "game/menus/EscenaMenuInicio.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "game/texts/TextoEscenaMenuPrincipal.h"

namespace rally {
namespace {

// Leaves the picture as it is when the image or the category's texture is missing, or when the
// category's value lies outside the three entries.
void PonerTextura(engine::Image* fondo,
                  const std::array<std::shared_ptr<const engine::Texture>, 3>& texturas,
                  Categoria categoria) {
    const auto indice = static_cast<size_t>(categoria);
    if (fondo != nullptr && indice < texturas.size() && texturas[indice]) {
        fondo->SetTexture(texturas[indice]);
    }
}

}  // namespace

void EscenaMenuInicio::OnCreate() {
    // This has to come before the texts are filled, because the next stage shown is read from the
    // season's current index.
    if (VariablesGlobales::GetEstadoCampeonato() == VariablesGlobales::kCampeonatoCompletado) {
        VariablesGlobales::ReiniciarCampeonato();
    }
    MostrarTextosCategoria();
    MostrarFondosBotones();
    BloquearCategorias();
    // The flag is read before it is raised, so the category panel opens by itself only until the
    // menu has been created once; later visits start on the main panel.
    const bool primera_vez = !VariablesGlobales::categorias_mostradas_inicio;
    VariablesGlobales::categorias_mostradas_inicio = true;
    MostrarPanelCategorias(primera_vez);
    sonido_boton = SonidosMenus::Buscar(GetScene(), nombres::kSonidoPulsacion);
    VariablesGlobales::reproducir_musica_menus = true;
    // Time scale and volume are global to the game, so values left by an earlier scene would
    // otherwise carry over into the menu.
    engine::Runtime::Current().GetClock().SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
}

void EscenaMenuInicio::MostrarTextosCategoria() {
    const Categoria categoria = VariablesGlobales::categoria_seleccionada;
    for (engine::Text* texto : guitext_categoria) {
        if (texto != nullptr) {
            texto->SetText(TextoCategoria(categoria));
        }
    }
    // An index outside the calendar leaves the stage text untouched instead of reading beyond the
    // name array.
    const int etapa = VariablesGlobales::GetIndiceCircuitoActualMundial();
    if (guitext_proxima_etapa != nullptr && etapa >= 0 &&
        etapa < VariablesGlobales::kNumeroEtapas) {
        guitext_proxima_etapa->SetText(std::string(
            VariablesGlobales::array_nombres_largos_etapas[static_cast<size_t>(etapa)]));
    }
    if (script_texto_escena != nullptr) {
        script_texto_escena->EstablecerTexto();
    }
}

void EscenaMenuInicio::MostrarFondosBotones() {
    PonerTextura(fondo_boton_campeonato, texturas_boton_campeonato,
                 VariablesGlobales::categoria_seleccionada);
    PonerTextura(fondo_boton_rally_cross, texturas_boton_rally_cross,
                 VariablesGlobales::categoria_seleccionada);
}

void EscenaMenuInicio::BloquearCategorias() {
    // Entry i is the category to win before button i opens: A3 for element 0 (A2), A2 for element
    // 1 (A1). One championship won is enough, and the unlock note shows exactly when the button is
    // locked.
    const std::array<Categoria, 2> categoria_previa = {Categoria::A3, Categoria::A2};
    for (size_t i = 0; i < categoria_previa.size(); ++i) {
        const bool abierta =
            desbloquear_todo ||
            VariablesGlobalesEstadisticas::GetCampeonatosGanados(categoria_previa[i]) > 0;
        if (array_botones_categorias[i] != nullptr) {
            array_botones_categorias[i]->SetInteractable(abierta);
        }
        Herramientas::Mostrar(array_informacion_desbloqueo_categoria[i], !abierta);
    }
}

// The category panel and the main menu's parts are opposites; switching them together keeps them
// from overlapping.
void EscenaMenuInicio::MostrarPanelCategorias(bool mostrar) {
    Herramientas::Mostrar(panel_categorias, mostrar);
    Herramientas::Mostrar(boton_abrir_panel_categorias, !mostrar);
    Herramientas::Mostrar(panel_menu_principal, !mostrar);
    Herramientas::Mostrar(panel_inferior, !mostrar);
}

void EscenaMenuInicio::BotonCategoria(int categoria) {
    if (categoria >= static_cast<int>(Categoria::A1) &&
        categoria <= static_cast<int>(Categoria::A3)) {
        VariablesGlobales::categoria_seleccionada = static_cast<Categoria>(categoria);
    }
    // This part also runs for a value out of range, so the player still returns to the main panel.
    Herramientas::ActivarSonido(sonido_boton);
    MostrarPanelCategorias(false);
    MostrarTextosCategoria();
    MostrarFondosBotones();
}

void EscenaMenuInicio::BotonAbrirPanelCategorias() {
    Herramientas::ActivarSonido(sonido_boton);
    MostrarPanelCategorias(true);
}

// Hands the click's duration to CargarEscena as the delay, so the sound can finish before its
// scene goes.
void EscenaMenuInicio::Cargar(const char* escena) {
    Herramientas::ActivarSonido(sonido_boton);
    StartSequence(Herramientas::CargarEscena(escena, SonidosMenus::Duracion(sonido_boton)));
}

void EscenaMenuInicio::CodigoBotonContinuarMundial() {
    VariablesGlobales::modo_juego = ModoJuego::campeonato;
    Cargar(nombres::kEscenaSeleccionCoche);
}

void EscenaMenuInicio::CodigoBotonClasificacionMundial() {
    Cargar(nombres::kEscenaClasificacion);
}

void EscenaMenuInicio::CodigoBotonRallyCross() {
    VariablesGlobales::modo_juego = ModoJuego::rally_cross;
    Cargar(nombres::kEscenaSeleccionRallyCross);
}

void EscenaMenuInicio::CodigoBotonSeleccionIdioma() {
    Cargar(nombres::kEscenaIdioma);
}

void EscenaMenuInicio::CodigoBotonNombre() {
    Cargar(nombres::kEscenaNombre);
}

void EscenaMenuInicio::CodigoBotonLogros() {
    Cargar(nombres::kEscenaLogros);
}

void EscenaMenuInicio::CodigoBotonSalir() {
    engine::Runtime::Current().RequestQuit();
}

}  // namespace rally
