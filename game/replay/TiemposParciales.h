#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/replay/ArchivoFantasma.h"
#include "game/track/SeguimientoLinea.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

class CocheFantasma;
class GrabadorCarrera;

// The two intermediate timing points of a stage. When the car's way along the centre line
// passes one, the split is kept in the recording and shown on the HUD for 3 s with its
// difference to the ghost's split and to the winning time's share for that distance, green
// when the player is ahead and red when behind.
class TiemposParciales : public engine::SceneScript {
  public:
    static constexpr int kParciales = ArchivoFantasma::kParciales;
    static constexpr float kSegundosVisible = 3.0f;
    static constexpr engine::Color kVerde{0.25f, 0.95f, 0.3f, 1.0f};
    static constexpr engine::Color kRojo{1.0f, 0.3f, 0.25f, 1.0f};

    // Set by the race wiring: the centre line with each point's distance, the start and
    // finish distances and the timing points', all in metres along the road.
    std::vector<engine::Vec3> linea_central;
    std::vector<float> distancias;
    float salida = 0.0f;
    float meta = 0.0f;
    std::array<float, kParciales> puntos{};
    GrabadorCarrera* grabador = nullptr;
    CocheFantasma* fantasma = nullptr;
    // The HUD panel and its lines; absent in a scene without the HUD.
    engine::SceneObject* panel = nullptr;
    engine::Text* texto_tiempo = nullptr;
    engine::Text* texto_fantasma = nullptr;
    engine::Text* texto_ganador = nullptr;

    void OnBegin() override;
    void Tick() override;

    // The splits passed so far (0: not yet).
    const std::array<float, kParciales>& Parciales() const { return parciales_; }
    // The differences shown at each split (ghost, winning time's share), in seconds: negative
    // when the player is ahead.
    const std::array<float, kParciales>& DiferenciasFantasma() const { return dif_fantasma_; }
    const std::array<float, kParciales>& DiferenciasGanador() const { return dif_ganador_; }
    bool PanelVisible() const;

    // "+1,23" or "-0,84".
    static std::string FormatearDiferencia(float segundos);

  private:
    void Pasar(int parcial, float tiempo);
    static void Escribir(engine::Text* texto, const std::string& titulo, float diferencia);

    engine::SceneObject* coche_ = nullptr;
    SeguimientoLinea seguimiento_;
    int siguiente_ = 0;
    float ocultar_en_ = 0.0f;
    float ganador_ = 0.0f;
    std::array<float, kParciales> parciales_{};
    std::array<float, kParciales> dif_fantasma_{};
    std::array<float, kParciales> dif_ganador_{};
};

}  // namespace rally
