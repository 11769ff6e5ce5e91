#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct CamarasCarrera {
    // "CamaraExterior": the chase camera (CarSmoothFollow).
    engine::SceneObject* camara_exterior = nullptr;
    // "ObjetoCamaraExterior": the rig below it that rolls with the steering
    // (ControlCamaraAcelerometro) and switches the views (CambioCamara); the picture is taken
    // from its child "Camara".
    engine::SceneObject* objeto_camara_exterior = nullptr;
    engine::SceneObject* camara = nullptr;
    // "CamaraCabina": the cockpit camera, which switches itself off as the race starts.
    engine::SceneObject* camara_cabina = nullptr;
};

// The race scene's cameras. Build them before the on-screen controls.
CamarasCarrera ConstruirCamarasCarrera(engine::Scene& scene);

}  // namespace content
