#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/InterstitialAd.h"

namespace engine {

class SceneObject;

// One of the game's own adverts: a page that the game builds under a full-screen rectangle.
struct HouseCreative {
    std::string name;
    std::function<void(SceneObject& page)> build;
};

// An advert of the house service. Shown, it covers the screen with its creative above every
// other screen, and stays there across scene loads while the game goes on beneath it; a close
// button appears after the close delay (unscaled seconds), and Esc or the gamepad's B press it
// from then on. Events come as a service's do: opened when it is put on screen, impression
// recorded on its first frame there, clicked when the player taps the creative, closed when the
// player closes it. A house advert earns nothing, so it raises no paid event.
class HouseInterstitialAd : public InterstitialAd,
                            public std::enable_shared_from_this<HouseInterstitialAd> {
  public:
    HouseInterstitialAd(HouseCreative creative, ResponseInfo info, float close_delay);
    ~HouseInterstitialAd() override;

    bool CanShowAd() const override { return state_ == State::Loaded; }
    void Show() override;
    void Destroy() override;
    std::optional<ResponseInfo> GetResponseInfo() const override { return info_; }

    // The advert's screen while it is up, else null.
    SceneObject* Screen() const { return screen_; }
    float CloseDelay() const { return close_delay_; }

  private:
    friend class HouseAdScreen;
    enum class State { Loaded, Showing, Shown, Destroyed };

    void ScreenFirstFrame();
    void ScreenClicked();
    void ScreenClosed();
    // The screen went without being closed (its runtime ended).
    void ScreenGone();

    HouseCreative creative_;
    ResponseInfo info_;
    float close_delay_;
    State state_ = State::Loaded;
    SceneObject* screen_ = nullptr;
};

}  // namespace engine
