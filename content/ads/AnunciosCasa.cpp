#include "content/ads/AnunciosCasa.h"

#include <array>
#include <string>

#include "content/ads/ImagenesPublicidad.h"
#include "content/ads/PaginaPublicidad.h"
#include "engine/core/SceneObject.h"
#include "game/menus/FormatoDinero.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Color;

// One body colour per car, cycling: what the advert paints the car in.
constexpr std::array<Color, 6> kColores = {
    Color{0.85f, 0.12f, 0.1f, 1.0f}, Color{0.1f, 0.35f, 0.85f, 1.0f},
    Color{0.95f, 0.8f, 0.1f, 1.0f},  Color{0.1f, 0.6f, 0.3f, 1.0f},
    Color{0.95f, 0.5f, 0.1f, 1.0f},  Color{0.6f, 0.2f, 0.7f, 1.0f}};

// The locked car with the lowest price, or -1 when every car is unlocked. A car that costs
// nothing (the first one) is the player's from the start, whatever the save says.
int CocheBloqueadoMasBarato() {
    int elegido = -1;
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        if (rally::VariablesGlobalesCoches::GetCocheDesbloqueado(i) ||
            rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(i) == 0) {
            continue;
        }
        if (elegido < 0 || rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(i) <
                               rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(elegido)) {
            elegido = i;
        }
    }
    return elegido;
}

void PaginaCocheBloqueado(engine::SceneObject& page) {
    const int bloqueado = CocheBloqueadoMasBarato();
    // With every car unlocked the advert shows the most powerful one, free of its padlock.
    const int indice =
        bloqueado >= 0 ? bloqueado : rally::VariablesGlobalesCoches::kNumeroCoches - 1;
    const rally::Coche& coche = rally::VariablesGlobalesCoches::array_coches[indice];
    PaginaPublicidad pagina;
    pagina.imagen = PintarCocheBloqueado(kColores[indice % kColores.size()], bloqueado >= 0);
    pagina.bloqueado = bloqueado >= 0;
    pagina.titulo =
        rally::TextoJuego::categoria + " " + rally::TextoCategoria(coche.GetCategoria());
    pagina.lineas = {rally::TextoJuego::potencia + " " + std::to_string(coche.GetPotencia()) +
                     " CV"};
    if (bloqueado >= 0) {
        pagina.lineas.push_back(
            rally::TextoJuego::comprar + " " +
            rally::FormatoDinero::Formatear(
                rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(indice)));
    }
    ConstruirPaginaPublicidad(page, pagina);
}

void PaginaRallyCross(engine::SceneObject& page) {
    PaginaPublicidad pagina;
    pagina.imagen = PintarCircuitoRallyCross();
    pagina.titulo = "RALLY CROSS";
    pagina.lineas = {rally::TextoJuego::asfalto + "  ·  " + rally::TextoJuego::tierra + "  ·  " +
                     rally::TextoJuego::montaña};
    ConstruirPaginaPublicidad(page, pagina);
}

}  // namespace

std::vector<engine::HouseCreative> AnunciosCasa() {
    return {{"coche bloqueado", PaginaCocheBloqueado}, {"rally cross", PaginaRallyCross}};
}

}  // namespace content
