/*
 * Serves the creatives in turn and wraps round to the first. Load never calls the completion
 * itself: success and failure alike go through CompleteLater, so the caller's code after Load runs
 * first.
 */
#include "engine/ads/HouseInterstitialService.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/LaterFrame.h"

namespace engine {
namespace {

const char* const kDomain = "engine.ads.house";

void CompleteLater(InterstitialService::LoadCompletion completion,
                   std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    // The captured shared_ptr keeps the advert alive until the completion has received it.
    LaterFrame::Post([completion = std::move(completion), ad = std::move(ad),
                      error = std::move(error)] { completion(ad, error); });
}

}  // namespace

void HouseInterstitialService::AddCreative(HouseCreative creative) {
    creatives_.push_back(std::move(creative));
}

void HouseInterstitialService::Load(std::string_view ad_unit_id, const AdRequest& /*request*/,
                                    LoadCompletion completion) {
    if (ad_unit_id.empty()) {
        CompleteLater(std::move(completion), nullptr,
                      AdError{kErrorInvalidRequest, "Invalid request: no ad unit.", kDomain});
        return;
    }
    if (creatives_.empty()) {
        CompleteLater(std::move(completion), nullptr,
                      AdError{kErrorNoFill, "No fill: no house advert to serve.", kDomain});
        return;
    }
    const HouseCreative& creative = creatives_[next_creative_];
    // Three creatives give 0, 1, 2, 0; the empty check above keeps the modulo from dividing by
    // zero.
    next_creative_ = (next_creative_ + 1) % creatives_.size();
    ++served_;
    // served_ is already raised, so the first id is house-1.
    ResponseInfo info{"house-" + std::to_string(served_),
                      "house advert '" + creative.name + "' for " + std::string(ad_unit_id)};
    // The advert gets its own copy of the creative, so it does not depend on the vector's storage.
    CompleteLater(std::move(completion),
                  std::make_shared<HouseInterstitialAd>(creative, std::move(info), close_delay_),
                  std::nullopt);
}

}  // namespace engine
