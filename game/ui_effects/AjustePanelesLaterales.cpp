/*
 * Works out a shift from the screen's shape and a reference panel, then moves each listed panel
 * away from zero by it. OnCreate must run first, because OnBegin uses its ratio and factor.
 */
#include "game/ui_effects/AjustePanelesLaterales.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace rally {

void AjustePanelesLaterales::OnCreate() {
    const int alto = engine::Screen::Height();
    // The division happens in integers before the cast, so 2400 by 1080 gives 2, not 2.22.
    aspect_ratio_pantalla = alto > 0 ? static_cast<float>(engine::Screen::Width() / alto) : 1.0f;
    factor_desplazamiento_hacia_centro = aspect_ratio_pantalla * 0.2f + 1.0f;
}

void AjustePanelesLaterales::OnBegin() {
    const engine::UiRect* referencia =
        panel_referencia != nullptr ? panel_referencia->GetComponent<engine::UiRect>() : nullptr;
    if (referencia == nullptr) {
        return;
    }
    const float x = referencia->AnchoredPosition().x;
    // This equals a fifth of the ratio times the distance: x of -300 at ratio 2 has factor 1.4 and
    // shifts by 120.
    desplazamiento_hacia_centro_pixeles = std::abs(x - x * factor_desplazamiento_hacia_centro);
    if (aspect_ratio_pantalla < 2.0f) {
        return;
    }
    for (engine::Image* panel : array_paneles_ajuste) {
        engine::UiRect* rect = panel != nullptr ? panel->GetComponent<engine::UiRect>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        engine::Vec2 sitio = rect->AnchoredPosition();
        // The sign picks the direction; a panel at exactly zero moves right.
        sitio.x += sitio.x < 0.0f ? -desplazamiento_hacia_centro_pixeles
                                  : desplazamiento_hacia_centro_pixeles;
        rect->SetAnchoredPosition(sitio);
    }
}

}  // namespace rally
