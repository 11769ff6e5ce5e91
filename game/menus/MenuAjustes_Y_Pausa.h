#pragma once

#include <array>

#include "engine/core/SceneScript.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace rally {

class Controles;
class GameLogic;
class ParametrosCoche;

// The in-race pause menu, on the race scene's object named "GameLogic": it freezes the race (time
// scale 0, sound off), shows the driving settings with a check mark on the current choice of each
// and stores every choice at once. It resumes the race or abandons it. Its buttons work while the
// game is paused.
class MenuAjustes_Y_Pausa : public engine::SceneScript {
  public:
    static constexpr int kOpciones = 3;
    // Steering sensitivity and brake strength of each level.
    static constexpr std::array<float, kOpciones> kSensibilidades = {1.0f, 1.5f, 2.0f};
    static constexpr std::array<float, kOpciones> kFrenos = {2.0f, 2.5f, 3.0f};

    // Set in the scene: the check marks of the control schemes (buttons, steering wheel, tilt),
    // of the sensitivity levels and of the brake levels.
    std::array<engine::Image*, kOpciones> array_marcas_seleccion_controles{};
    std::array<engine::Image*, kOpciones> array_marcas_sensibilidad_control{};
    std::array<engine::Image*, kOpciones> array_marcas_sensibilidad_frenos{};
    // Set in the scene: the pause panel, the race HUD group, the minimaps and the start lights.
    engine::SceneObject* menu_pausa = nullptr;
    engine::SceneObject* grupo_hud = nullptr;
    engine::SceneObject* minimaps = nullptr;
    engine::SceneObject* semaforo = nullptr;
    ParametrosCoche* script_parametros_coche = nullptr;
    Controles* script_controles = nullptr;
    engine::SceneObject* player = nullptr;
    // Found at OnBegin on the same object: a race that has already ended cannot be abandoned.
    GameLogic* script_gamelogic = nullptr;

    void OnBegin() override;

    // Refused once the race has been abandoned.
    void BotonMenuPausa();
    void BotonContinuar();
    // The race logic ends the race as abandoned in its next frame. Once the finish has been
    // reached the result stands: the button then only resumes.
    void BotonAbandonar();
    // Indices 0 to 2: anything else is ignored.
    void BotonSeleccionControl(int indice_control);
    void BotonAjusteControl(int indice_boton);
    void BotonAjusteFreno(int indice_boton);

  private:
    // Shows the mark `indice` of the group only (none for -1).
    static void MarcarSolo(const std::array<engine::Image*, kOpciones>& marcas, int indice);
    static int IndiceNivel(const std::array<float, kOpciones>& niveles, float valor);
    void Reanudar();
    void ActivarControles(bool activos);
};

}  // namespace rally
