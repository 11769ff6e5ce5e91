#pragma once

#include <optional>
#include <vector>

#include "engine/consent/ConsentService.h"

namespace engine {

// A consent service whose outcomes a test sets. Calls complete only when the test calls
// CompletePending, each with the error set for its kind at the time of the call.
class ScriptedConsentService : public ConsentService {
  public:
    void SetUpdateError(std::optional<FormError> error) { update_error_ = std::move(error); }
    void SetFormError(std::optional<FormError> error) { form_error_ = std::move(error); }

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  Completion completion) override;
    void LoadAndShowConsentFormIfRequired(Completion completion) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    void Reset() override { ++resets_; }

    // Completes every call made so far, oldest first (and those they make in turn); returns how
    // many.
    int CompletePending();

    int UpdateRequests() const { return static_cast<int>(updates_.size()); }
    int FormRequests() const { return form_requests_; }
    int Resets() const { return resets_; }
    // The parameters of every refresh asked for, oldest first.
    const std::vector<ConsentRequestParameters>& Updates() const { return updates_; }

  private:
    struct Pending {
        std::optional<FormError> error;
        Completion completion;
    };

    std::optional<FormError> update_error_;
    std::optional<FormError> form_error_;
    std::vector<Pending> pending_;
    std::vector<ConsentRequestParameters> updates_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    int form_requests_ = 0;
    int resets_ = 0;
};

}  // namespace engine
