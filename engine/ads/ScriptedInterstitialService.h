#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/InterstitialService.h"

namespace engine {

// An advert as a test sets it up: it shows (raising opened, impression recorded and, with a
// value set, paid) or fails to show with the error set, and is closed or clicked when the test
// says so.
class ScriptedInterstitialAd : public InterstitialAd {
  public:
    ScriptedInterstitialAd(std::optional<AdError> show_error, std::optional<AdValue> paid);

    bool CanShowAd() const override { return !destroyed_ && !shown_; }
    void Show() override;
    void Destroy() override { destroyed_ = true; }
    std::optional<ResponseInfo> GetResponseInfo() const override { return response_info_; }

    void SetResponseInfo(std::optional<ResponseInfo> info) { response_info_ = std::move(info); }
    // The player closes it, or taps it; nothing happens unless it is on screen.
    void Close();
    void Click();

    bool Destroyed() const { return destroyed_; }
    bool OnScreen() const { return on_screen_; }
    int ShowCalls() const { return show_calls_; }

  private:
    std::optional<AdError> show_error_;
    std::optional<AdValue> paid_;
    std::optional<ResponseInfo> response_info_;
    bool destroyed_ = false;
    bool shown_ = false;
    bool on_screen_ = false;
    int show_calls_ = 0;
};

// An advert service whose outcomes a test sets: each load completes only when the test calls
// CompletePendingLoads, with what was set at the time of the load request: an advert, a load
// error, or neither.
class ScriptedInterstitialService : public InterstitialService {
  public:
    enum class Outcome { Advert, LoadError, NothingAtAll };

    void SetOutcome(Outcome outcome) { outcome_ = outcome; }
    void SetLoadError(AdError error) { load_error_ = std::move(error); }
    // The error that the adverts of later loads fail to show with; none lets them show.
    void SetShowError(std::optional<AdError> error) { show_error_ = std::move(error); }
    void SetPaidValue(std::optional<AdValue> value) { paid_ = std::move(value); }
    void SetResponseInfo(std::optional<ResponseInfo> info) { response_info_ = std::move(info); }

    void Load(std::string_view ad_unit_id, const AdRequest& request,
              LoadCompletion completion) override;
    // Completes every load asked for so far, oldest first; returns how many.
    int CompletePendingLoads();

    int LoadRequests() const { return load_requests_; }
    int PendingLoads() const { return static_cast<int>(pending_.size()); }
    const std::string& LastAdUnitId() const { return last_ad_unit_; }
    // Every advert served, oldest first.
    const std::vector<std::shared_ptr<ScriptedInterstitialAd>>& Served() const { return served_; }

  private:
    struct Pending {
        Outcome outcome;
        std::optional<AdError> show_error;
        LoadCompletion completion;
    };

    Outcome outcome_ = Outcome::Advert;
    AdError load_error_{3, "No fill.", "scripted"};
    std::optional<AdError> show_error_;
    std::optional<AdValue> paid_;
    std::optional<ResponseInfo> response_info_{ResponseInfo{"scripted-1", "scripted"}};
    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<ScriptedInterstitialAd>> served_;
    std::string last_ad_unit_;
    int load_requests_ = 0;
};

}  // namespace engine
