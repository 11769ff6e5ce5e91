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
// A beep as each start light comes on, a higher and longer one as the lights go out.
inline constexpr const char* kStartLightBeep = "Sonidos/Semaforo";
inline constexpr const char* kStartGoBeep = "Sonidos/Salida";
// Two low buzzes: what the player wanted costs more than they have.
inline constexpr const char* kRefusalBuzz = "Sonidos/SinCreditos";

// Registers the synthesised sounds under their asset paths.
void RegisterSounds(engine::AssetLoader& assets);

}  // namespace content
