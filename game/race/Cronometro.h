#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneScript.h"

namespace rally {

// The race stopwatch, on the race scene's "GameLogic" object. It counts game time, so a paused
// race is not timed, and it formats the running clock by table lookup: every text it can show is
// built once when the race scene is created, and none is built while racing.
class Cronometro : public engine::SceneScript {
  public:
    // Texts for 0 up to, not including, 180 seconds: whole seconds and hundredths. Each table's
    // last entry stays empty.
    static constexpr int kEntradasTiempos = 181;
    static constexpr int kEntradasTiemposExacto = 18001;
    // From here on every stopwatch text is kTextoFueraDeLimite.
    static constexpr float kLimiteSegundos = 180.0f;
    static constexpr const char* kTextoFueraDeLimite = "> 03:00";
    static constexpr const char* kTextoTiempoCero = "No Time";

    // Entry 60 m + s is "0m:ss" (01:05 at 65).
    std::vector<std::string> array_tiempos;
    // Entry 6000 m + 100 s + h is "0m:ss,hh" (01:05,07 at 6507).
    std::vector<std::string> array_tiempos_exacto;
    // Seconds of game time.
    float start_time = 0.0f;
    float tiempo_crono = 0.0f;
    // The last texts produced; the returned references point at them.
    std::string text_time = "00:00";
    std::string text_time_exacto = "00:00:00";

    void OnCreate() override;

    void IniciarCronometro();
    void CronometroUpdate();
    float TiempoCronoNumerico() const { return tiempo_crono; }
    // The elapsed time in whole seconds, "01:05", kept in text_time.
    const std::string& TiempoCronoTexto();
    // The elapsed time in hundredths, "01:05,07", kept in text_time.
    const std::string& TiempoCronoTextoExacto();
    // Any time in hundredths, "No Time" for exactly 0; kept in text_time_exacto.
    const std::string& FormatearTiempo(float t);

  private:
    void ConstruirTablas();
    // The entry of `tabla` at floor(t × escala) for 0 <= t < 180, computed in single precision.
    const std::string& Consultar(const std::vector<std::string>& tabla, float t, float escala);

    // A negative time or a missing table is logged once, not every tenth of a second.
    bool aviso_dado = false;
};

}  // namespace rally
