#pragma once

#include "content/ui/MenuKit.h"

namespace content {

// The button that withdraws the privacy consent, for the language screen: one call places it
// with the screen's kit.
MenuButton AnadirBotonRetirarConsentimiento(MenuKit& kit, engine::SceneObject& parent,
                                            const Box& box);

}  // namespace content
