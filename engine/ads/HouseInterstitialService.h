#pragma once

#include <string_view>
#include <vector>

#include "engine/ads/HouseInterstitialAd.h"
#include "engine/ads/InterstitialService.h"

namespace engine {

// The game's own advert service: it serves the creatives the game gives it, one after the
// other, as full-screen house adverts (HouseInterstitialAd). A load completes on the main
// thread in a later frame, as a network service's would; with no creative to serve, or without
// an ad unit, it fails with a load error instead.
class HouseInterstitialService : public InterstitialService {
  public:
    static constexpr float kDefaultCloseDelay = 3.0f;
    static constexpr int kErrorInvalidRequest = 1;
    static constexpr int kErrorNoFill = 3;

    explicit HouseInterstitialService(float close_delay = kDefaultCloseDelay)
        : close_delay_(close_delay) {}

    void AddCreative(HouseCreative creative);
    size_t CreativeCount() const { return creatives_.size(); }

    void Load(std::string_view ad_unit_id, const AdRequest& request,
              LoadCompletion completion) override;

  private:
    std::vector<HouseCreative> creatives_;
    float close_delay_;
    size_t next_creative_ = 0;
    int served_ = 0;
};

}  // namespace engine
