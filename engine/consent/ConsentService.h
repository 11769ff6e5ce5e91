#pragma once

#include <functional>
#include <optional>

#include "engine/consent/ConsentTypes.h"

namespace engine {

// The platform's privacy-consent service: it refreshes what it knows of the player's consent
// and, when consent is required, shows its form. Completions arrive on the main thread, after
// the call has returned, with an error or none.
class ConsentService {
  public:
    using Completion = std::function<void(std::optional<FormError>)>;

    virtual ~ConsentService() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          Completion completion) = 0;
    // Completes once the form has been answered, or at once when no form is required.
    virtual void LoadAndShowConsentFormIfRequired(Completion completion) = 0;
    // As of the last completed refresh.
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Forgets the player's answer: the next refresh finds consent required again.
    virtual void Reset() = 0;

    // The service the game uses; until one is installed, one whose refreshes all fail.
    static ConsentService& Active();
    static void SetActive(ConsentService* service);
};

}  // namespace engine
