#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

class IluminacionPeriodicaUI;

// The last screen before a race: the stage about to be driven with the season's calendar (the
// player's points on the stages driven, the current one glowing), or the rally-cross circuit's
// name. Continue loads the race at once.
class EscenaPrecarga : public engine::SceneScript {
  public:
    static constexpr const char* kSinPuntos = "--";

    // One of each per stage, in stage order.
    std::vector<engine::Text*> array_guitext_etapas;
    std::vector<engine::Text*> array_guitext_puntos_etapas;
    std::vector<IluminacionPeriodicaUI*> array_scripts_efectos_etapas;
    engine::SceneObject* panel_WC = nullptr;
    engine::SceneObject* panel_titulo_WC = nullptr;
    engine::SceneObject* panel_RC = nullptr;
    engine::SceneObject* panel_titulo_RC = nullptr;
    engine::Text* texto_nombre_circuito_mundial = nullptr;
    engine::Text* texto_nombre_circuito_rally_cross = nullptr;
    engine::SceneObject* gui_cargando_circuito = nullptr;
    engine::SceneObject* boton_continuar = nullptr;
    engine::AudioSource* sonido_boton = nullptr;

    void OnBegin() override;
    void BotonContinuar();

    // The scene continue loads: the current stage's, or the chosen circuit's.
    static std::string EscenaCarrera();

  private:
    void PrepararCampeonato();
    void PrepararRallyCross();
};

}  // namespace rally
