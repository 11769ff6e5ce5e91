/*
 * Fills the rally-cross event panels once, at creation, and then waits for a press. Stars,
 * surfaces, backgrounds and numbers are written by separate passes, each over its own list, where
 * the position in the list is the circuit index. Stars and category are read from
 * VariablesGlobales and not watched afterwards. A press leaves the chosen circuit there too, then
 * starts the change to car selection.
 */
#include "game/menus/EscenaSeleccionPruebaRallyCross.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/PanelDesafio.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {
namespace {

using VG = VariablesGlobales;
using R = ResultadosComunes;

enum class Terreno { tierra, asfalto, montana };

// Indexed by circuit, counted from 0: entry 9 is montana and belongs to the panel numbered 10.
// Reordering entries changes the surface shown for a circuit.
constexpr std::array<Terreno, 18> kTerrenos = {
    Terreno::tierra,  Terreno::asfalto, Terreno::tierra, Terreno::tierra,  Terreno::asfalto,
    Terreno::asfalto, Terreno::asfalto, Terreno::tierra, Terreno::tierra,  Terreno::montana,
    Terreno::montana, Terreno::montana, Terreno::tierra, Terreno::asfalto, Terreno::montana,
    Terreno::montana, Terreno::tierra,  Terreno::montana};

}  // namespace

const std::string& EscenaSeleccionPruebaRallyCross::Superficie(int indice) {
    // Tested before the cast to size_t, which would turn -1 into a huge index. Anything outside 0
    // to 17 reads as tierra.
    const bool en_tabla = indice >= 0 && indice < static_cast<int>(kTerrenos.size());
    switch (en_tabla ? kTerrenos[static_cast<size_t>(indice)] : Terreno::tierra) {
        case Terreno::asfalto:
            return TextoJuego::asfalto;
        case Terreno::montana:
            return TextoJuego::montaña;
        case Terreno::tierra:
            break;
    }
    return TextoJuego::tierra;
}

void EscenaSeleccionPruebaRallyCross::OnCreate() {
    sonido_boton = SonidosMenus::Buscar(Object().GetScene(), nombres::kSonidoPulsacion);
    MostrarEstrellas();
    MostrarSuperficies();
    MostrarFondos();
    MostrarNumeros();
}

void EscenaSeleccionPruebaRallyCross::MostrarEstrellas() {
    for (size_t i = 0; i < array_scripts_paneles_desafios.size(); ++i) {
        PanelDesafio* panel = array_scripts_paneles_desafios[i];
        if (panel == nullptr) {
            continue;
        }
        int ganadas = VG::GetEstrellasConseguidasRallyCross(static_cast<int>(i));
        // A count outside 1 to 3 shows no stars at all: 4 becomes 0, not 3.
        if (ganadas < 1 || ganadas > 3) {
            ganadas = 0;
        }
        const auto& huecos = panel->GetEstrellasDesafio();
        for (int s = 0; s < static_cast<int>(huecos.size()); ++s) {
            if (huecos[s] != nullptr) {
                // With 2 stars won, slots 0 and 1 get the unlocked texture and slot 2 the empty
                // one.
                huecos[s]->SetTexture(s < ganadas ? textura_estrellas_desbloqueada
                                                  : textura_hueco_estrella);
            }
        }
    }
}

void EscenaSeleccionPruebaRallyCross::MostrarSuperficies() {
    for (size_t i = 0; i < array_textos_informacion_prueba_rally_cross.size(); ++i) {
        EscribirTexto(array_textos_informacion_prueba_rally_cross[i],
                      Superficie(static_cast<int>(i)));
    }
}

void EscenaSeleccionPruebaRallyCross::MostrarFondos() {
    // A3 is the fallback for every category other than A1 and A2.
    std::shared_ptr<const engine::Texture> fondo = categoriaA3;
    if (VG::categoria_seleccionada == Categoria::A1) {
        fondo = categoriaA1;
    } else if (VG::categoria_seleccionada == Categoria::A2) {
        fondo = categoriaA2;
    }
    for (PanelDesafio* panel : array_scripts_paneles_desafios) {
        if (panel != nullptr) {
            panel->SetFondo(fondo);
        }
    }
}

void EscenaSeleccionPruebaRallyCross::MostrarNumeros() {
    for (size_t i = 0; i < array_indices.size(); ++i) {
        // Numbers shown start at 1, while BotonCircuito takes indices from 0.
        EscribirTexto(array_indices[i], std::to_string(i + 1));
    }
}

void EscenaSeleccionPruebaRallyCross::BotonCircuito(int indice_circuito) {
    // Refused before anything is stored, so the earlier choice stays and neither click nor scene
    // change follows.
    if (indice_circuito < 0 || indice_circuito >= VG::kNumeroCircuitosRallyCross) {
        engine::Log::Warning("rally-cross selection: there is no circuit " +
                             std::to_string(indice_circuito) + "; the choice is ignored");
        return;
    }
    // Stored before the load is started, so the choice is in place when the next scene opens.
    VG::indice_circuito_rally_cross_actual = indice_circuito;
    Herramientas::ActivarSonido(sonido_boton);
    StartSequence(Herramientas::CargarEscena(nombres::kEscenaSeleccionCoche,
                                             SonidosMenus::Duracion(sonido_boton)));
}

}  // namespace rally
