#pragma once

namespace engine {
class AssetLoader;
}

namespace content {

inline constexpr const char* kMenuMusic = "Musica/MusicaMenus";
inline constexpr const char* kButtonClick = "Sonidos/ClickBoton";
inline constexpr const char* kCashRegister = "Sonidos/Cajero";
inline constexpr const char* kUpgradeSound = "Sonidos/Mejora";

// Registers the synthesised sounds under their asset paths.
void RegisterSounds(engine::AssetLoader& assets);

}  // namespace content
