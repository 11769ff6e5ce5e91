#pragma once

namespace engine {
class AssetLoader;
}

namespace content {

inline constexpr const char* kSonidoRalenti = "SonidosCoche/Ralenti";
inline constexpr const char* kSonidoGravilla = "SonidosCoche/Gravilla";
inline constexpr const char* kSonidoDerrape = "SonidosCoche/Derrape";
inline constexpr const char* kSonidoImpacto = "SonidosCoche/Impacto";
inline constexpr int kNumeroSonidosMotor = 5;

// Registers the five engine recordings "MotorPlayer/SonidoRally_0" to "_4" and the idle,
// gravel, squeal and impact sounds of the cars. The loops are eight seconds long and join
// seamlessly, so a jump back to 5 s always lands inside the sound.
void RegistrarSonidosCoche(engine::AssetLoader& assets);

}  // namespace content
