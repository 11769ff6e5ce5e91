#pragma once

#include <string>
#include <utility>

namespace rally {

// One driver's result on the current championship stage. Driver 0 is the player; the computer
// drivers 1 to 11 do not drive, their times are drawn around the stage's winning time.
class Piloto {
  public:
    Piloto(int ind, std::string n);

    const std::string& GetNombre() const { return nombre; }
    void SetNombre(std::string n) { nombre = std::move(n); }
    int GetPosicionEtapa() const { return posicion_etapa; }
    void SetPosicionEtapa(int posicion) { posicion_etapa = posicion; }
    float GetTiempoEtapa() const { return tiempo_etapa; }
    void SetTiempoEtapa(float tiempo) { tiempo_etapa = tiempo; }
    int GetPuntuacionEtapa() const { return puntuacion_etapa; }
    void SetPuntuacionEtapa(int puntuacion) { puntuacion_etapa = puntuacion; }

    // Draws this driver's stage time: the winning time plus 0 to 1 seconds for drivers 1 to 3,
    // plus 1 to 10 seconds for the rest, so a few drivers fight for the win and the field
    // spreads out behind them.
    void EstablecerTiempoEtapaActual(float tiempo_primer_puesto);

  private:
    int indice_piloto;
    std::string nombre;
    int posicion_etapa = 0;  // 0-based
    float tiempo_etapa = 0.0f;
    int puntuacion_etapa = 0;
};

}  // namespace rally
