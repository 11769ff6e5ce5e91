#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ads/AdTypes.h"
#include "engine/ads/InterstitialAd.h"

namespace engine {

// The platform's interstitial advert service: it loads full-screen adverts for an ad unit and
// hands them over through a completion. The completion arrives on the main thread in a later
// frame, with either an advert or a load error; the game must also cope with neither.
class InterstitialService {
  public:
    using LoadCompletion =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    virtual ~InterstitialService() = default;

    virtual AdRequest CreateRequest() const { return {}; }
    virtual void Load(std::string_view ad_unit_id, const AdRequest& request,
                      LoadCompletion completion) = 0;

    // The service the game uses; until one is installed, a service that fails every load.
    static InterstitialService& Active();
    static void SetActive(InterstitialService* service);
};

}  // namespace engine
