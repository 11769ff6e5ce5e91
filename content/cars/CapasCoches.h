#pragma once

namespace engine {
class SceneObject;
}

namespace content {

// Layers of the cars' parts: the computer drivers' forward rays see only these two.
inline constexpr int kLayerCarroceriaCoches = 8;
inline constexpr int kLayerRuedasCoches = 9;

// Puts a car built under `coche` on those layers: the body and its parts on the first, the
// wheel colliders ("WheelColliders") and wheel models ("Ruedas") on the second.
void PonerCocheEnCapas(engine::SceneObject& coche);

}  // namespace content
