#include "game/menus/GestionCarrouselDesafios.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"

namespace rally {
namespace {

constexpr float kHolgura = 1.0f;

}  // namespace

float GestionCarrouselDesafios::Destino(int pagina, int mostrada,
                                        const std::array<float, kPaginas>& inicio, float ancho) {
    const int despues = pagina - mostrada;
    if (despues >= 0) {
        return inicio[static_cast<size_t>(despues)];
    }
    return inicio[0] + static_cast<float>(despues) * ancho;
}

void GestionCarrouselDesafios::OnBegin() {
    for (size_t i = 0; i < array_paneles.size() && i < kPaginas; ++i) {
        if (array_paneles[i] != nullptr) {
            coordenadas_inicio_x_panel[i] = array_paneles[i]->AnchoredPosition().x;
        }
    }
    contador = 0;
    ActualizarIndicadoresYBotones();
}

void GestionCarrouselDesafios::BotonDesplazamiento(int indice) {
    contador = std::clamp(indice == 1 ? contador + 1 : contador - 1, 0, kPaginas - 1);
    ActualizarIndicadoresYBotones();
}

void GestionCarrouselDesafios::ActualizarIndicadoresYBotones() {
    for (size_t i = 0; i < array_indicadores_carrousel.size(); ++i) {
        if (array_indicadores_carrousel[i] != nullptr) {
            array_indicadores_carrousel[i]->SetColor(
                static_cast<int>(i) == contador ? color_activado : color_desactivado);
        }
    }
    Herramientas::Mostrar(boton_izquierda, contador != 0);
    Herramientas::Mostrar(boton_derecha, contador != kPaginas - 1);
}

void GestionCarrouselDesafios::Tick() {
    const float t = std::clamp(smooth_desplazamiento_panales * Time().DeltaTime(), 0.0f, 1.0f);
    const float ancho = AnchoPagina();
    for (size_t i = 0; i < array_paneles.size() && i < kPaginas; ++i) {
        engine::UiRect* pagina = array_paneles[i];
        if (pagina == nullptr) {
            continue;
        }
        const engine::Vec2 actual = pagina->AnchoredPosition();
        const float destino =
            Destino(static_cast<int>(i), contador, coordenadas_inicio_x_panel, ancho);
        const float x = actual.x + (destino - actual.x) * t;
        pagina->SetAnchoredPosition({x, actual.y});
        // A page out of view at rest is hidden, so keys and gamepads cannot select its panels.
        // The easing only nears its target, so "out of view" allows for the last unit of the way.
        const bool a_la_vista = std::abs(x - coordenadas_inicio_x_panel[0]) < ancho - kHolgura;
        if (pagina->Object().ActiveSelf() != a_la_vista) {
            pagina->Object().SetActive(a_la_vista);
        }
    }
}

// A page leaves by the width of the box it slides in, in that box's own units, so the pages
// clear the screen whatever its size in pixels.
float GestionCarrouselDesafios::AnchoPagina() const {
    if (array_paneles.empty() || array_paneles[0] == nullptr) {
        return 0.0f;
    }
    const engine::SceneObject* padre = array_paneles[0]->Object().Parent();
    if (padre != nullptr) {
        if (const auto* rect = padre->GetComponent<engine::UiRect>()) {
            return rect->Width();
        }
    }
    const engine::Canvas* canvas = array_paneles[0]->GetCanvas();
    return canvas != nullptr ? canvas->Size().x : 0.0f;
}

}  // namespace rally
