#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rally {

// The words of the race screen, the pause menu and the menus' feedback, in Spanish and English.
// Each entry reads in the language TextoJuego has active at the moment it is read, so a screen
// built after a language change gets the new words without a binder.
class TextoInterfaz {
  public:
    TextoInterfaz() = delete;

    // Element 0 Spanish, element 1 English.
    using Textos = std::array<std::string_view, 2>;

    static constexpr Textos kPausa{"PAUSA", "PAUSED"};
    static constexpr Textos kEsquemaBotones{"Botones", "Buttons"};
    static constexpr Textos kEsquemaVolante{"Volante", "Wheel"};
    static constexpr Textos kEsquemaInclinacion{"Inclinación", "Tilt"};
    static constexpr Textos kSensibilidadDireccion{"Dirección", "Steering"};
    static constexpr Textos kNivelBajo{"Suave", "Gentle"};
    static constexpr Textos kNivelMedio{"Media", "Medium"};
    static constexpr Textos kNivelAlto{"Rápida", "Quick"};
    static constexpr Textos kFrenoSuave{"Suaves", "Soft"};
    static constexpr Textos kFrenoMedio{"Medios", "Medium"};
    static constexpr Textos kFrenoFuerte{"Fuertes", "Strong"};
    static constexpr Textos kCopilotoVozYNotas{"Voz y notas", "Voice, notes"};
    static constexpr Textos kCopilotoSoloNotas{"Notas", "Notes"};
    static constexpr Textos kCopilotoApagado{"Apagado", "Off"};
    static constexpr Textos kFantasmaVisible{"Visible", "Shown"};
    static constexpr Textos kFantasmaOculto{"Oculto", "Hidden"};
    // The replay's controls and its three cameras.
    static constexpr Textos kReproducir{"Seguir", "Play"};
    static constexpr Textos kPausar{"Pausa", "Pause"};
    static constexpr Textos kCamaraPista{"Pista", "Trackside"};
    static constexpr Textos kCamaraPersecucion{"Persecución", "Chase"};
    static constexpr Textos kCamaraOrbita{"Órbita libre", "Free orbit"};
    // The drift score's caption; the score follows after the two spaces.
    static constexpr Textos kDerrape{"DERRAPE A ALTA VELOCIDAD:  ", "DRIFT HIGH SPEED:  "};
    static constexpr Textos kMarcha{"MARCHA", "GEAR"};
    static constexpr Textos kVuelta{"VUELTA", "LAP"};
    static constexpr Textos kPosicion{"POS.", "POS."};
    static constexpr Textos kCreditosDerrape{"DERRAPE", "DRIFT"};
    static constexpr Textos kSinCreditos{"No tienes créditos suficientes", "Not enough credits"};
    static constexpr Textos kSalirDelJuego{"¿Salir del juego?", "Quit the game?"};
    static constexpr Textos kSi{"Sí", "Yes"};
    static constexpr Textos kNo{"No", "No"};
    static constexpr Textos kPiloto{"Piloto", "Driver"};
    static constexpr Textos kEstadisticas{"Estadísticas", "Statistics"};

    // The entry in the active language.
    static std::string Texto(const Textos& textos);
};

}  // namespace rally
