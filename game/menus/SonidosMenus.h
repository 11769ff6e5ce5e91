#pragma once

#include <string_view>

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace rally {

// The menu screens' sounds live on objects named after them ("SonidoPulsacion", "SonidoCajero",
// "SonidoMejora"); a screen without one plays nothing and changes scene without waiting.
class SonidosMenus {
  public:
    SonidosMenus() = delete;

    static engine::AudioSource* Buscar(const engine::Scene& escena, std::string_view nombre);
    // The length of the source's clip in seconds; 0 without a source or a clip.
    static float Duracion(const engine::AudioSource* sonido);
};

}  // namespace rally
