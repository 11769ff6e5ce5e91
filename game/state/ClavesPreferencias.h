#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/Enumeraciones.h"

namespace rally {

// Every key the game keeps in the preferences store, and the defaults other than 0 that several
// classes read, in one place so that the readers and the writers of a value always agree on it. A
// key joins its fixed parts with numbers in decimal and a category in its text form ("A1", "A2",
// "A3"); indices are not checked, any integer forms a key. The game never deletes a key.
class ClavesPreferencias {
  public:
    static constexpr std::string_view kCreditos = "EXP";
    static constexpr std::string_view kCocheSeleccionadoGuardado = "CocheSeleccionadoGuardado";
    static constexpr std::string_view kControl = "Control";
    static constexpr std::string_view kIdioma = "Idioma";
    static constexpr std::string_view kIdiomaEstablecido = "IdiomaEstablecido";
    static constexpr std::string_view kSensibilidadControles = "SensibilidadControles";
    static constexpr std::string_view kAjustesInputFrenos = "AjustesInputFrenos";
    static constexpr std::string_view kAyudaDireccion = "AyudaDireccion";

    // 300 seconds stands for no time at all: an absent record or a retired stage.
    static constexpr float kSinTiempo = 300.0f;
    static constexpr float kSensibilidadControlesInicial = 1.5f;
    static constexpr float kAjustesInputFrenosInicial = 2.5f;
    static constexpr int kAyudaDireccionInicial = 1;

    // What a saved value may be; a save holding anything else reads as the default (see
    // LecturaPreferencias). The driving settings are those the pause menu offers.
    static constexpr std::int64_t kCreditosMaximos = 1'000'000'000'000'000;
    static constexpr float kTiempoMinimo = 1.0f;  // no stage or race is driven faster
    static constexpr float kSensibilidadControlesMinima = 1.0f;
    static constexpr float kSensibilidadControlesMaxima = 2.0f;
    static constexpr float kAjustesInputFrenosMinimo = 2.0f;
    static constexpr float kAjustesInputFrenosMaximo = 3.0f;
    static constexpr int kControlMaximo = 2;
    static constexpr int kPuntosMaximosEtapa = 25;
    static constexpr int kEstrellasMaximas = 3;
    static constexpr int kCampeonatosGanadosMaximos = 1'000'000;
    static constexpr std::size_t kCaracteresNombrePiloto = 10;

    // Index 0 to 23 of the championship stage to be driven next.
    static std::string CircuitoActualMundial(Categoria categoria);
    // Championship state 0, 1 or 2.
    static std::string EstadoMundial(Categoria categoria);
    // Championship points of driver 0 to 11 (0 is the player) on stage 0 to 23.
    static std::string Puntuacion(int piloto, Categoria categoria, int etapa);
    // The player's best time on a championship stage, seconds.
    static std::string RecordEtapa(int etapa, Categoria categoria);
    // The player's best race time on a rally-cross circuit, seconds.
    static std::string RecordRallyCross(int circuito, Categoria categoria);
    // Stars won on a rally-cross circuit, 0 to 3.
    static std::string EstrellasRallyCross(Categoria categoria, int circuito);
    // The winning time of a championship stage, seconds; its default is the stage's table entry.
    static std::string TiempoPrimerPuestoEtapa(int etapa, Categoria categoria);
    // Display name of driver 0 to 11; its default is the driver's default name.
    static std::string NombrePiloto(int piloto);
    // 1 when the car is unlocked.
    static std::string CocheDesbloqueado(int coche);
    // The level of one upgrade of one car.
    static std::string NivelMejora(int mejora, int coche);
    static std::string CampeonatosGanados(Categoria categoria);
};

}  // namespace rally
