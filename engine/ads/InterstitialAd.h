#pragma once

#include <functional>
#include <optional>

#include "engine/ads/AdTypes.h"

namespace engine {

// One full-screen advert that a service has loaded. It can be shown once; its events report
// what happens to it while it is on screen. A destroyed advert shows nothing and raises no
// further event. Events arrive on the main thread.
class InterstitialAd {
  public:
    struct Events {
        std::function<void(const AdValue&)> paid;
        std::function<void()> impression_recorded;
        std::function<void()> clicked;
        std::function<void()> full_screen_content_opened;
        std::function<void()> full_screen_content_closed;
        std::function<void(const AdError&)> full_screen_content_failed;
    };

    virtual ~InterstitialAd() = default;

    // True while the advert is loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    // Shows it full screen; when that cannot be done, the failed event says why.
    virtual void Show() = 0;
    // Releases it (and takes it off the screen if it is there).
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    // The handlers the game attaches; an event without a handler is dropped.
    Events& GetEvents() { return events_; }

  protected:
    void RaisePaid(const AdValue& value) const;
    void RaiseImpressionRecorded() const;
    void RaiseClicked() const;
    void RaiseOpened() const;
    void RaiseClosed() const;
    void RaiseFailed(const AdError& error) const;

  private:
    Events events_;
};

}  // namespace engine
