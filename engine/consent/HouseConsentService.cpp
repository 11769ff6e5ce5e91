/*
 * Works out from a stored answer and its date whether consent is required, and shows the form when
 * it is. A refresh has to complete first: it sets status_ in a later frame, and a form request
 * acts on that cached value without reading the store again. The form hands control back through
 * Answered, which stores the answer, or through a callback that only clears form_, so a non-null
 * form_ marks a form still waiting for its answer.
 */
#include "engine/consent/HouseConsentService.h"

#include <cstdio>
#include <utility>

#include "engine/core/LaterFrame.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {
namespace {

void CompleteLater(ConsentService::Completion completion, std::optional<FormError> error) {
    LaterFrame::Post(
        [completion = std::move(completion), error = std::move(error)] { completion(error); });
}

}  // namespace

HouseConsentService::HouseConsentService(HouseConsentForm::PageBuilder page, DebugGeography region,
                                         Clock now)
    : page_(std::move(page)), region_(region), now_(std::move(now)) {}

std::optional<std::chrono::year_month_day> HouseConsentService::ParseDay(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char rest = 0;
    // The scan alone would take "2024-1-5", which the length check turns away. The trailing %c
    // catches padding such as "2024-1-5xx": it makes a fourth conversion, so the count is no
    // longer 3.
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &rest) != 3) {
        return std::nullopt;
    }
    const std::chrono::year_month_day parsed{std::chrono::year{year}, std::chrono::month{month},
                                             std::chrono::day{day}};
    // Well-formed text can still name no real day, such as 2023-02-30.
    if (!parsed.ok()) {
        return std::nullopt;
    }
    return parsed;
}

std::string HouseConsentService::FormatDay(std::chrono::year_month_day day) {
    char text[16];
    // Zero padding gives the ten characters ParseDay insists on, for years 0 to 9999.
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool HouseConsentService::Expired(std::chrono::year_month_day answered,
                                  std::chrono::year_month_day today) {
    // Adding months keeps the day number, so the result may not exist: 2024-01-31 becomes
    // 2025-02-31, then 2025-02-28 below.
    std::chrono::year_month_day until = answered + std::chrono::months{kMonthsValid};
    if (!until.ok()) {
        // 31 January and 13 months is the last day of February.
        until = until.year() / until.month() / std::chrono::last;
    }
    // The last day still counts: an answer of 2024-01-15 holds through 2025-02-15 and expires on
    // the 16th.
    return std::chrono::sys_days{today} > std::chrono::sys_days{until};
}

std::chrono::year_month_day HouseConsentService::Today() const {
    // This is the UTC day, which can differ from the player's local date. Storing and checking
    // both use it, so the two dates stay comparable.
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now_())};
}

ConsentStatus HouseConsentService::StatusFor(DebugGeography geography) const {
    if (geography != DebugGeography::EEA) {
        return ConsentStatus::NotRequired;
    }
    const PreferencesStore& store = PreferencesStore::Active();
    const auto day = ParseDay(store.GetString(kDateKey, ""));
    // An accepted answer without a readable date counts as no answer, since its age cannot be
    // checked.
    const bool answered = store.GetString(kAnswerKey, "") == kAccepted && day.has_value();
    return answered && !Expired(*day, Today()) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

HouseConsentService::~HouseConsentService() {
    // The form can outlive the service, and its callbacks hold this pointer.
    if (form_ != nullptr) {
        form_->Forget();
    }
}

void HouseConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                   Completion completion) {
    DebugGeography geography = region_;
    if (parameters.debug_settings &&
        parameters.debug_settings->debug_geography != DebugGeography::Disabled) {
        geography = parameters.debug_settings->debug_geography;
    }
    LaterFrame::Post([this, geography, completion = std::move(completion)] {
        // The store is read when the post runs, not when the refresh was asked for. The status is
        // set before the completion, which may ask for the form straight away.
        status_ = StatusFor(geography);
        completion(std::nullopt);
    });
}

void HouseConsentService::LoadAndShowConsentFormIfRequired(Completion completion) {
    if (status_ == ConsentStatus::Unknown) {
        CompleteLater(std::move(completion),
                      FormError{kErrorNotUpdated, "Consent information was not updated."});
        return;
    }
    if (status_ != ConsentStatus::Required) {
        CompleteLater(std::move(completion), std::nullopt);
        return;
    }
    if (form_ != nullptr) {
        CompleteLater(std::move(completion),
                      FormError{kErrorBusy, "The consent form is already showing."});
        return;
    }
    if (!Runtime::HasCurrent()) {
        CompleteLater(std::move(completion),
                      FormError{kErrorNoScreen, "There is no screen to show the form on."});
        return;
    }
    form_ = &HouseConsentForm::Build(
        Runtime::Current().ActiveScene(), page_, [this, completion] { Answered(completion); },
        [this] { form_ = nullptr; });
}

void HouseConsentService::Answered(const Completion& completion) {
    // The form's destructor skips its gone callback once answered, so the pointer has to be
    // cleared here or later requests would find the form busy.
    form_ = nullptr;
    PreferencesStore& store = PreferencesStore::Active();
    store.SetString(kAnswerKey, kAccepted);
    store.SetString(kDateKey, FormatDay(Today()));
    status_ = ConsentStatus::Obtained;
    CompleteLater(completion, std::nullopt);
}

void HouseConsentService::Reset() {
    PreferencesStore& store = PreferencesStore::Active();
    store.SetString(kAnswerKey, "");
    store.SetString(kDateKey, "");
    // Unknown, not Required: form requests fail with kErrorNotUpdated until another refresh
    // completes.
    status_ = ConsentStatus::Unknown;
}

}  // namespace engine
