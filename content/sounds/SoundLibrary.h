#pragma once

namespace engine {
class AssetLoader;
}

namespace content {

inline constexpr const char* kMenuMusic = "Musica/MusicaMenus";
inline constexpr const char* kButtonClick = "Sonidos/ClickBoton";
inline constexpr const char* kCashRegister = "Sonidos/Cajero";
inline constexpr const char* kUpgradeSound = "Sonidos/Mejora";
// A ticking loop while numbers count up, and a soft thud as a star or a message bar lands.
inline constexpr const char* kCountingTick = "Sonidos/ProgresionNumeros";
inline constexpr const char* kLandingThud = "Sonidos/Impacto";

// Registers the synthesised sounds under their asset paths.
void RegisterSounds(engine::AssetLoader& assets);

}  // namespace content
