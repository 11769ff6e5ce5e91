#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace rally {

// The co-driver's voice: each call it is given is one sound, its word clips in the game's
// language joined end to end, and the calls are played one after another on one source, never
// over each other.
class VozCopiloto : public engine::SceneScript {
  public:
    // What was played: the game time it started at, its length in seconds and its words.
    struct Frase {
        float inicio = 0.0f;
        float duracion = 0.0f;
        std::vector<std::string_view> palabras;
    };

    // The asset path of a word's clip in a language ("es" or "en").
    static std::string Ruta(std::string_view idioma, std::string_view palabra);

    engine::AudioSource* fuente = nullptr;
    // Off, it says nothing (the pause menu's setting).
    bool activa = true;

    // Queues a call; it plays once the calls before it have been said.
    void Decir(const std::vector<std::string_view>& palabras);
    // How long the given words take to say, seconds.
    float Duracion(const std::vector<std::string_view>& palabras);
    // Seconds until everything queued has been said.
    float SegundosPendientes() const;
    const std::vector<Frase>& Historial() const { return historial_; }
    // The joined clip of the words, null when none of them has a clip.
    std::shared_ptr<const engine::AudioClip> Unir(const std::vector<std::string_view>& palabras);

    void Tick() override;

  private:
    const engine::AudioClip* Clip(std::string_view palabra);

    struct Pendiente {
        std::shared_ptr<const engine::AudioClip> clip;
        std::vector<std::string_view> palabras;
    };
    std::deque<Pendiente> cola_;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
    std::vector<Frase> historial_;
    float fin_actual_ = 0.0f;
};

}  // namespace rally
