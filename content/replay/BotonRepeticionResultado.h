#pragma once

#include "content/ui/MenuKit.h"

namespace content {

// The result screens' "Repetición" / "Replay" button, in `box` of `parent`.
void AnadirBotonRepeticion(MenuKit& kit, engine::SceneObject& parent, const Box& box);

}  // namespace content
