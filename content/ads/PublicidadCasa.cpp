/*
 * Supplies the start-up scene with its advert and consent objects, and the process with the
 * services behind them. The two templates are registered under names first; adding the start-up
 * objects then loads them by those names, so registration must have happened on the current
 * runtime.
 */
#include "content/ads/PublicidadCasa.h"

#include <memory>

#include "content/ads/AnunciosCasa.h"
#include "content/ads/FormularioConsentimiento.h"
#include "engine/ads/HouseInterstitialService.h"
#include "engine/assets/AssetLoader.h"
#include "engine/consent/HouseConsentService.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/ads/AdManager.h"
#include "game/ads/GestionGDPR.h"
#include "game/ads/GestionadorPublicidadInicio.h"

namespace content {
namespace {

engine::SceneObject& ConstruirAdVideo(engine::Scene& scene) {
    return scene.CreateObject(rally::GestionadorPublicidadInicio::kNombreAdVideo);
}

engine::SceneObject& ConstruirAdManager(engine::Scene& scene) {
    engine::SceneObject& object =
        scene.CreateObject(rally::GestionadorPublicidadInicio::kNombreAdManager);
    engine::SceneObject& estado = scene.CreateObject("AdLoadedStatus", &object);
    // Starts inactive; the manager receives a pointer to it and can reach it in that state.
    estado.SetActive(false);
    object.AddScript<rally::AdManager>().AdLoadedStatus = &estado;
    return object;
}

}  // namespace

void RegistrarPlantillasPublicidad(engine::AssetLoader& assets) {
    // Registers a factory, so the template is made by the loader and its object only when the
    // template is used.
    assets.Register<engine::ObjectTemplate>(kPlantillaAdVideo, [] {
        return std::make_shared<engine::ObjectTemplate>(kPlantillaAdVideo, ConstruirAdVideo);
    });
    assets.Register<engine::ObjectTemplate>(kPlantillaAdManager, [] {
        return std::make_shared<engine::ObjectTemplate>(kPlantillaAdManager, ConstruirAdManager);
    });
}

void AnadirPublicidadInicio(engine::Scene& scene) {
    // Uses the current runtime, so one must exist when this is called.
    engine::AssetLoader& assets = engine::Runtime::Current().GetAssets();
    auto& gestionador = scene.CreateObject("GestionadorPublicidadInicio")
                            .AddScript<rally::GestionadorPublicidadInicio>();
    gestionador.ad_video = assets.Load<engine::ObjectTemplate>(kPlantillaAdVideo);
    gestionador.ad_manager = assets.Load<engine::ObjectTemplate>(kPlantillaAdManager);
    scene.CreateObject("GestionGDPR").AddScript<rally::GestionGDPR>();
}

void InstalarServiciosCasa() {
    // Static because the active service is held by pointer and must outlive this call. The lambda
    // runs once, so calling the function again adds no duplicate adverts and only sets the same
    // services active.
    static engine::HouseInterstitialService anuncios = [] {
        engine::HouseInterstitialService service;
        for (engine::HouseCreative& creative : AnunciosCasa()) {
            service.AddCreative(std::move(creative));
        }
        return service;
    }();
    // Keeps the page builder, which needs the form it will answer.
    static engine::HouseConsentService consentimiento(ConstruirFormularioConsentimiento);
    engine::InterstitialService::SetActive(&anuncios);
    engine::ConsentService::SetActive(&consentimiento);
}

}  // namespace content
