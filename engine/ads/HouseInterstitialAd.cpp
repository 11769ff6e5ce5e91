/*
 * Takes one house advert from Loaded through Showing to Shown, or to Destroyed from any of these,
 * and raises its events on the way. Show builds the screen in the active scene; the screen's first
 * frame, taps and closing then come back through the Screen methods, which raise events only while
 * Showing. screen_ is a plain pointer, so Destroy, ScreenClosed and ScreenGone null it.
 */
#include "engine/ads/HouseInterstitialAd.h"

#include <utility>

#include "engine/ads/HouseAdScreen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

const char* const kDomain = "engine.ads.house";

}  // namespace

HouseInterstitialAd::HouseInterstitialAd(HouseCreative creative, ResponseInfo info,
                                         float close_delay)
    : creative_(std::move(creative)), info_(std::move(info)), close_delay_(close_delay) {}

HouseInterstitialAd::~HouseInterstitialAd() {
    if (screen_ != nullptr) {
        screen_->GetScene().Destroy(*screen_);
    }
}

void HouseInterstitialAd::Show() {
    switch (state_) {
        case State::Destroyed:
            return;
        case State::Showing:
        case State::Shown:
            RaiseFailed({3, "The ad has already been shown.", kDomain});
            return;
        case State::Loaded:
            break;
    }
    if (!Runtime::HasCurrent()) {
        RaiseFailed({1, "There is no screen to show the ad on.", kDomain});
        return;
    }
    // Set before the opened event, so a handler that calls Show again gets the already-shown error
    // and not a second screen.
    state_ = State::Showing;
    // shared_from_this needs the advert to be owned by a shared_ptr already.
    screen_ =
        &HouseAdScreen::Build(Runtime::Current().ActiveScene(), shared_from_this(), creative_);
    RaiseOpened();
}

void HouseInterstitialAd::Destroy() {
    if (screen_ != nullptr) {
        screen_->GetScene().Destroy(*screen_);
        screen_ = nullptr;
    }
    state_ = State::Destroyed;
}

void HouseInterstitialAd::ScreenFirstFrame() {
    if (state_ == State::Showing) {
        RaiseImpressionRecorded();
    }
}

void HouseInterstitialAd::ScreenClicked() {
    if (state_ == State::Showing) {
        RaiseClicked();
    }
}

void HouseInterstitialAd::ScreenClosed() {
    if (state_ != State::Showing) {
        return;
    }
    // The closed handler may drop the last reference to this advert.
    const auto keep = shared_from_this();
    if (screen_ != nullptr) {
        screen_->GetScene().Destroy(*screen_);
        screen_ = nullptr;
    }
    // Set before the event, so a Destroy called by the closed handler is not overwritten.
    state_ = State::Shown;
    RaiseClosed();
}

void HouseInterstitialAd::ScreenGone() {
    // The screen is going by itself, so it is forgotten here and not destroyed again.
    screen_ = nullptr;
    if (state_ == State::Showing) {
        state_ = State::Shown;
    }
}

}  // namespace engine
