/*
 * Lets a test decide when and how adverts load and what happens to them afterwards. Load only
 * queues the request; CompletePendingLoads answers the queue, and the test then drives each advert
 * through Show, Click and Close.
 */
#include "engine/ads/ScriptedInterstitialService.h"

#include <utility>

namespace engine {

ScriptedInterstitialAd::ScriptedInterstitialAd(std::optional<AdError> show_error,
                                               std::optional<AdValue> paid)
    : show_error_(std::move(show_error)), paid_(std::move(paid)) {}

void ScriptedInterstitialAd::Show() {
    // Counts attempts, including those on a destroyed advert or one set to fail.
    ++show_calls_;
    if (destroyed_) {
        return;
    }
    if (show_error_) {
        RaiseFailed(*show_error_);
        return;
    }
    // Both flags are set before the events, so an opened handler can already click or close the
    // advert.
    shown_ = true;
    on_screen_ = true;
    RaiseOpened();
    RaiseImpressionRecorded();
    if (paid_) {
        RaisePaid(*paid_);
    }
}

void ScriptedInterstitialAd::Close() {
    // Destroy leaves on_screen_ as it was, so both flags are tested.
    if (!on_screen_ || destroyed_) {
        return;
    }
    on_screen_ = false;
    RaiseClosed();
}

void ScriptedInterstitialAd::Click() {
    if (on_screen_ && !destroyed_) {
        RaiseClicked();
    }
}

void ScriptedInterstitialService::Load(std::string_view ad_unit_id, const AdRequest& /*request*/,
                                       LoadCompletion completion) {
    ++load_requests_;
    last_ad_unit_ = std::string(ad_unit_id);
    // Outcome and show error are fixed here; the paid value, load error and response info are read
    // at completion.
    pending_.push_back({outcome_, show_error_, std::move(completion)});
}

int ScriptedInterstitialService::CompletePendingLoads() {
    // The queue is emptied first, so a Load made inside a completion waits for the next call and
    // cannot disturb this loop.
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (Pending& pending : due) {
        switch (pending.outcome) {
            case Outcome::Advert: {
                auto ad = std::make_shared<ScriptedInterstitialAd>(pending.show_error, paid_);
                ad->SetResponseInfo(response_info_);
                served_.push_back(ad);
                pending.completion(ad, std::nullopt);
                break;
            }
            case Outcome::LoadError:
                pending.completion(nullptr, load_error_);
                break;
            case Outcome::NothingAtAll:
                pending.completion(nullptr, std::nullopt);
                break;
        }
    }
    return static_cast<int>(due.size());
}

}  // namespace engine
