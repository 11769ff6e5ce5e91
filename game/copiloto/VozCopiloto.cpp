/*
 * Joins a call's word clips into one sound, queues it and plays the queue in order on a single
 * source. Decir builds the joined clip at once; Tick starts the next one when the source is free
 * and records it in the history. fin_actual_ holds the game time at which the last started phrase
 * ends.
 */
#include "game/copiloto/VozCopiloto.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "game/texts/TextoJuego.h"

namespace rally {

std::string VozCopiloto::Ruta(std::string_view idioma, std::string_view palabra) {
    return "Copiloto/" + std::string(idioma) + "/" + std::string(palabra);
}

const engine::AudioClip* VozCopiloto::Clip(std::string_view palabra) {
    // The language is part of the cache key, so changing it fetches the other folder's clips
    // without clearing anything.
    const std::string ruta = Ruta(TextoJuego::indice_idioma == 0 ? "es" : "en", palabra);
    auto it = clips_.find(ruta);
    if (it == clips_.end()) {
        // Looked up once per word and language: a missing clip is logged once, not per call.
        it =
            clips_
                .emplace(ruta,
                         engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(ruta))
                .first;
    }
    return it->second.get();
}

std::shared_ptr<const engine::AudioClip> VozCopiloto::Unir(
    const std::vector<std::string_view>& palabras) {
    std::vector<std::int16_t> muestras;
    int frecuencia = 0;
    for (const std::string_view palabra : palabras) {
        const engine::AudioClip* clip = Clip(palabra);
        // The build speaks every word at one rate, mono.
        if (clip == nullptr || clip->Channels() != 1 ||
            (frecuencia != 0 && clip->SampleRate() != frecuencia)) {
            continue;
        }
        // The first usable clip sets the rate the later ones must match; a skipped word just
        // shortens the phrase.
        frecuencia = clip->SampleRate();
        muestras.insert(muestras.end(), clip->Samples().begin(), clip->Samples().end());
    }
    if (muestras.empty()) {
        return nullptr;
    }
    return std::make_shared<engine::AudioClip>("copiloto", std::move(muestras), frecuencia);
}

// Words without a clip count as zero. The answer does not depend on activa, so timing can be
// reckoned with the voice off.
float VozCopiloto::Duracion(const std::vector<std::string_view>& palabras) {
    float segundos = 0.0f;
    for (const std::string_view palabra : palabras) {
        if (const engine::AudioClip* clip = Clip(palabra)) {
            segundos += clip->Length();
        }
    }
    return segundos;
}

void VozCopiloto::Decir(const std::vector<std::string_view>& palabras) {
    if (!activa || fuente == nullptr) {
        return;
    }
    if (auto clip = Unir(palabras)) {
        // The queue, and later the history, keep views of the words, so these must point at
        // lasting text such as literals.
        cola_.push_back({std::move(clip), palabras});
    }
}

float VozCopiloto::SegundosPendientes() const {
    // A phrase already over would give a negative rest, hence the floor at 0. One ending at 12.0
    // s, asked at 10.5 s with a 2 s call queued, gives 3.5 s.
    float segundos = std::max(0.0f, fin_actual_ - Time().Time());
    for (const Pendiente& p : cola_) {
        segundos += p.clip->Length();
    }
    return segundos;
}

void VozCopiloto::Tick() {
    // Switching off drops the waiting calls; the phrase already playing is not stopped here.
    if (!activa) {
        cola_.clear();
    }
    if (fuente == nullptr || cola_.empty()) {
        return;
    }
    const float ahora = Time().Time();
    // Both the reckoned end and the source itself must agree that the last phrase is over before
    // the next starts.
    if (ahora < fin_actual_ || fuente->IsPlaying()) {
        return;
    }
    Pendiente siguiente = std::move(cola_.front());
    cola_.pop_front();
    fuente->SetClip(siguiente.clip);
    fuente->Play();
    fin_actual_ = ahora + siguiente.clip->Length();
    historial_.push_back({ahora, siguiente.clip->Length(), std::move(siguiente.palabras)});
}

}  // namespace rally
