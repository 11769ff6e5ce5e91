#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/consent/ConsentService.h"
#include "engine/consent/HouseConsentForm.h"

namespace engine {

// The game's own consent service. It keeps the player's answer and the day it was given in the
// preferences store, and finds consent required for a device in the European Economic Area
// (the debug geography, when a request sets one, else the region it was made with) when no
// answer is stored or the answer is more than 13 months old. Its form is the page the game
// builds (in the game's language); accepting it stores the answer with today's date. Refreshes
// complete on the main thread in a later frame.
class HouseConsentService : public ConsentService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kAnswerKey = "Consent.Answer";
    static constexpr const char* kDateKey = "Consent.Date";
    static constexpr const char* kAccepted = "accepted";
    static constexpr int kMonthsValid = 13;
    static constexpr int kErrorBusy = 2;
    static constexpr int kErrorNotUpdated = 3;
    static constexpr int kErrorNoScreen = 4;

    // `region` is where the device is when a request sets no debug geography.
    explicit HouseConsentService(HouseConsentForm::PageBuilder page,
                                 DebugGeography region = DebugGeography::NotEEA,
                                 Clock now = std::chrono::system_clock::now);
    ~HouseConsentService() override;
    HouseConsentService(const HouseConsentService&) = delete;
    HouseConsentService& operator=(const HouseConsentService&) = delete;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  Completion completion) override;
    void LoadAndShowConsentFormIfRequired(Completion completion) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    void Reset() override;

    bool FormShowing() const { return form_ != nullptr; }

    // The stored answer's day as "YYYY-MM-DD"; none for a missing or unreadable one.
    static std::optional<std::chrono::year_month_day> ParseDay(const std::string& text);
    static std::string FormatDay(std::chrono::year_month_day day);
    // True when `answered` lies more than 13 months before `today`.
    static bool Expired(std::chrono::year_month_day answered, std::chrono::year_month_day today);

  private:
    std::chrono::year_month_day Today() const;
    ConsentStatus StatusFor(DebugGeography geography) const;
    void Answered(const Completion& completion);

    HouseConsentForm::PageBuilder page_;
    DebugGeography region_;
    Clock now_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    HouseConsentForm* form_ = nullptr;
};

}  // namespace engine
