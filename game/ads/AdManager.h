#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneScript.h"

namespace engine {
class InterstitialAd;
class SceneObject;
}  // namespace engine

namespace rally {

// The one advert manager of the run, kept across scene changes: it loads an interstitial when
// the main menu has loaded and none is held, shows it when the hand-over scene has loaded, and
// loads the next one as soon as an advert has been closed or has failed to show. Every failure
// is logged and the game goes on; nothing waits for an advert.
class AdManager : public engine::SceneScript {
  public:
    // What the ad-unit setting holds when neither the command line nor the environment sets it.
    static constexpr const char* kIdentificadorUnidadPorDefecto = "rally-interstitial-house";

    // The ad-unit identifier that managers created from now on use.
    static void EstablecerIdentificadorUnidad(std::string identificador);
    static const std::string& IdentificadorUnidad();
    // An advert covers the screen: shown and not yet closed, failed or destroyed.
    static bool AnuncioEnPantalla() { return anuncio_en_pantalla_; }

    AdManager();
    ~AdManager() override;

    engine::SceneObject* AdLoadedStatus = nullptr;

    void OnCreate() override;
    void OnActivate() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void RegisterEventHandlers(engine::InterstitialAd& ad);
    void OnLevelFinishedLoading(const std::string& escena);

  private:
    void AnuncioCargado(std::shared_ptr<engine::InterstitialAd> ad,
                        const std::optional<engine::AdError>& error);

    std::string _adUnitId;
    std::shared_ptr<engine::InterstitialAd> _interstitialAd;
    engine::SceneLoader::Subscription suscripcion_escenas_;
    // Completions and events that arrive after this manager has gone find it expired.
    std::shared_ptr<AdManager*> testigo_;
    bool descartado_ = false;
    inline static bool anuncio_en_pantalla_ = false;
};

}  // namespace rally
