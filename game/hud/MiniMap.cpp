/*
 * Works out a square viewport once, from the screen size and the measured height of the top bar,
 * and gives it to an orthographic camera whose view size depends on the game mode.
 */
#include "game/hud/MiniMap.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

engine::ViewportRect MiniMap::Rectangulo(int ancho, int alto, float barra) {
    const float w = static_cast<float>(ancho) * kFraccionAncho;
    engine::ViewportRect rect;
    rect.x = static_cast<float>(ancho / 2) - w * 0.5f;
    // On a 1000 by 600 screen with a 50 pixel bar, w is 150, x is 425 and y is 600 - 165 - 50 =
    // 385, so the square's top is at 535, 15 below the bar.
    rect.y = static_cast<float>(alto) - (1.0f + kSeparacion) * w - barra;
    rect.width = w;
    rect.height = w;
    return rect;
}

float MiniMap::AlturaBarraSuperior() const {
    if (fondo_hud_superior == nullptr) {
        return 0.0f;
    }
    const auto* rect = fondo_hud_superior->Object().GetComponent<engine::UiRect>();
    if (rect == nullptr) {
        return 0.0f;
    }
    const auto esquinas = rect->ScreenCorners();
    // The absolute value makes the order of the two corners irrelevant.
    return std::abs(esquinas[0].y - esquinas[3].y);
}

void MiniMap::OnBegin() {
    rect_camera =
        Rectangulo(engine::Screen::Width(), engine::Screen::Height(), AlturaBarraSuperior());
    if (camara == nullptr) {
        return;
    }
    camara->SetPixelRect(rect_camera);
    camara->SetOrthographic(true);
    camara->SetOrthographicSize(VariablesGlobales::modo_juego == ModoJuego::rally_cross
                                    ? kTamanoRallyCross
                                    : kTamanoCampeonato);
    camara->SetClipPlanes(kPlanoCercano, kPlanoLejano);
}

}  // namespace rally
