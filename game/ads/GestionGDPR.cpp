/*
 * Chains two consent requests: OnBegin asks for an information update, and its completion either
 * logs the error and stops or goes on to load and show the form.
 */
#include "game/ads/GestionGDPR.h"

#include "engine/consent/ConsentService.h"
#include "engine/core/Log.h"

namespace rally {

void GestionGDPR::OnBegin() {
    engine::ConsentDebugSettings debug_settings;
    debug_settings.debug_geography = engine::DebugGeography::EEA;
    engine::ConsentRequestParameters parametros;
    parametros.debug_settings = debug_settings;
    engine::ConsentService::Active().RequestConsentInfoUpdate(
        parametros,
        [](const std::optional<engine::FormError>& error) { OnConsentInfoUpdated(error); });
}

void GestionGDPR::OnConsentInfoUpdated(const std::optional<engine::FormError>& consentError) {
    if (consentError) {
        engine::Log::Error(consentError->ToString());
        return;
    }
    // Neither callback captures anything, so no pointer to this script is held while the service
    // works.
    engine::ConsentService::Active().LoadAndShowConsentFormIfRequired(
        [](const std::optional<engine::FormError>& formError) {
            if (formError) {
                engine::Log::Error(formError->ToString());
            }
        });
}

}  // namespace rally
