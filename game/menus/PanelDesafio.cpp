/*
 * Replaces the picture of the panel's own image component, and does nothing when the panel has
 * none.
 */
#include "game/menus/PanelDesafio.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace rally {

void PanelDesafio::SetFondo(std::shared_ptr<const engine::Texture> fondo) {
    if (auto* imagen = GetComponent<engine::Image>()) {
        imagen->SetTexture(std::move(fondo));
    }
}

}  // namespace rally
