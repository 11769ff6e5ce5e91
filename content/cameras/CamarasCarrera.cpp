/*
 * Builds the race's two views as separate object trees. The chase view spreads follow, roll and
 * lens over three nested objects, so their movements add up through the parents instead of
 * competing for one transform; the cockpit view is a single root object with its own lens. The
 * caller gets plain pointers to objects created in the scene.
 */
#include "content/cameras/CamarasCarrera.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/cameras/CamaraCabina.h"
#include "game/cameras/CambioCamara.h"
#include "game/cameras/CarSmoothFollow.h"
#include "game/cameras/ControlCamaraAcelerometro.h"
#include "game/names/Nombres.h"

namespace content {

CamarasCarrera ConstruirCamarasCarrera(engine::Scene& scene) {
    CamarasCarrera out;
    engine::SceneObject& exterior = scene.CreateObject(rally::nombres::kCamaraExterior);
    auto& follow = exterior.AddScript<rally::CarSmoothFollow>();
    follow.smooth_altura = 4.0f;
    follow.smooth_rotacion = 0.25f;
    follow.smooth_distancia = 0.6f;
    follow.multiplicador_distancia = 0.03f;
    engine::SceneObject& rig = scene.CreateObject(rally::nombres::kObjetoCamaraExterior, &exterior);
    auto& roll = rig.AddScript<rally::ControlCamaraAcelerometro>();
    roll.maxima_inclinacion_acelerometro = 10.0f;
    roll.maxima_inclinacion_botones = 6.0f;
    roll.smooth = 4.0f;
    rig.AddScript<rally::CambioCamara>();
    // The name comes from the view-switching script's own constant, so script and hierarchy share
    // one spelling.
    out.camara = &scene.CreateObject(rally::CambioCamara::kNombreImagenExterior, &rig);
    auto& camara = out.camara->AddComponent<engine::Camera>();
    camara.SetFieldOfView(60.0f);
    camara.SetClipPlanes(0.3f, 1500.0f);
    out.camara_exterior = &exterior;
    out.objeto_camara_exterior = &rig;
    // Created without a parent, so the chase rig's motion and roll don't carry over to it.
    engine::SceneObject& cabina = scene.CreateObject(rally::nombres::kCamaraCabina);
    cabina.AddScript<rally::CamaraCabina>();
    auto& vista_cabina = cabina.AddComponent<engine::Camera>();
    vista_cabina.SetFieldOfView(70.0f);
    // The driver's eyes sit a hand's width from the windscreen.
    vista_cabina.SetClipPlanes(0.05f, 1500.0f);
    out.camara_cabina = &cabina;
    return out;
}

}  // namespace content
