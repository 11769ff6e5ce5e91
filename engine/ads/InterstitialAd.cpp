#include "engine/ads/InterstitialAd.h"

namespace engine {
namespace {

// A handler may replace the handlers of its own advert (the game attaching a fresh set), so each
// runs from a copy.
template <class Handler, class... Args>
void Raise(const Handler& handler, const Args&... args) {
    if (handler) {
        Handler copy = handler;
        copy(args...);
    }
}

}  // namespace

void InterstitialAd::RaisePaid(const AdValue& value) const {
    Raise(events_.paid, value);
}

void InterstitialAd::RaiseImpressionRecorded() const {
    Raise(events_.impression_recorded);
}

void InterstitialAd::RaiseClicked() const {
    Raise(events_.clicked);
}

void InterstitialAd::RaiseOpened() const {
    Raise(events_.full_screen_content_opened);
}

void InterstitialAd::RaiseClosed() const {
    Raise(events_.full_screen_content_closed);
}

void InterstitialAd::RaiseFailed(const AdError& error) const {
    Raise(events_.full_screen_content_failed, error);
}

}  // namespace engine
