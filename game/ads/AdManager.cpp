/*
 * Loads an interstitial advert ahead of time and shows it at a scene change, driven by
 * scene-loaded notices and by the advert's own events. OnCreate decides which manager survives,
 * OnActivate subscribes the survivor, and OnLevelFinishedLoading then loads or shows according to
 * the scene's name. An advert that closes or fails to show leads back to LoadAd, which requests
 * the next one. The static flag anuncio_en_pantalla_ lets other scripts see whether an advert
 * covers the game.
 */
#include "game/ads/AdManager.h"

#include <utility>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/InterstitialService.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/names/Nombres.h"

namespace rally {
namespace {

std::string& IdentificadorConfigurado() {
    static std::string identificador = AdManager::kIdentificadorUnidadPorDefecto;
    return identificador;
}

// Runs `accion` on the manager if it still exists when a completion or an event arrives.
template <class Accion>
auto SiVive(const std::shared_ptr<AdManager*>& testigo, Accion accion) {
    // The callback holds only a weak pointer, so it does not keep the manager's token alive; once
    // the manager is destroyed, lock() gives null and the call does nothing. The generic
    // parameters let one wrapper serve callbacks with different arguments.
    return [vivo = std::weak_ptr<AdManager*>(testigo), accion](const auto&... argumentos) {
        if (auto manager = vivo.lock()) {
            accion(**manager, argumentos...);
        }
    };
}

}  // namespace

void AdManager::EstablecerIdentificadorUnidad(std::string identificador) {
    IdentificadorConfigurado() = std::move(identificador);
}

const std::string& AdManager::IdentificadorUnidad() {
    return IdentificadorConfigurado();
}

AdManager::AdManager()
    : _adUnitId(IdentificadorConfigurado()), testigo_(std::make_shared<AdManager*>(this)) {}

AdManager::~AdManager() {
    // The run's manager takes its advert with it; a discarded copy never held one.
    if (!descartado_) {
        anuncio_en_pantalla_ = false;
    }
}

void AdManager::OnCreate() {
    engine::Scene& scene = GetScene();
    scene.KeepAcrossLoads(Object());
    for (AdManager* otro : scene.FindAllScripts<AdManager>(true)) {
        // Managers already discarded are skipped, so two of them cannot both give way: with A kept
        // and B arriving, B finds A and marks itself, and A stays.
        if (otro != this && !otro->descartado_) {
            // A manager that comes with a re-entered scene gives way to the one of the run.
            descartado_ = true;
            scene.Destroy(Object());
            return;
        }
    }
}

// Relies on OnCreate having set descartado_ first; a discarded manager that subscribed would react
// to scene loads beside the real one until it was destroyed.
void AdManager::OnActivate() {
    if (descartado_) {
        return;
    }
    suscripcion_escenas_ = engine::Runtime::Current().GetLoader().OnSceneLoaded(
        [this](const std::string& escena) { OnLevelFinishedLoading(escena); });
}

void AdManager::OnLevelFinishedLoading(const std::string& escena) {
    if (escena == nombres::kEscenaMenuPrincipal) {
        if (_interstitialAd != nullptr) {
            return;
        }
        engine::Log::Info("CARGAR NUEVO ANUNCIO");
        LoadAd();
    } else if (escena == nombres::kEscenaIntersticial) {
        ShowAd();
    }
}

// Destroys the held advert before asking for the next, rather than just overwriting it; the
// outcome arrives in AnuncioCargado.
void AdManager::LoadAd() {
    DestroyAd();
    engine::InterstitialService& servicio = engine::InterstitialService::Active();
    const engine::AdRequest peticion = servicio.CreateRequest();
    servicio.Load(
        _adUnitId, peticion,
        SiVive(testigo_, [](AdManager& manager, const std::shared_ptr<engine::InterstitialAd>& ad,
                            const std::optional<engine::AdError>& error) {
            manager.AnuncioCargado(ad, error);
        }));
}

// An error counts before the advert itself. Either failure leaves _interstitialAd untouched and
// does not retry here; while it is empty, the next load of the main menu asks again.
void AdManager::AnuncioCargado(std::shared_ptr<engine::InterstitialAd> ad,
                               const std::optional<engine::AdError>& error) {
    if (error) {
        engine::Log::Error("Interstitial ad failed to load an ad with error : " +
                           error->ToString());
        return;
    }
    if (ad == nullptr) {
        engine::Log::Error(
            "Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    // Read before the move below, which leaves ad empty.
    const auto respuesta = ad->GetResponseInfo();
    engine::Log::Info("Interstitial ad loaded with response : " +
                      (respuesta ? respuesta->ToString() : std::string()));
    _interstitialAd = std::move(ad);
    RegisterEventHandlers(*_interstitialAd);
}

void AdManager::ShowAd() {
    if (_interstitialAd != nullptr && _interstitialAd->CanShowAd()) {
        engine::Log::Info("Showing interstitial ad.");
        // Before the call: an advert that fails to show says so from inside it.
        anuncio_en_pantalla_ = true;
        _interstitialAd->Show();
        return;
    }
    engine::Log::Info(
        "El anuncio no se muestra en el Editor, pero si lo hace en el telefono\n ya que será "
        "cargado al cerrarlo o fallar al mostrarse (ver eventos)");
}

void AdManager::DestroyAd() {
    if (_interstitialAd == nullptr) {
        return;
    }
    engine::Log::Info("Destroying interstitial ad.");
    // The advert goes out of the held place before it is destroyed, as its own handlers may
    // be running this.
    const std::shared_ptr<engine::InterstitialAd> anuncio = std::move(_interstitialAd);
    _interstitialAd = nullptr;
    // Cleared here as well as in the event handlers, so a result screen waiting in
    // EsperaCierreAnuncio is released even if no closing event comes.
    anuncio_en_pantalla_ = false;
    anuncio->Destroy();
}

void AdManager::RegisterEventHandlers(engine::InterstitialAd& ad) {
    engine::InterstitialAd::Events& eventos = ad.GetEvents();
    eventos.paid = [](const engine::AdValue& valor) {
        engine::Log::Info("Interstitial ad paid " + std::to_string(valor.value_micros) + " " +
                          valor.currency_code + ".");
    };
    eventos.impression_recorded = [] {
        engine::Log::Info("Interstitial ad recorded an impression.");
    };
    eventos.clicked = [] { engine::Log::Info("Interstitial ad was clicked."); };
    eventos.full_screen_content_opened = [] {
        engine::Log::Info("Interstitial ad full screen content opened.");
    };
    // The handlers above only log; this one and the next use the manager, so they go through
    // SiVive.
    eventos.full_screen_content_closed = SiVive(testigo_, [](AdManager& manager) {
        engine::Log::Info("Interstitial ad full screen content closed.");
        anuncio_en_pantalla_ = false;
        manager.LoadAd();
    });
    eventos.full_screen_content_failed =
        SiVive(testigo_, [](AdManager& manager, const engine::AdError& error) {
            engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                               error.ToString());
            // Undoes the flag that ShowAd set before Show(). LoadAd only requests an advert and
            // does not show it, so a failure to show cannot loop here.
            anuncio_en_pantalla_ = false;
            manager.LoadAd();
        });
}

}  // namespace rally
