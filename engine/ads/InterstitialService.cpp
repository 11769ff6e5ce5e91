#include "engine/ads/InterstitialService.h"

#include <string>
#include <utility>

#include "engine/core/LaterFrame.h"

namespace engine {
namespace {

// What a build without an advert service has: every load fails, later, as a service's would.
class NoInterstitialService : public InterstitialService {
  public:
    void Load(std::string_view ad_unit_id, const AdRequest& /*request*/,
              LoadCompletion completion) override {
        AdError error{1, "no advert service for ad unit '" + std::string(ad_unit_id) + "'",
                      "engine.ads"};
        LaterFrame::Post([completion = std::move(completion), error = std::move(error)] {
            completion(nullptr, error);
        });
    }
};

NoInterstitialService g_none;
InterstitialService* g_active = nullptr;

}  // namespace

InterstitialService& InterstitialService::Active() {
    return g_active != nullptr ? *g_active : g_none;
}

void InterstitialService::SetActive(InterstitialService* service) {
    g_active = service;
}

}  // namespace engine
