/*
 * Freezes time and mutes sound when created under an advert, then polls AdManager's flag each
 * frame and restores both once.
 */
#include "game/ads/EsperaCierreAnuncio.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/ads/AdManager.h"

namespace rally {

void EsperaCierreAnuncio::OnCreate() {
    if (!AdManager::AnuncioEnPantalla()) {
        return;
    }
    esperando_ = true;
    Time().SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
}

void EsperaCierreAnuncio::Tick() {
    if (!esperando_ || AdManager::AnuncioEnPantalla()) {
        return;
    }
    // Cleared first, so later ticks no longer touch time scale or volume.
    esperando_ = false;
    Time().SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    engine::Log::Info("Result: first seen, the advert closed");
}

}  // namespace rally
