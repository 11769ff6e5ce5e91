#pragma once

#include <optional>

#include "engine/consent/ConsentTypes.h"
#include "engine/core/SceneScript.h"

namespace rally {

// Runs the privacy-consent flow once when its scene starts: asks the consent service to refresh
// the player's consent information (as for a device in the European Economic Area) and, when
// that succeeds, to load and show its form if consent is required. Errors are logged and the
// game goes on; nothing waits for the answer.
class GestionGDPR : public engine::SceneScript {
  public:
    void OnBegin() override;

    // Touches no scene state, so it may arrive after its scene has gone.
    static void OnConsentInfoUpdated(const std::optional<engine::FormError>& consentError);
};

}  // namespace rally
